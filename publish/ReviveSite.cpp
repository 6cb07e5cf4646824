/*
 * Adds the menu script line after every menu applet in the pages under a folder, and copies the
 * script to where those lines point. revive gathers the pages with collectPages, reads each one,
 * and asks planPage for the new bytes. It then writes a backup and the new page. Only after all
 * pages does it copy the script, so each target folder is handled once. planPage works on the
 * tokenizable text and restores the original encoding on output, so bytes outside the inserted
 * lines stay the same. Most problems also set failed; notes never do.
 */
#include "publish/ReviveSite.h"

#include "platform/FileOps.h"
#include "publish/AppletElements.h"
#include "publish/HtmlText.h"
#include "publish/ScriptLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The address as ASCII inside a double-quoted attribute: "&" and the quote as references,
// blanks and other characters percent-encoded.
QByteArray attributeAddress(const QString& address)
{
    QByteArray out;
    // Works on UTF-8 bytes. For example, "a b&c" becomes "a%20b&amp;c", and an é (bytes C3 A9)
    // becomes "%C3%A9".
    for (char c : address.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (u > 0x20 && u < 0x7F && c != '"' && c != '<' && c != '>')
            out += c;
        else
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// The line end that starts at `i` (CR LF, CR or LF).
QByteArray lineEndFrom(QByteArrayView page, qsizetype i)
{
    // Precondition: i is inside page and points at CR or LF. A CR followed by LF gives both bytes;
    // a lone CR gives CR.
    if (page[i] == '\r')
        return i + 1 < page.size() && page[i + 1] == '\n' ? "\r\n" : "\r";
    return "\n";
}

// The page's first line end, else LF: what a line inserted where none follows ends with.
QByteArray firstLineEnd(QByteArrayView page)
{
    for (qsizetype i = 0; i < page.size(); ++i)
        if (page[i] == '\r' || page[i] == '\n')
            return lineEndFrom(page, i);
    return "\n";
}

bool loadsMenuScript(const TAppletElements& elements, const THtmlEncoding& encoding)
{
    for (const THtmlRange& src : elements.scriptSources) {
        QString address = htmlAttributeValue(elements.tokenizer().slice(src), encoding).trimmed();
        // Cuts at whichever of '?' and '#' comes first, so "js/tazubutton.js?v=2" becomes
        // "js/tazubutton.js". Only the part after the last slash is compared, without regard to
        // case.
        address = address.left(std::min(address.indexOf(u'?') < 0 ? address.size() : address.indexOf(u'?'),
                                        address.indexOf(u'#') < 0 ? address.size() : address.indexOf(u'#')));
        // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole address.
        const qsizetype slash = std::max(address.lastIndexOf(u'/'), address.lastIndexOf(u'\\'));
        if (address.mid(slash + 1).compare(QLatin1String(MenuScriptFile), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray readAll(const QString& path, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return {};
    }
    QByteArray bytes = f.readAll();
    // When reading fails after the file opened, the bytes read so far are still returned with
    // error set, so callers check error rather than the bytes.
    if (f.error() != QFileDevice::NoError)
        error = f.errorString();
    return bytes;
}

QString writeAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    if (QString reason = writeFileAtomically(path, bytes); !reason.isEmpty())
        return reason;
    // The new file takes the permissions passed in; callers pass those of the file being replaced.
    QFile::setPermissions(path, permissions);
    return {};
}

bool isReadOnly(const QFileInfo& info)
{
    // The mode bits, not only whether this user may write: an administrator may write anything.
    constexpr QFileDevice::Permissions Write =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & Write) || !info.isWritable();
}

void collectPages(const QString& folder, QStringList& pages)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            // Descends into every subfolder the filter lets through, in name order, before moving
            // on to later entries.
            collectPages(e.filePath(), pages);
            continue;
        }
        const QString suffix = e.suffix().toLower();
        if (suffix == u"html" || suffix == u"htm")
            pages << e.filePath();
    }
}

} // namespace

QByteArray TReviveSite::scriptLine(const QString& codebase)
{
    // Example: a codebase of "menus\\" gives SRC "menus/tazubutton.js". An empty codebase gives
    // plain "tazubutton.js".
    QString address = codebase.trimmed();
    address.replace(u'\\', u'/');
    if (!address.isEmpty() && !address.endsWith(u'/'))
        address += u'/';
    address += QLatin1String(MenuScriptFile);
    return "<SCRIPT SRC=\"" + attributeAddress(address) + "\"></SCRIPT>";
}

