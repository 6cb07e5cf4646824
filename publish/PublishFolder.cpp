/*
 * Publishes a design into a folder: it writes the page, which is the fragment wrapped in a head
 * giving language, charset and title, then copies the class file, the menu script and the design's
 * images and sounds beside it. Last, it checks which files the page names are absent from the
 * folder. PublishFolder runs these steps in order: make the folder, write the page, copy, report.
 * namedFiles pairs each name with the reason to give if the file is absent. filesNotPublished adds
 * the file system's own message when a copy failure matches that path.
 */
#include "publish/PublishFolder.h"

#include "document/ProjectFileText.h"
#include "platform/FileOps.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"
#include "publish/RequiredFiles.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString publishedPageLanguage()
{
    // The stored language is trimmed and kept only when it has the shape of a language tag:
    // "en-GB" passes, while "en GB" or an empty value gives "en".
    const TSettingsStore store;
    const QString stored = store
                               .readString(TSettingsStore::keyPath(QLatin1String(ScriptLineWindow)),
                                           QLatin1String(PageLanguageValue))
                               .value_or(QString())
                               .trimmed();
    // Only a tag goes into the attribute: anything else could end it.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
    return tag.match(stored).hasMatch() ? stored : QStringLiteral("en");
}

QString publishedPageTitle(const TTazuForm& form)
{
    // "menu.v2.tzf" gives "menu.v2"; an untitled design, whose fileName is empty, is titled
    // "Menu".
    const QString name = QFileInfo(form.fileName).completeBaseName().trimmed();
    return name.isEmpty() ? QStringLiteral("Menu") : name;
}

QStringList publishedPageLines(const QStringList& fragment, const QString& title, const QString& language,
                               const QString& charset)
{
    // The first line of the test page is replaced by the HTML tag with its language, and the head
    // is inserted right after it, at positions 1 to 4.
    QStringList lines = testPageLines(fragment);
    lines[0] = QStringLiteral("<HTML LANG=\"%1\">").arg(language);
    lines.insert(1, QStringLiteral("  <HEAD>"));
    lines.insert(2, QStringLiteral("    <META CHARSET=\"%1\">").arg(charset));
    lines.insert(3, QStringLiteral("    <TITLE>%1</TITLE>").arg(title.toHtmlEscaped()));
    lines.insert(4, QStringLiteral("  </HEAD>"));
    return lines;
}

QByteArray publishedPage(const QStringList& fragment, const QString& title, const QString& language)
{
    QByteArray bytes;
    // Windows-1252 is tried first; if appendWindows1252 reports failure, the page is rebuilt
    // declaring utf-8, so the META always names the encoding the bytes are actually in.
    if (appendWindows1252(bytes, joinProjectLines(publishedPageLines(fragment, title, language,
                                                                     QStringLiteral("windows-1252")))))
        return bytes;
    return withUtf8Bom(
        joinProjectLines(publishedPageLines(fragment, title, language, QStringLiteral("utf-8"))));
}

namespace {

// Where `name`, as the page names it, lies below `folder`; empty when it lies outside it (an
// absolute name, a drive, or ".." among its parts).
QString pathInFolder(const QString& folder, const QString& name)
{
    // Backslashes become slashes so that Windows-style names are checked too; a colon is refused
    // because it marks a drive or a scheme.
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(u':'))
        return {};
    // Cleaning resolves inner parts first: "img/../a.gif" becomes "a.gif" and stays inside, while
    // "img/../../a.gif" becomes "../a.gif" and is refused.
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return {};
    return QDir(folder).filePath(cleaned);
}

struct TNamedFile {
    QString name;
    QString reason; // why publishing does not place it, should it be missing
};

