/*
 * Tests TDesktopBrowsers, which turns the desktop entries found in XDG data folders into a list of
 * browsers and marks one default, against a TDesktopFixture sandbox. listed renders each browser
 * as text with paths relative to the fixture, so whole lists can be compared. The cases cover
 * which entries count as browsers, user entries that shadow system ones, localized names, the
 * order in which default lists are consulted, and building the places from environment variables.
 */
#include "browsers/DesktopBrowsers.h"
#include "tests/browsers/DesktopFixture.h"
#include "tests/browsers/FindTestTree.h"

namespace {

// "name = program (entry file relative to the fixture)" per browser, in listed order.
QStringList listed(const TDesktopFixture& desktop, const TDesktopBrowsers::Places& places)
{
    QStringList out;
    // The trailing slash makes removing the root leave paths like bin/surfer.
    const QString root = desktop.path(QString()) + QLatin1Char('/');
    for (const TDesktopBrowsers::Browser& b : TDesktopBrowsers::find(places))
        out << QStringLiteral("%1 = %2 (%3)")
                   .arg(TDesktopBrowsers::listedName(b), QString(b.program).remove(root),
                        QString(b.entryPath).remove(root));
    return out;
}

TEST(DesktopBrowsers, TheDesktopsBrowsersByTheirEntries)
{
    TDesktopFixture d;
    // These programs exist in the fixture's bin folder on PATH, so Exec lines naming them resolve.
    // qm-no-such-browser and qm-no-such-program do not.
    d.program("surfer");
    d.program("opt/My Browser/browse");
    d.program("plain");
    d.program("nested");
    d.program("mine");
    // The name argument carries extra Name[de] and Name[de_AT] lines, which the locale check
    // further down relies on.
    d.browser("system", "surfer.desktop", "Surfer\nName[de]=Surfer DE\nName[de_AT]=Surfer AT", "surfer %U");
    // The program path holds a space and is quoted in Exec. The entry lists only text/html, not
    // the http scheme, and is still listed.
    d.entry("system", "quoted.desktop",
            "Type=Application\nName=Quoted\nExec=\"" + d.path("opt/My Browser/browse").toUtf8() +
                "\" --flag %u\nMimeType=text/html;\n");
    // Each entry from here on is a negative case. NoDisplay=true keeps this one out.
    d.browser("system", "hidden-display.desktop", "No Display", "plain %u", "NoDisplay=true\n");
    d.browser("system", "removed.desktop", "Removed by the user", "plain %u");
    // A user entry with the same file name and Hidden=true removes the system entry.
    d.entry("home", "removed.desktop", "Hidden=true\n");
    d.browser("system", "mine.desktop", "System copy", "mine %u");
    // The user's mine.desktop shadows the system copy of the same name.
    d.browser("home", "mine.desktop", "User copy", "mine %u");
    d.browser("system", "missing.desktop", "Missing", "qm-no-such-browser %u");
    d.browser("system", "tryexec.desktop", "TryExec missing", "plain %u", "TryExec=qm-no-such-program\n");
    // An Exec line with the unknown field code %z keeps the entry out.
    d.browser("system", "badexec.desktop", "Bad Exec", "plain %z");
    d.entry("system", "editor.desktop",
            "Type=Application\nName=Editor\nExec=plain %f\nMimeType=text/plain;\n");
    // A Link entry is no application, whatever its MimeType says.
    d.entry("system", "link.desktop", "Type=Link\nName=Link\nURL=http://x\nMimeType=text/html;\n");
    // An entry in a subfolder gets the id kde-nested.desktop, the subfolder joined with a dash.
    d.browser("system", "kde/nested.desktop", "Nested", "nested %u");
    // Files without the .desktop suffix are ignored even in the applications folder.
    d.write("system/data/applications/notes.txt", "MimeType=text/html;\n");

    TDesktopBrowsers::Places places;
    places.dataFolders = {d.path("home/data"), d.path("system/data")};
    // The expected lists show the default first and the rest in name order.
    places.configFolders = {d.path("home/config"), d.path("system/config")};
    // Nothing names a default: the first http handler in folder and file order is the default.
    EXPECT_EQ(listed(d, places),
              (QStringList{
                  "User copy (default) = bin/mine (home/data/applications/mine.desktop)",
                  "Nested = bin/nested (system/data/applications/kde/nested.desktop)",
                  "Quoted = opt/My Browser/browse (system/data/applications/quoted.desktop)",
                  "Surfer = bin/surfer (system/data/applications/surfer.desktop)",
              }));

    // With de_AT.UTF-8, Name[de_AT] wins over Name[de].
    places.locale = QStringLiteral("de_AT.UTF-8");
    // missing.desktop is no listed browser and editor.desktop handles no http, so both are passed
    // over and surfer.desktop becomes the default.
    d.write("home/config/mimeapps.list",
            "[Default Applications]\n"
            "x-scheme-handler/http=missing.desktop;editor.desktop;surfer.desktop;\n");
    const QList<TDesktopBrowsers::Browser> browsers = TDesktopBrowsers::find(places);
    ASSERT_EQ(browsers.size(), 4);
    EXPECT_EQ(browsers[0].name, "Surfer AT");
    EXPECT_TRUE(browsers[0].isDefault);
    EXPECT_EQ(browsers[0].id, "surfer.desktop");
    EXPECT_EQ(browsers[1].id, "kde-nested.desktop");
    EXPECT_EQ(browsers[1].name, "Nested");
}

TEST(DesktopBrowsers, TheDefaultBrowser)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files; // fixture path, text
        QStringList desktops;
        const char* expected; // id of the default
    };
    // Each case file gets this header with the case's ids after it, followed by a newline.
    const char* Http = "[Default Applications]\nx-scheme-handler/http=";
    const std::vector<Case> cases = {
        {"no lists: the highest InitialPreference", {}, {}, "b.desktop"},
        {"the user's list", {{"home/config/mimeapps.list", "c.desktop"}}, {}, "c.desktop"},
        {"the user's list before the system's",
         {{"home/config/mimeapps.list", "c.desktop"}, {"system/config/mimeapps.list", "a.desktop"}},
         {},
         "c.desktop"},
        {"one folder's lists before the next folder's",
         {{"home/config/mimeapps.list", "c.desktop"}, {"system/config/x-mimeapps.list", "a.desktop"}},
         {"x"},
         "c.desktop"},
        {"the desktop's own list before the plain one in one folder",
         {{"home/config/mimeapps.list", "c.desktop"}, {"home/config/x-mimeapps.list", "a.desktop"}},
         {"y", "x"},
         "a.desktop"},
        {"config folders before data folders",
         {{"system/config/mimeapps.list", "c.desktop"},
          {"home/data/applications/mimeapps.list", "a.desktop"}},
         {},
         "c.desktop"},
        {"the data folders' lists",
         {{"system/data/applications/mimeapps.list", "a.desktop"}},
         {},
         "a.desktop"},
        {"the old defaults.list last",
         {{"system/data/applications/defaults.list", "c.desktop"}},
         {},
         "c.desktop"},
        {"names that are no browsers are passed over",
         {{"home/config/mimeapps.list", "gone.desktop;text.desktop"},
          {"system/config/mimeapps.list", "a.desktop"}},
         {},
         "a.desktop"},
    };
    for (const Case& c : cases) {
        TDesktopFixture d;
        d.program("web");
        d.browser("system", "a.desktop", "A", "web %u");
        d.browser("system", "b.desktop", "B", "web %u", "InitialPreference=5\n");
        d.browser("system", "c.desktop", "C", "web %u");
        // This entry handles text/html but not the http scheme, so a list naming it must fall
        // through to the next list.
        d.entry("system", "text.desktop", "Type=Application\nName=T\nExec=web\nMimeType=text/html;\n");
        for (const auto& [file, ids] : c.files)
            d.write(QString::fromLatin1(file), QByteArray(Http) + ids + "\n");
        TDesktopBrowsers::Places places;
        places.dataFolders = {d.path("home/data"), d.path("system/data")};
        places.configFolders = {d.path("home/config"), d.path("system/config")};
        // Desktop names choose the desktop-specific lists, such as x-mimeapps.list for "x".
        places.desktops = c.desktops;
        const QList<TDesktopBrowsers::Browser> browsers = TDesktopBrowsers::find(places);
        ASSERT_FALSE(browsers.isEmpty()) << c.what;
        EXPECT_TRUE(browsers[0].isDefault) << c.what;
        EXPECT_EQ(browsers[0].id, QString::fromLatin1(c.expected)) << c.what;
        // Exactly one browser may carry the default mark.
        EXPECT_EQ(std::count_if(browsers.begin(), browsers.end(), [](const auto& b) { return b.isDefault; }),
                  1)
            << c.what;
    }
}