TRevivePage TReviveSite::planPage(const QByteArray& page, const QString& pagePath)
{
    TRevivePage plan;
    const THtmlEncoding original = htmlEncoding(page);
    // tokenizablePage may adjust encoding. original keeps what the bytes declared; it is used for
    // the byte-order mark size and the UTF-16 byte order.
    THtmlEncoding encoding = original;
    QByteArray text = tokenizablePage(page, encoding);
    const bool utf16 = original.kind == THtmlEncoding::Utf16LE || original.kind == THtmlEncoding::Utf16BE;
    auto toUtf16 = [&](const QByteArray& utf8) {
        QStringEncoder encoder(original.kind == THtmlEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE);
        // The byte-order mark is copied from the original bytes, not encoded again.
        return page.first(original.bomSize) + QByteArray(encoder(QString::fromUtf8(utf8)));
    };

    const TAppletElements elements(text);
    const std::vector<const TAppletElement*> menus = menuApplets(elements, encoding);
    // No menu, or a page that already loads the script anywhere, leaves revived empty with no
    // problem, so revive skips the page silently.
    if (menus.empty() || loadsMenuScript(elements, encoding))
        return plan;
    // Converts the unchanged text back and compares it with the page. If the page does not come
    // back byte for byte, the inserted lines would change other bytes too.
    if (utf16 && toUtf16(text) != page) {
        plan.problems << QStringLiteral(
            "its UTF-16 text cannot be written back byte for byte; left as it is");
        return plan;
    }
    // A single unterminated menu stops the whole page, since each insertion point is a menu's end
    // tag.
    for (std::size_t i = 0; i < menus.size(); ++i)
        if (!menus[i]->terminated) {
            plan.problems << QStringLiteral("menu %1 has no </APPLET> end tag; left as it is").arg(i + 1);
            return plan;
        }

    const QString pageFolder = QFileInfo(pagePath).absolutePath();
    struct Insertion {
        qsizetype at;
        QByteArray text;
    };
    std::vector<Insertion> insertions;
    const QByteArray pageEol = firstLineEnd(text);
    for (const TAppletElement* menu : menus) {
        QString codebase;
        QString folder = pageFolder;
        if (const QString value = appletCodebase(elements, *menu, encoding); !value.isEmpty()) {
            // A CODEBASE that localCodebaseFolder maps to a folder keeps its text for SRC and
            // sends the script there. Otherwise SRC has no folder part and the script goes beside
            // the page.
            const QString local = localCodebaseFolder(value, pageFolder);
            if (!local.isEmpty()) {
                codebase = value;
                folder = local;
            } else if (!value.trimmed().isEmpty()) {
                plan.notes << QStringLiteral(
                                  "CODEBASE \"%1\" is no folder of this site; the menu script goes beside "
                                  "the page")
                                  .arg(value.trimmed());
            }
        }
        // Each folder is listed once, in the order the menus first need it.
        if (!plan.scriptFolders.contains(folder))
            plan.scriptFolders << folder;
        const qsizetype at = menu->endTag.end;
        // Example: "</APPLET>\r\n" gets "\r\n<SCRIPT…></SCRIPT>" inserted before its "\r\n", so
        // the old line end follows the new line. "</APPLET><P>" gets the page's first line end on
        // both sides. At the very end of the text, no line end is added after.
        const bool lineEnds = at < text.size() && (text[at] == '\r' || text[at] == '\n');
        const QByteArray eol = lineEnds ? lineEndFrom(text, at) : pageEol;
        QByteArray insert = eol + scriptLine(codebase);
        if (at < text.size() && !lineEnds)
            insert += eol;
        insertions.push_back({at, insert});
    }
    // One pass over the page, the lines inserted in page order (a nested menu ends before the
    // one around it).
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
    QByteArray revived;
    // Reserves the final size once, before the rebuild appends.
    qsizetype added = 0;
    for (const Insertion& i : insertions)
        added += i.text.size();
    revived.reserve(text.size() + added);
    qsizetype from = 0;
    for (const Insertion& i : insertions) {
        // Each slice runs from the previous insertion point to this one. Insertions at the same
        // point follow each other with an empty slice between them.
        revived.append(QByteArrayView(text).sliced(from, i.at - from));
        revived.append(i.text);
        from = i.at;
    }
    revived.append(QByteArrayView(text).sliced(from));
    text = std::move(revived);
    plan.menus = int(menus.size());
    // Encodes the result back to match the original: UTF-16 in its byte order, or otherwise the
    // original byte-order mark followed by the changed text.
    if (utf16)
        plan.revived = toUtf16(text);
    else
        plan.revived = page.first(original.bomSize) + text;
    return plan;
}

