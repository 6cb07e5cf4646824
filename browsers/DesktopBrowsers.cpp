/*
 * Lists the desktop's browsers by walking each data folder's applications tree. Entries are kept
 * that mention the http scheme or HTML type, pass the entry checks and name a program that
 * resolves. The default is taken from mimeapps.list files, then defaults.list, then
 * InitialPreference. Candidate carries the facts needed only for that choice, and ProgramFinder
 * shares program lookups across all entries. Each id is claimed by the first folder that holds it,
 * even when that entry is then dropped.
 */
#include "browsers/DesktopBrowsers.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString HttpType = QStringLiteral("x-scheme-handler/http");
const QString HtmlType = QStringLiteral("text/html");

// Only absolute parts of the colon list are kept; if none remain (unset, empty or all relative),
// the fallback is split instead. Example: "share:/opt/x/" gives just "/opt/x".
QStringList folderList(const char* variable, const QString& fallback)
{
    QStringList folders;
    for (const QString& f : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(f))
            folders << QDir::cleanPath(f);
    if (folders.isEmpty())
        folders = fallback.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

// An unset or relative value falls back to a folder under the home folder, e.g. XDG_CONFIG_HOME
// unset gives "<home>/.config".
QString homeFolder(const char* variable, const char* underHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(underHome);
}

// The desktop entry files below `folder`, with their ids ("sub/a.desktop" is "sub-a.desktop"),
// in name order so that the choice among equals does not depend on the file system.
void collectEntries(const QString& folder, const QString& idPrefix, QList<std::pair<QString, QString>>& out,
                    int depth = 0)
{
    QDir dir(folder);
    const QFileInfoList items =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        if (item.isDir()) {
            // The depth limit and the refusal to follow symlinked folders keep a looping tree from
            // recursing without end.
            if (depth < 8 && !item.isSymLink())
                collectEntries(item.filePath(), idPrefix + name + QLatin1Char('-'), out, depth + 1);
        } else if (name.endsWith(QLatin1String(".desktop"))) {
            // The id joins the subfolder names with '-': "kde/sub/x.desktop" gets the id
            // "kde-sub-x.desktop".
            out.append({idPrefix + name, item.filePath()});
        }
    }
}

// Caches every name's result, failures (empty) included, so a program named by many entries is
// looked up once. A relative name containing '/' never resolves.
class ProgramFinder {
public:
    // The program file that `name` starts, or empty when there is none.
    QString find(const QString& name)
    {
        const auto known = m_found.constFind(name);
        if (known != m_found.cend())
            return *known;
        QString path;
        if (QDir::isAbsolutePath(name)) {
            const QFileInfo info(name);
            if (info.isFile() && info.isExecutable())
                path = name;
        } else if (!name.contains(QLatin1Char('/'))) {
            path = QStandardPaths::findExecutable(name);
        }
        m_found.insert(name, path);
        return path;
    }

private:
    QHash<QString, QString> m_found;
};

// Only candidates with handlesHttp may become the default; preference is InitialPreference, 0 when
// absent or not a number.
struct Candidate {
    TDesktopBrowsers::Browser browser;
    bool handlesHttp = false;
    int preference = 0;
};

// The first id named for `type` under [Default Applications] in `files` that is a browser for
// that type.
QString defaultFrom(const QStringList& files, const QString& type, const QHash<QString, qsizetype>& byId)
{
    // Files are tried in order and missing ones skipped. An id named there that is not an http
    // browser is passed over for the next id in the same list.
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        const TDesktopEntry list = TDesktopEntry::read(file);
        for (const QString& id : list.list(type, QStringLiteral("Default Applications")))
            if (byId.contains(id))
                return id;
    }
    return {};
}

} // namespace

TDesktopBrowsers::Places TDesktopBrowsers::Places::fromEnvironment()
{
    Places places;
    places.dataFolders << homeFolder("XDG_DATA_HOME", ".local/share");
    places.dataFolders << folderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    places.configFolders << homeFolder("XDG_CONFIG_HOME", ".config");
    places.configFolders << folderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        places.desktops << d.toLower();
    places.locale = TDesktopEntry::messagesLocale();
    return places;
}

