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
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    int chooseItem(const QString&, const QString&, const QStringList&) override { return -1; }
};

ConsolePrompts g_console;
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

QString overwriteQuestion(const QString& path)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString withDefaultSuffix(const QString& path, const QString& defaultSuffix)
{
    if (path.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + defaultSuffix;
}