TReviveReport TReviveSite::revive(const QString& folder, bool dryRun, const QString& scriptSource)
{
    TReviveReport report;
    if (!QFileInfo(folder).isDir()) {
        report.problems << QStringLiteral("%1: no such folder").arg(shown(folder));
        report.failed = true;
        return report;
    }
    QString error;
    // The script is read before any page so its bytes can be compared with copies already in
    // place. An unreadable script stops the run before any page is touched.
    const QByteArray script = readAll(scriptSource, error);
    if (!error.isEmpty()) {
        report.problems << QStringLiteral("%1: %2").arg(shown(scriptSource), error);
        report.failed = true;
        return report;
    }

    QStringList pages;
    collectPages(folder, pages);
    QStringList scriptTargets;
    for (const QString& path : std::as_const(pages)) {
        error.clear();
        const QByteArray bytes = readAll(path, error);
        if (!error.isEmpty()) {
            report.problems << QStringLiteral("%1: %2").arg(shown(path), error);
            report.failed = true;
            continue;
        }
        const TRevivePage plan = planPage(bytes, path);
        for (const QString& note : plan.notes)
            report.problems << QStringLiteral("%1: %2").arg(shown(path), note);
        for (const QString& problem : plan.problems)
            report.problems << QStringLiteral("%1: %2").arg(shown(path), problem);
        if (!plan.problems.isEmpty())
            report.failed = true;
        // revived is empty both for pages with problems and for pages with nothing to do.
        if (plan.revived.isEmpty())
            continue;

        const QFileInfo info(path);
        // Checked before the backup, so no backup is written for a page that stays as it is.
        if (isReadOnly(info)) {
            report.problems << QStringLiteral("%1: the file is read-only; left as it is").arg(shown(path));
            report.failed = true;
            continue;
        }
        const QString backup = path + QStringLiteral(".bak");
        // An existing .bak with the same bytes as the page is taken as this page's own backup and
        // written again. Other contents, or a .bak that cannot be read, leave the page alone so
        // that backup is never overwritten.
        if (QFileInfo::exists(backup)) {
            QString backupError;
            if (readAll(backup, backupError) != bytes || !backupError.isEmpty()) {
                report.problems << QStringLiteral("%1: %2 already holds something else; left as it is")
                                       .arg(shown(path), shown(backup));
                report.failed = true;
                continue;
            }
        }
        // For example, "after 1 menu" or "after 2 menus".
        const QString what =
            QStringLiteral("the menu script after %1 menu%2").arg(plan.menus).arg(plan.menus == 1 ? "" : "s");
        if (dryRun) {
            report.changed << QStringLiteral("%1: would add %2").arg(shown(path), what);
        } else {
            // The backup is written first. When that fails the page is not touched, so a changed
            // page always has its original beside it.
            error = writeAtomically(backup, bytes, info.permissions());
            if (error.isEmpty())
                error = writeAtomically(path, plan.revived, info.permissions());
            if (!error.isEmpty()) {
                report.problems << QStringLiteral("%1: %2").arg(shown(path), error);
                report.failed = true;
                continue;
            }
            report.changed << QStringLiteral("%1: added %2 (original kept as %3)")
                                  .arg(shown(path), what, QFileInfo(backup).fileName());
        }
        // Targets are collected in dry runs too, so the report lists the copies a real run would
        // make.
        for (const QString& f : plan.scriptFolders) {
            const QString target = QDir(f).filePath(QLatin1String(MenuScriptFile));
            if (!scriptTargets.contains(target))
                scriptTargets << target;
        }
    }

    for (const QString& target : std::as_const(scriptTargets)) {
        // An existing target with the same bytes counts as done and adds no line. A different file
        // is reported but does not set failed.
        if (QFileInfo::exists(target)) {
            QString readError;
            if (readAll(target, readError) != script)
                report.problems << QStringLiteral(
                                       "%1: differs from this program's menu script; left as it is")
                                       .arg(shown(target));
            continue;
        }
        if (dryRun) {
            report.changed << QStringLiteral("%1: would copy the menu script here").arg(shown(target));
            continue;
        }
        // Creates a CODEBASE folder that is not there yet before copying into it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Through a temporary file: a copy that fails leaves no half script behind.
        QString copyError;
        if (!copyFileNoReplace(scriptSource, target, &copyError)) {
            // When copyFileNoReplace gives no reason, a general line naming the target is reported
            // instead.
            report.problems << (copyError.isEmpty()
                                    ? QStringLiteral("%1: could not be copied").arg(shown(target))
                                    : copyError);
            report.failed = true;
            continue;
        }
        report.changed << QStringLiteral("%1: copied the menu script here").arg(shown(target));
    }
    return report;
}
