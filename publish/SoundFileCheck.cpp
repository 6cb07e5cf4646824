/*
 * Reads the first 24 bytes of an .au file and checks the header fields in a fixed order, returning
 * the first problem found. The header is six big-endian 32-bit words read by index: magic number,
 * data offset, data size, encoding, sample rate and channels.
 */
#include "publish/SoundFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr quint32 AuMagic = 0x2E736E64; // ".snd"
constexpr int HeaderSize = 24;
// The audio context accepts these sample rates.
constexpr quint32 MinRate = 3000;
constexpr quint32 MaxRate = 768000;

// Bytes per sample of the encodings the menu script decodes; 0 for any other.
int bytesPerSample(quint32 encoding)
{
    switch (encoding) {
    case 1:  // 8-bit mu-law
    case 2:  // 8-bit linear
    case 27: // 8-bit A-law
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
    case 6: // 32-bit float
        return 4;
    case 7: // 64-bit float
        return 8;
    default:
        return 0;
    }
}

} // namespace

QString soundFileProblem(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto problem = [&path](const QString& reason) {
        return QStringLiteral("Cannot play sound \"%1\": %2").arg(path, reason);
    };
    const QFileInfo info(path);
    if (!info.exists())
        return problem(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return problem(QStringLiteral("it is not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return problem(file.errorString());
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize)
        return problem(QStringLiteral("the file is too short for an .au header"));
    const auto field = [&header](int index) {
        // Index 5 reads bytes 20 to 23, the last bytes within HeaderSize.
        return qFromBigEndian<quint32>(header.constData() + 4 * index);
    };
    if (field(0) != AuMagic)
        return problem(QStringLiteral("it is not an .au sound file (no \".snd\" magic number)"));
    const quint32 offset = field(1);
    const quint32 declared = field(2);
    const quint32 encoding = field(3);
    const quint32 rate = field(4);
    const quint32 channels = field(5);
    const int bytes = bytesPerSample(encoding);
    if (bytes == 0)
        return problem(QStringLiteral("encoding %1 cannot be played (mu-law, A-law, linear 8 to 32 bits "
                                      "and float are)")
                           .arg(encoding));
    if (channels < 1 || channels > 8)
        return problem(QStringLiteral("%1 channels (1 to 8 can be played)").arg(channels));
    if (rate < MinRate || rate > MaxRate)
        return problem(QStringLiteral("a sample rate of %1 per second (%2 to %3 can be played)")
                           .arg(rate)
                           .arg(MinRate)
                           .arg(MaxRate));
    // An offset equal to the file size passes this check. available then becomes 0, and the
    // no-sound check below reports it.
    if (offset < HeaderSize || qint64(offset) > file.size())
        return problem(
            QStringLiteral("the header says the sound starts at byte %1 of %2").arg(offset).arg(file.size()));
    // Takes the smaller of the declared size and what actually follows the offset. For example,
    // 1000 declared with only 600 bytes after the offset gives 600, and a very large declared
    // value is bounded by the file.
    const qint64 available = std::min<qint64>(declared, file.size() - offset);
    // Needs at least one whole frame: for 16-bit stereo, 3 bytes of data fail and 4 pass.
    if (available < qint64(bytes) * channels)
        return problem(QStringLiteral("the file holds no sound"));
    return {};
}