QList<TDesktopBrowsers::Browser> TDesktopBrowsers::find(const Places& places)
{
    QSet<QString> seen;
    QList<Candidate> found;
    QHash<QString, qsizetype> httpById;
    ProgramFinder programs;

    for (const QString& data : places.dataFolders) {
        QList<std::pair<QString, QString>> entries;
        collectEntries(data + QStringLiteral("/applications"), QString(), entries);
        for (const auto& [id, path] : entries) {
            // Marking the id as seen before reading means a Hidden, NoDisplay or unreadable entry
            // still hides later entries of the same id.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            // Most entries are no browsers; the types they would need are not even in the text.
            if (!bytes.contains("x-scheme-handler/http") && !bytes.contains("text/html"))
                continue;
            const TDesktopEntry entry = TDesktopEntry::parse(bytes);
            if (entry.string(QStringLiteral("Type")) != QLatin1String("Application") ||
                entry.boolean(QStringLiteral("Hidden")) || entry.boolean(QStringLiteral("NoDisplay")))
                continue;
            const QStringList types = entry.list(QStringLiteral("MimeType"));
            const bool http = types.contains(HttpType);
            if (!http && !types.contains(HtmlType))
                continue;
            const QString tryExec = entry.string(QStringLiteral("TryExec"));
            // A TryExec program that cannot be found drops the entry.
            if (!tryExec.isEmpty() && programs.find(tryExec).isEmpty())
                continue;
            const std::optional<QStringList> exec =
                TDesktopEntry::execArguments(entry.string(QStringLiteral("Exec")));
            if (!exec)
                continue;
            // The program is the first Exec argument, resolved through PATH when it is a bare
            // name.
            const QString program = programs.find(exec->first());
            if (program.isEmpty())
                continue;
            Candidate c;
            c.browser.name = entry.localeString(QStringLiteral("Name"), places.locale).trimmed();
            if (c.browser.name.isEmpty())
                c.browser.name = QFileInfo(program).fileName();
            c.browser.program = program;
            c.browser.entryPath = path;
            c.browser.id = id;
            c.handlesHttp = http;
            c.preference = entry.string(QStringLiteral("InitialPreference")).toInt();
            // httpById maps an id to its index in found, for http handlers only, so an HTML-only
            // entry can never be picked as default from a list file.
            if (http)
                httpById.insert(id, found.size());
            found << c;
        }
    }

    QStringList mimeApps;
    // Within each folder the desktop-specific lists come before the plain one: with desktops
    // ["gnome"], "<folder>/gnome-mimeapps.list" and then "<folder>/mimeapps.list".
    const auto addLists = [&](const QString& folder) {
        for (const QString& desktop : places.desktops)
            mimeApps << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        mimeApps << folder + QStringLiteral("/mimeapps.list");
    };
    for (const QString& config : places.configFolders)
        addLists(config);
    for (const QString& data : places.dataFolders)
        addLists(data + QStringLiteral("/applications"));
    QString defaultId = defaultFrom(mimeApps, HttpType, httpById);
    if (defaultId.isEmpty()) {
        QStringList legacy;
        for (const QString& data : places.dataFolders)
            legacy << data + QStringLiteral("/applications/defaults.list");
        defaultId = defaultFrom(legacy, HttpType, httpById);
    }
    if (defaultId.isEmpty()) {
        int best = 0;
        for (const Candidate& c : found)
            if (c.handlesHttp && (defaultId.isEmpty() || c.preference > best)) {
                defaultId = c.browser.id;
                best = c.preference;
            }
    }

    QList<Browser> browsers;
    browsers.reserve(found.size());
    for (Candidate& c : found) {
        // Ids are unique through seen, so at most one browser is marked default. None is marked
        // when no http handler was found.
        c.browser.isDefault = c.browser.id == defaultId;
        browsers << c.browser;
    }
    // Stable sort: the default first, then names without case, then the entry path to order equal
    // names.
    std::stable_sort(browsers.begin(), browsers.end(), [](const Browser& a, const Browser& b) {
        if (a.isDefault != b.isDefault)
            return a.isDefault;
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.entryPath < b.entryPath;
    });
    return browsers;
}

QString TDesktopBrowsers::listedName(const Browser& browser)
{
    return browser.isDefault ? browser.name + QStringLiteral(" (default)") : browser.name;
}
