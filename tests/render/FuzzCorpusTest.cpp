/*
 * Replays every file kept in the per-decoder fuzz corpus folders through the GIF and JPEG decoders
 * and checks their contract. On success the picture must be non-null and its size must pass
 * imageSizeAllowed. On failure the picture must be null and the error non-empty. A separate test
 * feeds two seed files that must be refused, with the number 65500 or 16000 appearing in the
 * message.
 */
#include "render/GifDecoder.h"
#include "render/ImageLimits.h"
#include "render/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using TDecoder = bool (*)(const QByteArray&, QImage&, QString&);

struct TCorpus {
    const char* name;
    TDecoder decode;
};

class FuzzCorpusReplay : public ::testing::TestWithParam<TCorpus> {};

// Every seed and every input the fuzzer kept decodes to a picture within the limits, or fails
// with a reason; none may crash or hang.
TEST_P(FuzzCorpusReplay, EveryInputDecodesOrFailsCleanly)
{
    // The corpus folder is the parameter's name under fuzz/corpus in QM_SOURCE_DIR.
    const QDir dir(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(GetParam().name));
    const QStringList files = dir.entryList(QDir::Files);
    // An empty or missing folder fails the case instead of passing with nothing replayed.
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << qPrintable(dir.path());
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        QImage picture;
        QString error;
        if (GetParam().decode(file.readAll(), picture, error)) {
            EXPECT_FALSE(picture.isNull()) << qPrintable(name);
            EXPECT_TRUE(imageSizeAllowed(picture.width(), picture.height())) << qPrintable(name);
        } else {
            EXPECT_TRUE(picture.isNull()) << qPrintable(name);
            EXPECT_FALSE(error.isEmpty()) << qPrintable(name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decoders, FuzzCorpusReplay,
                         ::testing::Values(TCorpus{"gif_decoder", decodeGif},
                                           TCorpus{"jpeg_decoder", decodeJpeg}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzCorpusSeeds, KnownTrapsAreRefused)
{
    QImage picture;
    QString error;
    QFile jpeg(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/jpeg_decoder/huge_progressive.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(decodeJpeg(jpeg.readAll(), picture, error));
    EXPECT_TRUE(error.contains(QLatin1String("65500"))) << qPrintable(error);
    QFile gif(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/gif_decoder/huge_screen.gif"));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    EXPECT_FALSE(decodeGif(gif.readAll(), picture, error));
    EXPECT_TRUE(error.contains(QLatin1String("16000"))) << qPrintable(error);
}

} // namespace
