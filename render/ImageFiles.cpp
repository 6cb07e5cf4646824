#include "render/ImageFiles.h"

#include "render/GifDecoder.h"
#include "render/JpegDecoder.h"
#include "render/PictureStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

enum class TImageKind { None, Gif, Jpeg };

// No image that fits the size limit needs a larger file.
constexpr qint64 MaxImageFileSize = 256LL * 1024 * 1024;

// What the file holds, by its first bytes, as a browser tells it: a JPEG named ".gif" is still
// shown as a JPEG.
TImageKind contentKind(const QByteArray& data)
{
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return TImageKind::Gif;
    if (data.startsWith("\xFF\xD8\xFF"))
        return TImageKind::Jpeg;
    return TImageKind::None;
}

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
    picture = TPictureStore::shared().load(candidate, error);
    return error;
}

} // namespace

bool decodeImageFile(const QString& path, QImage& picture, QString& error)
{
    picture = QImage();
    if (imageKind(path) == TImageKind::None) {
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
    // Mapped rather than read: the file's bytes never sit on the heap beside the picture.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray data =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
               : file.readAll();
    QString reason;
    bool ok = false;
    switch (contentKind(data)) {
    case TImageKind::Gif:
        ok = decodeGif(data, picture, reason);
        break;
    case TImageKind::Jpeg:
        ok = decodeJpeg(data, picture, reason);
        break;
    case TImageKind::None:
        reason = data.isEmpty() ? QStringLiteral("the file is empty")
                                : QStringLiteral("the file holds neither a GIF nor a JPEG picture");
        break;
    }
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
    // A relative path or a bare name would resolve against whatever the current folder is; a state
    // looks for them in the design's folder, and not at all without one.
    const QString path = panel.imagePath();
    if (QDir::isAbsolutePath(path) && isExistingFile(path))
        candidate = path;
    else if (!folder.isEmpty() && !path.isEmpty() && !QDir::isAbsolutePath(path) &&
             isExistingFile(folder + path))
        candidate = folder + path;
    else if (!folder.isEmpty() && !panel.imageName().isEmpty() && isExistingFile(folder + panel.imageName()))
        candidate = folder + panel.imageName();
    if (!candidate.isEmpty())
        panel.SetimagePath(candidate);
    const QString error = loadPicture(candidate, panel.picture);
    panel.Setmodified(true);
    return error;
}

bool isPictureName(const QString& path)
{
    return imageKind(path) != TImageKind::None;
}

QImage previewPicture(const QString& path, QString& problem)
{
    problem.clear();
    if (path.isEmpty())
        return {};
    if (!isPictureName(path)) {
        problem = QStringLiteral("\"%1\" is not drawn: only names ending in .gif, .GIF, .jpg or .JPG are")
                      .arg(QFileInfo(path).fileName());
        return {};
    }
    if (!isExistingFile(path)) {
        problem = QStringLiteral("Cannot read image \"%1\": the file does not exist").arg(path);
        return {};
    }
    return TPictureStore::shared().load(path, problem);
}

QString pictureProblem(const QString& path)
{
    QString problem;
    previewPicture(path, problem);
    return problem;
}