TEST(DesktopBrowsers, PlacesFromTheEnvironment)
{
    TDesktopFixture d;
    qputenv("XDG_CURRENT_DESKTOP", "GNOME:Unity");
    // The relative folder is dropped and the trailing slash is stripped, as the expected
    // dataFolders show.
    qputenv("XDG_DATA_DIRS", "relative/ignored:" + d.path("system/data").toLocal8Bit() + "/");
    // An empty LC_ALL does not count, so the locale comes from LC_MESSAGES.
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "de_DE.UTF-8");
    const TDesktopBrowsers::Places places = TDesktopBrowsers::Places::fromEnvironment();
    qunsetenv("LC_MESSAGES");
    EXPECT_EQ(places.dataFolders, (QStringList{d.path("home/data"), d.path("system/data")}));
    EXPECT_EQ(places.configFolders, (QStringList{d.path("home/config"), d.path("system/config")}));
    // XDG_CURRENT_DESKTOP is split at ':' and lowercased.
    EXPECT_EQ(places.desktops, (QStringList{"gnome", "unity"}));
    EXPECT_EQ(places.locale, "de_DE.UTF-8");

    // With both lists unset, the usual XDG defaults apply. mid(1) skips the user's own folder at
    // the front, which still comes from the fixture's XDG_*_HOME.
    qunsetenv("XDG_DATA_DIRS");
    qunsetenv("XDG_CONFIG_DIRS");
    const TDesktopBrowsers::Places defaults = TDesktopBrowsers::Places::fromEnvironment();
    EXPECT_EQ(defaults.dataFolders.mid(1), (QStringList{"/usr/local/share", "/usr/share"}));
    EXPECT_EQ(defaults.configFolders.mid(1), QStringList{"/etc/xdg"});
}

} // namespace
