/*
 * Loads project files for the windows and the command line. LoadProject checks the path, reads the
 * file, loads each picture it names through loadDesignPictures and returns the outcome as a
 * TLoadResult. commandLineDocument turns that result into a document, or into one terminal line of
 * error. Text meant for a terminal passes through oneLine and printableText.
 */
#include "shell/ProjectCommands.h"

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileReader.h"
#include "publish/RequiredFiles.h"
#include "render/ImageFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One line for a terminal: line breaks become blanks, and control characters, which a crafted
// file could use to steer the terminal, are shown as \xNN.
QString oneLine(QString text)
{
    // CR LF goes first so that it becomes one blank, not two; simplified then merges runs of
    // blanks, so "a\r\n  b" gives "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    return printableText(text.simplified());
}

} // namespace

QStringList loadDesignPictures(TTazuForm& form, const QString& folder)
{
    QStringList errors;
    // An empty result means the picture loaded; a message already listed is not added again.
    auto note = [&errors](const QString& error) {
        if (!error.isEmpty() && !errors.contains(error))
            errors << printableText(error);
    };
    note(LoadImage(form, folder));
    // The applet's own picture comes first, then states 1 to 3 of the button at each position; a
    // state without a panel is skipped.
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int state = 1; state <= 3; ++state)
            if (TTazuPanel* p = form.panel(state, form.slotAt(position)))
                note(LoadImage(*p, folder));
    return errors;
}

QString picturesMessage(const QStringList& errors)
{
    return QStringLiteral("These pictures could not be read; the design is open without them, and "
                          "their names are kept:\n") +
           errors.join(u'\n');
}

QStringList TLoadResult::messages() const
{
    QStringList all = notes;
    if (!pictureErrors.isEmpty())
        all << picturesMessage(pictureErrors);
    return all;
}

TLoadResult LoadProject(const TTazuForm* current, const QString& path)
{
    TLoadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return result;
    result.attempted = true;

    TProjectReadResult read = readProjectFile(path);
    // The reader recognised no project yet reported no error, so the generic not-a-project message
    // is used.
    if (!read.isProject && read.error.isEmpty()) {
        result.error = QLatin1String(NotProjectMessage);
        return result;
    }
    // The older-layout note is added before the error check, so it comes back even when reading
    // then fails.
    if (read.isProject && read.layout == TProjectLayout::Older)
        result.notes << QLatin1String(OlderVersionMessage);
    if (!read.error.isEmpty()) {
        result.error = read.error;
        return result;
    }

    TTazuForm& form = *read.form;
    // The modified flag read from the file is put back after the pictures are loaded and fileName
    // is set, so the returned document has the state it was read with.
    const bool modified = form.modified();
    result.pictureErrors = loadDesignPictures(form, info.absolutePath() + QDir::separator());
    // The open document's working copies are cleared only once the new one is ready; every earlier
    // return leaves them in place.
    if (current)
        ClearWorkingCopies(*current);
    form.fileName = path;
    form.Setmodified(modified);
    result.form = std::move(read.form);
    return result;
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
    // What a command writes from the design would lack such a picture: it stops, naming each.
    if (!result.pictureErrors.isEmpty()) {
        QStringList pictures;
        for (const QString& picture : std::as_const(result.pictureErrors))
            pictures << oneLine(picture);
        error = pictures.join(QStringLiteral("; "));
        return nullptr;
    }
    if (!result.form) {
        error = oneLine(result.error);
        // Only the not-a-project message lacks the file's name, so the path is put in front of it.
        if (result.error == QLatin1String(NotProjectMessage))
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
        return nullptr;
    }
    return std::move(result.form);
}
