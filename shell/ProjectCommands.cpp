#include "shell/ProjectCommands.h"

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "publish/RequiredFiles.h"
#include "render/ImageFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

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

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    return text.simplified();
}

} // namespace

TLoadResult LoadProject(const TTazuForm* current, const QString& path)
{
    TLoadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return result;
    result.attempted = true;

    TProjectReadResult read = readProjectFile(path);
    if (!read.isProject && read.error.isEmpty()) {
        result.error = QLatin1String(NotProjectMessage);
        return result;
    }
    if (read.isProject && read.layout == TProjectLayout::Older)
        result.notes << QLatin1String(OlderVersionMessage);
    if (!read.error.isEmpty()) {
        result.error = read.error;
        return result;
    }

    TTazuForm& form = *read.form;
    const bool modified = form.modified();
    result.error = loadImages(form, info.absolutePath() + QDir::separator());
    if (!result.error.isEmpty())
        return result;
    if (current)
        ClearWorkingCopies(*current);
    form.fileName = path;
    form.Setmodified(modified);
    result.form = std::move(read.form);
    return result;
}

QString SaveProject(const TTazuForm& form, const QString& path)
{
    return writeProjectFile(form, path);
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
    TLoadResult result = LoadProject(nullptr, path);
    for (const QString& note : std::as_const(result.notes))
        notes << oneLine(note);
    if (!result.form) {
        error = oneLine(result.error);
        if (result.error == QLatin1String(NotProjectMessage))
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
        return nullptr;
    }
    return std::move(result.form);
}
