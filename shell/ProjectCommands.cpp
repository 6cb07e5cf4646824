#include "shell/ProjectCommands.h"

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "platform/Prompts.h"
#include "publish/RequiredFiles.h"
#include "render/ImageFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::function<void(const QString&)> g_recentFileHook;

void addRecentFile(const QString& path)
{
    if (g_recentFileHook)
        g_recentFileHook(path);
}

QString loadImages(TTazuForm& form, const QString& folder)
{
    QString error = LoadImage(form, folder);
    if (!error.isEmpty())
        return error;
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int state = 1; state <= 3; ++state)
            if (TTazuPanel* p = form.panel(state, form.slotAt(position))) {
                error = LoadImage(*p, folder);
                if (!error.isEmpty())
                    return error;
            }
    return {};
}

// Collects the messages of a load instead of showing them.
class CollectingPrompts : public TPrompts {
public:
    CollectingPrompts() : m_previous(&prompts()) { setPrompts(this); }
    ~CollectingPrompts() override { setPrompts(m_previous); }
    void message(const QString& text) override { messages << text; }
    Answer question(const QString& text, bool) override
    {
        messages << text;
        return Answer::Cancel;
    }
    bool chooseColor(TColor, TColor&) override { return false; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }

    QStringList messages;

private:
    TPrompts* m_previous;
};

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    return text.simplified();
}

TLoadResult failed(TLoadResult result, const QString& message)
{
    prompts().message(message);
    result.error = message;
    return result;
}

} // namespace

void setRecentFileHook(std::function<void(const QString&)> hook)
{
    g_recentFileHook = std::move(hook);
}

TLoadResult LoadProject(const TTazuForm* current, const QString& path)
{
    TLoadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return result;
    result.attempted = true;
    addRecentFile(path);

    TProjectReadResult read = readProjectFile(path);
    if (!read.isProject && read.error.isEmpty())
        return failed(std::move(result), QLatin1String(NotProjectMessage));
    if (read.isProject && read.layout == TProjectLayout::Older)
        prompts().message(QLatin1String(OlderVersionMessage));
    if (!read.error.isEmpty())
        return failed(std::move(result), read.error);

    TTazuForm& form = *read.form;
    const bool modified = form.modified();
    const QString error = loadImages(form, info.absolutePath() + QDir::separator());
    if (!error.isEmpty())
        return failed(std::move(result), error);
    if (current)
        ClearWorkingCopies(*current);
    form.fileName = path;
    form.Setmodified(modified);
    result.form = std::move(read.form);
    return result;
}

bool SaveProject(TTazuForm& form)
{
    if (form.fileName.isEmpty())
        return false;
    const QString error = writeProjectFile(form, form.fileName);
    if (!error.isEmpty()) {
        prompts().message(error);
        return false;
    }
    form.Setmodified(false);
    addRecentFile(form.fileName);
    return true;
}

std::unique_ptr<TTazuForm> commandLineDocument(const QString& path, QString& error, QStringList& notes)
{
    if (path.isEmpty())
        return StartupDocument();
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        error = QStringLiteral("%1: no such project file").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    CollectingPrompts collected;
    TLoadResult result = LoadProject(nullptr, path);
    for (const QString& m : std::as_const(collected.messages))
        if (m != result.error)
            notes << oneLine(m);
    if (!result.form) {
        error = oneLine(result.error);
        if (result.error == QLatin1String(NotProjectMessage))
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
        return nullptr;
    }
    return std::move(result.form);
}
