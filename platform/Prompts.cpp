/*
 * Holds the prompts object in use and the save-dialog flow shared by every prompts implementation.
 * saveFile asks the subclass for a name, adds the default extension, and asks before replacing an
 * existing file, looping until the user cancels or accepts. The default console prompts never
 * answer Yes and cancel every dialog.
 */
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

class ConsolePrompts : public TPrompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    Answer question(const QString& text, bool withCancel) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return withCancel ? Answer::Cancel : Answer::No;
    }
    bool chooseColor(TColor, TColor&) override { return false; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    int chooseItem(const QString&, const QString&, const QStringList&) override { return -1; }

protected:
    QString pickSaveName(const QString&, const QString&, const QString&) override { return {}; }
};

ConsolePrompts g_console;
// Not owned: setPrompts only stores the pointer, so an installed object must outlive its use.
TPrompts* g_current = &g_console;

} // namespace

TPrompts& prompts()
{
    return *g_current;
}

void setPrompts(TPrompts* p)
{
    g_current = p ? p : &g_console;
}

QString TPrompts::saveFile(const QString& title, const QString& filter, const QString& folder,
                           const QString& defaultSuffix)
{
    QString start = folder;
    for (;;) {
        const QString path = withDefaultSuffix(pickSaveName(title, filter, start), defaultSuffix);
        if (path.isEmpty())
            return {};
        // The question offers only Yes and No; any answer but Yes shows the dialog again.
        if (!QFileInfo::exists(path) || question(overwriteQuestion(path), false) == Answer::Yes)
            return QDir::toNativeSeparators(path);
        // No: the dialog again, in the folder of the name refused.
        start = QFileInfo(path).absolutePath();
    }
}

QString overwriteQuestion(const QString& path)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString withDefaultSuffix(const QString& path, const QString& defaultSuffix)
{
    if (path.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // Example: "page" with suffix "html" gives "page.html", while "page.htm" is returned as it is.
    return path + u'.' + defaultSuffix;
}