// Every file the page refers to: the class file and the menu script (when the page loads it and
// it is installed), the applet's picture and each state's picture and sound, once each.
QList<TNamedFile> namedFiles(const TTazuForm& form)
{
    QList<TNamedFile> files;
    // Blank names and exact repeats are dropped, so the first reason given for a name is the one
    // kept.
    auto add = [&files](const QString& name, const QString& reason) {
        if (name.trimmed().isEmpty())
            return;
        for (const TNamedFile& f : std::as_const(files))
            if (f.name == name)
                return;
        files << TNamedFile{name, reason};
    };
    if (fileExists(classFileSource()))
        add(QLatin1String(AppletClassFile), QStringLiteral("could not be copied"));
    if (appendScriptLine())
        add(QLatin1String(MenuScriptFile), fileExists(menuScriptSource())
                                               ? QStringLiteral("could not be copied")
                                               : QStringLiteral("not installed"));
    const QString notFound = QStringLiteral("not found");
    const QString failed = QStringLiteral("could not be copied");
    // A name that workingCopyPath cannot place under a folder is never copied, whatever its source
    // is.
    auto reason = [&](const QString& name, bool sourceFound) {
        if (workingCopyPath(QStringLiteral("."), name).isEmpty())
            return QStringLiteral("only a plain file name is copied");
        return sourceFound ? failed : notFound;
    };
    add(form.imageName(), reason(form.imageName(), !appletImageSource(form).isEmpty()));
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int state = 1; state <= 3; ++state) {
            const TTazuPanel* p = form.panel(state, form.slotAt(position));
            if (!p)
                continue;
            add(p->imageName(), reason(p->imageName(), fileExists(p->imagePath())));
            // A sound that has a plain name but no chosen path has nothing to copy, so it gets its
            // own reason.
            if (p->soundPath().trimmed().isEmpty() &&
                !workingCopyPath(QStringLiteral("."), p->soundName()).isEmpty())
                add(p->soundName(), QStringLiteral("no sound file was chosen for it"));
            else
                add(p->soundName(), reason(p->soundName(), !soundSource(*p, form.fileName).isEmpty()));
        }
    return files;
}

} // namespace

QStringList filesNotPublished(const TTazuForm& form, const QString& folder, const QStringList& copyFailures)
{
    // The reason of a failed copy into `path`, as the file system gave it.
    auto failure = [&copyFailures](const QString& path) {
        // Failures are matched by their native, cleaned path followed by ": ", and the text after
        // that prefix is the system's message.
        const QString prefix = QDir::toNativeSeparators(QDir::cleanPath(path)) + QStringLiteral(": ");
        for (const QString& f : copyFailures)
            if (QDir::toNativeSeparators(f).startsWith(prefix))
                return f.mid(prefix.size());
        return QString();
    };
    QStringList missing;
    for (const TNamedFile& f : namedFiles(form)) {
        const QString path = pathInFolder(folder, f.name);
        if (path.isEmpty()) {
            missing << QStringLiteral("%1 (outside the folder)").arg(f.name);
        } else if (!fileExists(path)) {
            const QString why = failure(path);
            missing << QStringLiteral("%1 (%2)").arg(
                f.name, why.isEmpty() ? f.reason : QStringLiteral("%1: %2").arg(f.reason, why));
        }
    }
    return missing;
}

QString PublishFolder(TTazuForm& form, const QString& folder, QStringList* missing)
{
    QString error;
    if (!makeFolder(folder, error))
        return error;
    // The trailing separator lets each file name be appended to the path directly.
    QString target = QDir::toNativeSeparators(folder);
    if (!target.endsWith(QDir::separator()))
        target += QDir::separator();
    error = writePage(target + QLatin1String(PublishedPageName),
                      publishedPage(BuildHtml(form), publishedPageTitle(form), publishedPageLanguage()));
    if (!error.isEmpty())
        return error;
    QStringList failures;
    for (const auto& [source, name] :
         {std::pair{classFileSource(), AppletClassFile}, {menuScriptSource(), MenuScriptFile}})
        if (QString failed;
            !copyFileReplacing(source, target + QLatin1String(name), &failed) && !failed.isEmpty())
            failures << failed;
    // Replace mode overwrites earlier copies in the folder, so the folder holds the design's
    // current files.
    CopyRequiredFiles(form, target, TCopyMode::Replace, &failures);
    // What the page names is reported, never rewritten: the page stays the page of the design.
    const QStringList notPublished = filesNotPublished(form, target, failures);
    // The list is filled even when it is empty, so a caller sees the result of this run.
    if (missing)
        *missing = notPublished;
    // The page is already written at this point; the error reports the missing files without
    // undoing the publish.
    if (!notPublished.isEmpty())
        return QStringLiteral("the page names files that are not in %1: %2")
            .arg(QDir::toNativeSeparators(folder), notPublished.join(QStringLiteral(", ")));
    return {};
}
