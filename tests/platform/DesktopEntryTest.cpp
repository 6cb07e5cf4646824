/*
 * Checks TDesktopEntry on desktop-entry text: parsing groups and keys, unescaping values,
 * splitting lists, reading booleans, choosing a localized value for a locale, and turning Exec
 * lines into a program and argument list for a Launch. The first two tests parse the shared
 * Sample. The table loops stream each row's input after EXPECT_EQ, so a failure names the row that
 * broke.
 */
#include "platform/DesktopEntry.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable strings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Each odd line feeds one rule checked below. Keys before any group and keys in the unclosed
// "[Broken" group are dropped. The first of two equal keys wins, and so does the first of two
// groups with one name. Spaces around "=" are trimmed. A line without "=" does not stop parsing.
// The Comment line ends in a lone backslash before "\r" to test a trailing escape.
const char* const Sample = "# a comment\n"
                           "Stray=before any group\n"
                           "[Desktop Entry]\n"
                           "Type = Application\n"
                           "Name=Web\n"
                           "Name[de]=Netz\n"
                           "Name[de_AT]=Netz (AT)\n"
                           "Name[sr@latin]=Mreza\n"
                           "Name[sr_RS@latin]=Mreza RS\n"
                           "Name=second Name is ignored\n"
                           "Comment=Tab\\there,\\sblank\\nbreak \\\\ slash\\\r\n"
                           "MimeType=text/html;x-scheme-handler/http;;a\\;b;\n"
                           "NoDisplay=true\n"
                           "Hidden=True\n"
                           "not a key line\n"
                           "[Broken\n"
                           "Lost=in a broken group\n"
                           "[Desktop Action new]\n"
                           "Name=New Window\n"
                           "[Desktop Entry]\n"
                           "Name=repeated group is ignored\n";

TEST(DesktopEntry, GroupsKeysEscapesListsAndBooleans)
{
    const TDesktopEntry e = TDesktopEntry::parse(Sample);
    EXPECT_TRUE(e.hasGroup("Desktop Entry"));
    EXPECT_TRUE(e.hasGroup("Desktop Action new"));
    EXPECT_FALSE(e.hasGroup("Broken"));
    EXPECT_EQ(e.string("Type"), "Application");
    EXPECT_EQ(e.string("Name"), "Web");
    EXPECT_EQ(e.string("Name", "Desktop Action new"), "New Window");
    EXPECT_TRUE(e.string("Stray").isNull());
    EXPECT_TRUE(e.string("Lost").isNull());
    EXPECT_TRUE(e.string("Missing").isNull());
    EXPECT_EQ(e.string("Comment"), "Tab\there, blank\nbreak \\ slash\\");
    // The empty item between ";;" and the one after the trailing ";" are dropped, while "\;" keeps
    // a semicolon inside the item "a;b".
    EXPECT_EQ(e.list("MimeType"), (QStringList{"text/html", "x-scheme-handler/http", "a;b"}));
    EXPECT_TRUE(e.boolean("NoDisplay"));
    EXPECT_FALSE(e.boolean("Hidden")); // only "true" is true
    // An empty text and a file that cannot be read both give an empty entry, not an error.
    EXPECT_TRUE(TDesktopEntry::parse("").isEmpty());
    EXPECT_TRUE(TDesktopEntry::read("/nonexistent/x.desktop").isEmpty());
}

TEST(DesktopEntry, NamesInTheUsersLanguage)
{
    const TDesktopEntry e = TDesktopEntry::parse(Sample);
    // Going by these rows, the most specific key wins. "de_AT@euro" has no Name[de_AT@euro] and
    // falls back to Name[de_AT]. "sr_ME@latin" falls back to Name[sr@latin]. "sr_RS" without a
    // modifier matches neither @latin key and gets the plain Name. A ".UTF-8" encoding never
    // changes the choice.
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"", "Web"},
        {"C", "Web"},
        {"POSIX", "Web"},
        {"fr_FR.UTF-8", "Web"},
        {"de", "Netz"},
        {"de_DE.UTF-8", "Netz"},
        {"de_AT.UTF-8", "Netz (AT)"},
        {"de_AT@euro", "Netz (AT)"},
        {"sr_RS.UTF-8@latin", "Mreza RS"},
        {"sr_ME@latin", "Mreza"},
        {"sr_RS", "Web"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(e.localeString("Name", c.locale), QString::fromUtf8(c.name)) << c.locale;
}

TEST(DesktopEntry, ExecLinesBecomeProgramAndArguments)
{
    TDesktopEntry::Launch launch;
    launch.url = "http://127.0.0.1:8000/x/Applet%20Temp.html";
    launch.localFile = "/tmp/Applet Temp/Applet Temp.html";
    launch.name = "Web Browser";
    launch.icon = "web";
    launch.entryPath = "/usr/share/applications/web.desktop";
    const QString url = launch.url;
    const QString file = launch.localFile;
    // %u and %U give the address, %f and %F the local file, %c the name, %k the entry path, and %i
    // the two arguments "--icon" and the icon. "%%" is a literal percent. %d, %D, %n, %N, %v and
    // %m vanish. A value with spaces stays one argument, as in "--title=Web Browser". A quoted
    // "%u" is literal, so the address is still appended. nullopt marks a rejected line: empty or
    // blank, an unclosed quote, an unknown code, or a trailing "%".
    const struct {
        const char* exec;
        std::optional<QStringList> args;
    } cases[] = {
        {"/usr/bin/web %U", QStringList{"/usr/bin/web", url}},
        {"web --new-window %u", QStringList{"web", "--new-window", url}},
        {"web %f", QStringList{"web", file}},
        {"web %F --x", QStringList{"web", file, "--x"}},
        {"  web   \t%u  ", QStringList{"web", url}},
        // No file or address code: the address goes last.
        {"web --private", QStringList{"web", "--private", url}},
        {"\"/opt/My Web/web\" %u", QStringList{"/opt/My Web/web", url}},
        {"\"/opt/a \\\"b\\\" \\$c \\`d\\` \\\\e\" %u", QStringList{"/opt/a \"b\" $c `d` \\e", url}},
        {"web \"\" %u", QStringList{"web", "", url}},
        {"web --title=%c %k", QStringList{"web", "--title=Web Browser", launch.entryPath, url}},
        {"web %i %u", QStringList{"web", "--icon", "web", url}},
        {"web 100%% %u", QStringList{"web", "100%", url}},
        {"web %d %D %n %N %v %m %u", QStringList{"web", url}},
        {"env A=1 web %U", QStringList{"env", "A=1", "web", url}},
        {"web\\ browser %u", QStringList{"web browser", url}},
        {"web \"%u\"", QStringList{"web", "%u", url}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"web \"unclosed %u", std::nullopt},
        {"web %x", std::nullopt},
        {"web %", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDesktopEntry::execArguments(QString::fromUtf8(c.exec), launch), c.args) << c.exec;

    // Listing an entry needs only its program: without an address nothing is added.
    EXPECT_EQ(TDesktopEntry::execArguments("/usr/bin/web %U"), QStringList{"/usr/bin/web"});
    // A default Launch has no icon, so %i is dropped whole rather than leaving a bare "--icon".
    TDesktopEntry::Launch noIcon;
    EXPECT_EQ(TDesktopEntry::execArguments("web %i", noIcon), QStringList{"web"});
}

} // namespace
