#include "render/ImageFiles.h"

#include "render/GifDecoder.h"
#include "render/JpegDecoder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// No image that fits the size limits needs a larger file.
constexpr qint64 MaxImageFileSize = 256LL * 1024 * 1024;

enum class TImageKind { None, Gif, Jpeg };

// The kind by the extension from the last "." on, compared with the four accepted spellings
// exactly.
TImageKind imageKind(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return TImageKind::None;
    const QStringView extension = QStringView(path).mid(dot);
    if (extension == u".gif" || extension == u".GIF")
        return TImageKind::Gif;
    if (extension == u".jpg" || extension == u".JPG")
        return TImageKind::Jpeg;
    return TImageKind::None;
}

bool isExistingFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Discards the previous picture and decodes `candidate` when it is an accepted image file.
QString loadPicture(const QString& candidate, QImage& picture)
{
    picture = QImage();
    if (candidate.isEmpty() || imageKind(candidate) == TImageKind::None)
        return QString();
    QString error;
    if (!decodeImageFile(candidate, picture, error)) {
        picture = QImage();
        return error;
    }
    return QString();
}

} // namespace

bool decodeImageFile(const QString& path, QImage& picture, QString& error)
{
    picture = QImage();
    const TImageKind kind = imageKind(path);
    if (kind == TImageKind::None) {
        error = QStringLiteral("Cannot read image \"%1\": not a GIF or JPEG file name").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read image \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > MaxImageFileSize) {
        error = QStringLiteral("Cannot read image \"%1\": the file is too large").arg(path);
        return false;
    }
    const QByteArray data = file.read(MaxImageFileSize);
    QString reason;
    const bool ok =
        kind == TImageKind::Gif ? decodeGif(data, picture, reason) : decodeJpeg(data, picture, reason);
    if (!ok) {
        picture = QImage();
        error = QStringLiteral("Cannot read image \"%1\": %2").arg(path, reason);
    }
    return ok;
}

QString LoadImage(TTazuForm& form, const QString& folder)
{
    QString candidate;
    if (isExistingFile(form.imageName()))
        candidate = form.imageName();
    else if (isExistingFile(form.imagePath()))
        candidate = form.imagePath();
    else if (!form.imageName().isEmpty() && isExistingFile(folder + form.imageName()))
        candidate = folder + form.imageName();
    // A new or vanished picture changes the applet's look even when no property changed.
    form.Setmodif(true);
    return loadPicture(candidate, form.picture);
}

QString LoadImage(TTazuPanel& panel, const QString& folder)
{
    QString candidate;
    if (isExistingFile(panel.imagePath()))
        candidate = panel.imagePath();
    // With no folder the bare name would resolve against whatever the current folder is; a state
    // never looks there.
    else if (!folder.isEmpty() && !panel.imageName().isEmpty() && isExistingFile(folder + panel.imageName()))
        candidate = folder + panel.imageName();
    if (!candidate.isEmpty())
        panel.SetimagePath(candidate);
    const QString error = loadPicture(candidate, panel.picture);
    panel.Setmodified(true);
    return error;
}
