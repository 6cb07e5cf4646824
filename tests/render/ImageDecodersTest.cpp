/*
 * Exercises the GIF and JPEG decoders on files built in memory by TTestGif or by Qt's JPEG writer,
 * then LoadImage, which finds the picture file for a TTazuPanel or TTazuForm. The decoder cases
 * check the contract (a picture, or a null picture with a message), that damaged or truncated data
 * keeps the pixels read before the damage, and the size and scan limits. The file tests write into
 * a QTemporaryDir and switch the process's current folder, restoring it at the end. They show the
 * order in which a name, a stored path and a folder are tried.
 */
#include "render/GifDecoder.h"
#include "render/ImageFiles.h"
#include "render/JpegDecoder.h"
#include "tests/render/ManyScansJpeg.h"
#include "tests/render/PixelAssert.h"
#include "tests/render/TestGif.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A 3 × 2 screen with a four-colour map. Index i lands at (i % 3, i / 3), so the rows read Red
// Green Blue and grey Blue Green.
TTestGif smallGif()
{
    TTestGif gif;
    gif.screenWidth = 3;
    gif.screenHeight = 2;
    gif.colors = {Red, Green, Blue, qRgb(9, 9, 9)};
    gif.indexes = {0, 1, 2, 3, 2, 1};
    return gif;
}

// Encodes through Qt's JPEG writer at quality 95, baseline or progressive. A failed write is
// recorded, but the bytes are still returned.
QByteArray jpegBytes(const QImage& image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return bytes;
}

// Replaces the width and height in the first start-of-frame marker.
QByteArray withJpegSize(QByteArray bytes, int width, int height)
{
    // A start-of-frame segment is FF C0 (baseline) or FF C2 (progressive), followed by a two-byte
    // length, one precision byte, then big-endian height and width, which therefore sit at
    // i+5..i+8. The bound i + 9 < size keeps i + 8 in range. Only the header changes, so the coded
    // data still describes the small picture.
    for (qsizetype i = 0; i + 9 < bytes.size(); ++i) {
        const auto marker = quint8(bytes[i + 1]);
        if (quint8(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
            return bytes;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
    return bytes;
}

TEST(GifDecoderTest, FirstFrameWithItsColours)
{
    QImage picture;
    QString error;
    ASSERT_TRUE(decodeGif(smallGif().encode(), picture, error)) << qPrintable(error);
    ASSERT_EQ(picture.size(), QSize(3, 2));
    const QRgb expected[] = {Red, Green, Blue, qRgb(9, 9, 9), Blue, Green};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(picture.pixel(i % 3, i / 3), expected[i]) << i;
}

TEST(GifDecoderTest, TransparentColourAndScreenOutsideTheFrameAreClear)
{
    TTestGif gif = smallGif();
    // A 5 × 4 screen with the 3 × 2 frame placed at (1, 2), and colour index 1 (Green) made
    // transparent. Frame pixels with index 1, and every screen pixel outside the frame, must come
    // out with alpha 0.
    gif.screenWidth = 5;
    gif.screenHeight = 4;
    gif.frameLeft = 1;
    gif.frameTop = 2;
    gif.frameWidth = 3;
    gif.frameHeight = 2;
    gif.transparent = 1;
    QImage picture;
    QString error;
    ASSERT_TRUE(decodeGif(gif.encode(), picture, error)) << qPrintable(error);
    ASSERT_EQ(picture.size(), QSize(5, 4));
    // (1, 2) is frame index 0 (Red), (2, 2) is index 1 (clear), (3, 3) is index 5 → 1 (clear) and
    // (2, 3) is index 4 → 2 (Blue).
    EXPECT_EQ(picture.pixel(1, 2), Red);
    EXPECT_EQ(qAlpha(picture.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(3, 3)), 0);
    EXPECT_EQ(picture.pixel(2, 3), Blue);
}

TEST(GifDecoderTest, InterlacedRowsLandInPlace)
{
    TTestGif gif;
    gif.screenWidth = 1;
    gif.screenHeight = 10;
    gif.colors = {Red, Green, Blue, qRgb(9, 9, 9)};
    gif.interlaced = true;
    // Rows in file order: pass 1 rows 0, 8; pass 2 row 4; pass 3 rows 2, 6; pass 4 rows 1, 3, 5, 7, 9.
    const int rowOrder[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    // Each row's index is its row number mod 4, so a decoder that puts the rows back in place
    // shows colors[y % 4] on row y.
    for (int row : rowOrder)
        gif.indexes << row % 4;
    QImage picture;
    QString error;
    ASSERT_TRUE(decodeGif(gif.encode(), picture, error)) << qPrintable(error);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(picture.pixel(0, y), gif.colors[y % 4]) << "row " << y;
}

// What a browser shows for odd and damaged GIFs, and what is refused.
struct TGifCase {
    const char* name;
    std::function<QByteArray()> bytes;
    QSize size;         // empty: refused
    QList<QRgb> pixels; // the top row, left to right; 0 stands for transparent
};

class GifCaseTest : public ::testing::TestWithParam<TGifCase> {};

TEST_P(GifCaseTest, ShowsWhatABrowserShows)
{
    QImage picture;
    QString error;
    const bool decoded = decodeGif(GetParam().bytes(), picture, error);
    if (GetParam().size.isEmpty()) {
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(picture.isNull());
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_TRUE(decoded) << qPrintable(error);
    ASSERT_EQ(picture.size(), GetParam().size);
    for (int x = 0; x < GetParam().pixels.size(); ++x) {
        const QRgb want = GetParam().pixels[x];
        // qRgb always sets alpha 255, so Black is 0xFF000000 and the 0 marker cannot be confused
        // with an opaque colour.
        if (want == 0)
            EXPECT_EQ(qAlpha(picture.pixel(x, 0)), 0) << "x " << x;
        else
            EXPECT_EQ(picture.pixel(x, 0), want) << "x " << x;
    }
}

TTestGif with(std::function<void(TTestGif&)> change)
{
    TTestGif gif = smallGif();
    change(gif);
    return gif;
}

const QRgb Black = qRgb(0, 0, 0);

// The cut lengths follow the GIF layout: 6 header bytes, 7 for the logical screen and 12 for the
// four-entry colour map make 25. So 10 bytes end inside the header, and noFrame closes the file
// with the trailer byte 0x3B right after the map.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GifCaseTest,
    ::testing::Values(
        TGifCase{"empty", [] { return QByteArray(); }, {}, {}},
        TGifCase{"notGif", [] { return QByteArray("PNG and more bytes than a header"); }, {}, {}},
        TGifCase{"headerCut", [] { return smallGif().encode().left(10); }, {}, {}},
        // The file ends inside the frame's descriptor: the screen, all transparent.
        TGifCase{"noFrameYet", [] { return smallGif().encode().left(30); }, {3, 2}, {0, 0, 0}},
        TGifCase{"noFrame",
                 [] { return smallGif().encode().left(6 + 7 + 12) + QByteArray(1, 0x3B); },
                 {3, 2},
                 {0, 0, 0}},
        TGifCase{"indexPastMap",
                 [] {
                     // Index 3 has no entry in a two-colour map and must show as opaque black.
                     return with([](TTestGif& g) {
                                g.colors = {Red, Green};
                                g.indexes[1] = 3;
                            })
                         .encode();
                 },
                 {3, 2},
                 {Red, Black, Black}},
        TGifCase{"transparentIndexPastMap",
                 [] {
                     // A transparent index past the map is still honoured, so that pixel is clear
                     // rather than black.
                     return with([](TTestGif& g) {
                                g.colors = {Red, Green};
                                g.indexes[2] = 3;
                                g.transparent = 3;
                            })
                         .encode();
                 },
                 {3, 2},
                 {Red, Green, 0}},
        TGifCase{"noColourMap",
                 [] { return with([](TTestGif& g) { g.globalMap = false; }).encode(); },
                 {3, 2},
                 {Black, Black, Black}},
        // A frame partly outside the screen, and one on a screen with a zero side, grow the picture.
        TGifCase{"frameOutsideScreen",
                 [] { return with([](TTestGif& g) { g.frameLeft = 2; }).encode(); },
                 {5, 2},
                 {0, 0, Red, Green, Blue}},
        TGifCase{"zeroWidthScreen",
                 [] {
                     // A zero-width screen takes its size from the 3 × 2 frame.
                     return with([](TTestGif& g) {
                                g.screenWidth = 0;
                                g.frameWidth = 3;
                                g.frameHeight = 2;
                            })
                         .encode();
                 },
                 {3, 2},
                 {Red, Green, Blue}},
        TGifCase{"zeroScreenNoFrame",
                 [] { return with([](TTestGif& g) { g.screenWidth = 0; }).encode().left(25); },
                 {},
                 {}},
        TGifCase{"wideButSmall",
                 [] { return with([](TTestGif& g) { g.screenWidth = 20000; }).encode(); },
                 {20000, 2},
                 {Red, Green, Blue, qRgb(9, 9, 9), Blue, Green, 0}},
        TGifCase{"hugeArea",
                 [] { return with([](TTestGif& g) { g.screenWidth = g.screenHeight = 9000; }).encode(); },
                 {},
                 {}},
        TGifCase{"hugeFrameNoData",
                 [] {
                     // Refused: 8000 × 8000 is 64,000,000 pixels, far above the 4096 × 4096 =
                     // 16,777,216 that the JPEG limits allow, as is hugeArea's 81,000,000.
                     // wideButSmall's 20000 × 2 = 40,000 passes.
                     return with([](TTestGif& g) {
                                g.screenWidth = g.screenHeight = 8000;
                                g.frameWidth = g.frameHeight = 8000;
                            })
                         .encode();
                 },
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GifDecoderTest, DamageKeepsEveryPixelBeforeIt)
{
    TTestGif gif;
    gif.screenWidth = 10;
    gif.screenHeight = 10;
    gif.colors = {Red, Green, Blue, qRgb(9, 9, 9)};
    // The indexes cycle 0, 1, 2, so neighbouring pixels differ and a shifted pixel shows.
    for (int i = 0; i < 100; ++i)
        gif.indexes << i % 3;
    const QByteArray whole = gif.encode();
    QImage full;
    QString error;
    ASSERT_TRUE(decodeGif(whole, full, error));
    // Cut the file at every length past the frame's header: the pixels decoded are those of the
    // whole file, the rest transparent, and more data never shows fewer pixels.
    int previous = 0;
    // Cut 32 is past the frame's header. The last cut drops only the final byte, and the closing
    // check expects all 100 pixels even then.
    for (qsizetype cut = 32; cut < whole.size(); ++cut) {
        QImage part;
        ASSERT_TRUE(decodeGif(whole.left(cut), part, error)) << cut;
        ASSERT_EQ(part.size(), QSize(10, 10));
        int shown = 0;
        for (int i = 0; i < 100; ++i) {
            const QRgb p = part.pixel(i % 10, i / 10);
            if (qAlpha(p) == 0)
                continue;
            ++shown;
            ASSERT_EQ(p, full.pixel(i % 10, i / 10)) << "cut " << cut << " pixel " << i;
            // shown equals i + 1 only while no clear pixel has come before i, so the opaque pixels
            // must form an unbroken prefix in reading order.
            ASSERT_EQ(shown, i + 1) << "cut " << cut << ": a hole before pixel " << i;
        }
        EXPECT_GE(shown, previous) << cut;
        previous = shown;
    }
    EXPECT_EQ(previous, 100);
}

TEST(JpegDecoderTest, DecodesAnOpaquePicture)
{
    QImage source(16, 8, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 90));
    // Both a baseline and a progressive file must decode. The ±6 tolerance allows for lossy
    // compression at quality 95.
    for (bool progressive : {false, true}) {
        QImage picture;
        QString error;
        ASSERT_TRUE(decodeJpeg(jpegBytes(source, progressive), picture, error)) << qPrintable(error);
        ASSERT_EQ(picture.size(), QSize(16, 8));
        EXPECT_FALSE(picture.hasAlphaChannel());
        const QRgb c = picture.pixel(7, 3);
        EXPECT_NEAR(qRed(c), 200, 6);
        EXPECT_NEAR(qGreen(c), 40, 6);
        EXPECT_NEAR(qBlue(c), 90, 6);
    }
}

TEST(JpegDecoderTest, GreyscaleBecomesRgb)
{
    QImage source(8, 8, QImage::Format_Grayscale8);
    source.fill(100);
    QImage picture;
    QString error;
    ASSERT_TRUE(decodeJpeg(jpegBytes(source), picture, error)) << qPrintable(error);
    EXPECT_NEAR(qRed(picture.pixel(3, 3)), 100, 3);
    // Equal red and blue show that the single grey channel was copied into all three.
    EXPECT_EQ(qRed(picture.pixel(3, 3)), qBlue(picture.pixel(3, 3)));
}

QImage pattern(int w, int h)
{
    QImage source(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 0xFF));
    return source;
}

TEST(JpegDecoderTest, FilesWithoutAWholeHeaderGiveLibjpegsMessage)
{
    const QByteArray good = jpegBytes(pattern(64, 64));
    QImage picture;
    QString error;
    // 100 bytes of a 64 × 64 file stop before the header is complete. The message must mention the
    // header, and the picture stays null.
    EXPECT_FALSE(decodeJpeg(good.left(100), picture, error));
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(error.contains(QLatin1String("header"))) << qPrintable(error);
    // A start-of-image marker followed by text, and an empty array, must also fail with some
    // message.
    EXPECT_FALSE(decodeJpeg(QByteArray("\xFF\xD8 not really a jpeg at all"), picture, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(decodeJpeg(QByteArray(), picture, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(JpegDecoderTest, ATruncatedFileKeepsTheRowsBeforeTheCut)
{
    const QImage source = pattern(64, 64);
    const QByteArray good = jpegBytes(source);
    QImage whole;
    QImage half;
    QString error;
    ASSERT_TRUE(decodeJpeg(good, whole, error));
    // With 60 % of the bytes the decoder must still succeed, giving an alpha channel, opaque rows
    // before the cut and clear rows after it.
    ASSERT_TRUE(decodeJpeg(good.left(good.size() * 6 / 10), half, error)) << qPrintable(error);
    ASSERT_EQ(half.size(), QSize(64, 64));
    EXPECT_TRUE(half.hasAlphaChannel());
    int decodedRows = 0;
    // Counts the leading opaque rows by column 0. More than 8 and fewer than 64 shows that the cut
    // fell inside the picture.
    while (decodedRows < 64 && qAlpha(half.pixel(0, decodedRows)) == 255)
        ++decodedRows;
    EXPECT_GT(decodedRows, 8);
    EXPECT_LT(decodedRows, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows before the cut must equal the complete decode exactly, with no tolerance.
            if (y < decodedRows)
                ASSERT_EQ(half.pixel(x, y), whole.pixel(x, y)) << x << ", " << y;
            else
                ASSERT_EQ(qAlpha(half.pixel(x, y)), 0) << x << ", " << y;
        }
}

TEST(JpegDecoderTest, SizesOverTheLimitAreRefusedFromTheHeader)
{
    const QByteArray small = jpegBytes(pattern(8, 8));
    for (bool progressive : {false, true}) {
        const QByteArray bytes = progressive ? jpegBytes(pattern(8, 8), true) : small;
        // The sizes straddle 4096 × 4096 = 16,777,216 pixels. 4097 × 4096 is just over, 65000 ×
        // 259 = 16,835,000 is over, and 65000 × 258 = 16,770,000 is under. The message must quote
        // the declared size as "W x H".
        for (QSize size : {QSize(65500, 65500), QSize(4097, 4096), QSize(65000, 259)}) {
            QImage picture;
            QString error;
            EXPECT_FALSE(decodeJpeg(withJpegSize(bytes, size.width(), size.height()), picture, error));
            const QString declared = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
            EXPECT_TRUE(error.contains(declared)) << qPrintable(error);
            EXPECT_TRUE(error.contains(QLatin1String("16 megapixels"))) << qPrintable(error);
        }
        // The largest pictures allowed: a 4096 x 4096 square, and a long thin strip.
        for (QSize size : {QSize(4096, 4096), QSize(65000, 258)}) {
            QImage picture;
            QString error;
            // The coded data covers only 8 × 8, yet the picture must take the declared size.
            ASSERT_TRUE(decodeJpeg(withJpegSize(bytes, size.width(), size.height()), picture, error))
                << qPrintable(error);
            EXPECT_EQ(picture.size(), size);
        }
    }
}

TEST(JpegDecoderTest, ScansPastTheLimitAreNotRead)
{
    QImage picture;
    QString error;
    // 64 x 9 = 576 scans: the picture shows the first 500 and the rest are never read.
    const QByteArray whole = manyScansJpeg(16, 16, 8);
    ASSERT_TRUE(decodeJpeg(whole, picture, error)) << qPrintable(error);
    EXPECT_EQ(picture.size(), QSize(16, 16));
    // Stopping at the scan limit still counts as a complete picture: there is no alpha channel,
    // unlike for a truncated file.
    EXPECT_FALSE(picture.hasAlphaChannel());

    // It is the picture of the same file ended after its 500th scan (a scan starts with the
    // marker FF DA, which the coded data never holds)...
    qsizetype scan501 = -1;
    // Counts FF DA pairs from the start. scan501 becomes the offset of the 501st pair, and the
    // loop stops once it is set.
    for (qsizetype i = 0, scans = 0; i + 1 < whole.size() && scan501 < 0; ++i)
        if (uchar(whole[i]) == 0xFF && uchar(whole[i + 1]) == 0xDA && ++scans == 501)
            scan501 = i;
    ASSERT_GT(scan501, 0);
    QImage first500;
    // The bytes before that scan, plus the end-of-image marker FF D9, form a file of exactly 500
    // scans.
    ASSERT_TRUE(decodeJpeg(whole.first(scan501) + QByteArray("\xFF\xD9", 2), first500, error));
    // Both sides are converted to Format_RGB32, so only pixel values are compared, not storage
    // formats.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), first500.convertToFormat(QImage::Format_RGB32));
    // ...and not that of the whole file, whose last scans refine it further.
    const QImage all = QImage::fromData(whole, "JPEG");
    ASSERT_FALSE(all.isNull());
    EXPECT_NE(picture.convertToFormat(QImage::Format_RGB32), all.convertToFormat(QImage::Format_RGB32));
}

class ImageFileTest : public ::testing::Test {
protected:
    // Writes bytes to name inside the temporary folder and returns the full path. A failed open is
    // recorded, but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

struct TExtensionCase {
    const char* name;
    bool loads;
};

class ExtensionRuleTest : public ImageFileTest, public ::testing::WithParamInterface<TExtensionCase> {};

TEST_P(ExtensionRuleTest, OnlyTheFourExactSpellingsLoad)
{
    const QString name = QString::fromLatin1(GetParam().name);
    // The GIF-or-JPEG choice here is case-insensitive, so refused spellings such as e.Gif still
    // hold valid data and fail only on their name; h.jpg.png gets JPEG bytes.
    const bool gif = name.endsWith(QLatin1String("gif"), Qt::CaseInsensitive);
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(Blue);
    write(name, gif ? smallGif().encode() : jpegBytes(source));
    TTazuPanel panel;
    panel.SetimageName(name);
    // A picture is set beforehand, so a refused name must be seen clearing it. LoadImage must
    // return no error either way.
    panel.picture = source;
    EXPECT_EQ(LoadImage(panel, dir.path() + QLatin1Char('/')), QString());
    EXPECT_EQ(!panel.picture.isNull(), GetParam().loads);
    // Whether the file loads or not, the stored path becomes the folder plus the name.
    EXPECT_EQ(panel.imagePath(), dir.filePath(name));
}

// Accepted: gif, GIF, jpg and JPG after a dot. Mixed case, jpeg in either case, a further
// extension after .jpg, and a bare "gif" with no dot are all refused.
INSTANTIATE_TEST_SUITE_P(Names, ExtensionRuleTest,
                         ::testing::Values(TExtensionCase{"a.gif", true}, TExtensionCase{"b.GIF", true},
                                           TExtensionCase{"c.jpg", true}, TExtensionCase{"d.JPG", true},
                                           TExtensionCase{"e.Gif", false}, TExtensionCase{"f.jpeg", false},
                                           TExtensionCase{"g.JPEG", false},
                                           TExtensionCase{"h.jpg.png", false}, TExtensionCase{"gif", false}));

TEST_F(ImageFileTest, AppletSearchesNameThenPathThenFolder)
{
    const QString sub = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(sub);
    TTestGif red = smallGif();
    red.colors = {Red, Red, Red, Red};
    TTestGif green = smallGif();
    green.colors = {Green, Green, Green, Green};
    write(QStringLiteral("project/pic.gif"), red.encode());
    const QString other = write(QStringLiteral("other.gif"), green.encode());

    // The current folder is process-wide, so it is saved here and restored at the end. The
    // relative name project/pic.gif resolves against dir.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TTazuForm form;
    form.SetimageName(QStringLiteral("project/pic.gif"));
    form.SetimagePath(other);
    // The name is tried first, so the red file wins over the green file the stored path points at,
    // and the path is left as it was.
    EXPECT_EQ(LoadImage(form, QString()), QString());
    EXPECT_EQ(form.picture.pixel(0, 0), Red);
    EXPECT_EQ(form.imagePath(), other);

    form.SetimageName(QStringLiteral("pic.gif"));
    // pic.gif is not in dir, and the stored path is tried before sub, so the result is green.
    EXPECT_EQ(LoadImage(form, sub + QLatin1Char('/')), QString());
    EXPECT_EQ(form.picture.pixel(0, 0), Green);

    form.SetimagePath(QString());
    form.Setmodif(false);
    // With no path, sub plus the name is what is found: red, the modif flag set, and still no path
    // stored.
    EXPECT_EQ(LoadImage(form, sub + QLatin1Char('/')), QString());
    EXPECT_EQ(form.picture.pixel(0, 0), Red);
    EXPECT_TRUE(form.modif());
    EXPECT_TRUE(form.imagePath().isEmpty());

    form.SetimageName(QStringLiteral("missing.gif"));
    // A name found nowhere leaves no picture and still returns no error.
    EXPECT_EQ(LoadImage(form, sub + QLatin1Char('/')), QString());
    EXPECT_TRUE(form.picture.isNull());
    QDir::setCurrent(previous);
}

TEST_F(ImageFileTest, StateSearchesPathThenFolderAndRemembersTheFind)
{
    TTestGif red = smallGif();
    red.colors = {Red, Red, Red, Red};
    write(QStringLiteral("pic.gif"), red.encode());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    TTazuPanel panel;
    panel.SetimageName(QStringLiteral("pic.gif"));
    panel.SetimagePath(QStringLiteral("/nonexistent/old/pic.gif"));
    panel.Setmodified(false);
    // The bare name is not tried, even though it exists in the current folder.
    EXPECT_EQ(LoadImage(panel, QString()), QString());
    EXPECT_TRUE(panel.picture.isNull());
    // Even when nothing is found, the modified flag is set and the stale path is kept.
    EXPECT_TRUE(panel.modified());
    EXPECT_EQ(panel.imagePath(), QStringLiteral("/nonexistent/old/pic.gif"));

    // With the folder given, folder plus name is found, and the found path replaces the stale one,
    // unlike the form above, whose path stayed empty.
    EXPECT_EQ(LoadImage(panel, dir.path() + QLatin1Char('/')), QString());
    EXPECT_EQ(panel.picture.pixel(1, 0), Red);
    EXPECT_EQ(panel.imagePath(), dir.filePath(QStringLiteral("pic.gif")));
    QDir::setCurrent(previous);
}

// A relative path, as a template carries it, is read in the design's folder: the same path in
// the folder the program runs in is another file.
TEST_F(ImageFileTest, AStatesRelativePathIsReadInTheDesignsFolder)
{
    TTestGif red = smallGif();
    red.colors = {Red, Red, Red, Red};
    TTestGif blue = smallGif();
    blue.colors = {Blue, Blue, Blue, Blue};
    QDir(dir.path()).mkpath(QStringLiteral("pics"));
    QDir(dir.path()).mkpath(QStringLiteral("design/pics"));
    write(QStringLiteral("pics/pic.gif"), red.encode());
    write(QStringLiteral("design/pics/pic.gif"), blue.encode());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    TTazuPanel panel;
    panel.SetimageName(QStringLiteral("pic.gif"));
    panel.SetimagePath(QStringLiteral("pics/pic.gif"));
    // With no design folder, the relative path is not read from the current folder, even though a
    // red file sits at pics/pic.gif there.
    EXPECT_EQ(LoadImage(panel, QString()), QString());
    EXPECT_TRUE(panel.picture.isNull());
    const QString design = dir.filePath(QStringLiteral("design")) + QLatin1Char('/');
    EXPECT_EQ(LoadImage(panel, design), QString());
    ASSERT_FALSE(panel.picture.isNull());
    EXPECT_EQ(panel.picture.pixel(1, 0), Blue);
    // The stored path becomes the design folder joined with the relative path.
    EXPECT_EQ(panel.imagePath(), design + QStringLiteral("pics/pic.gif"));
    QDir::setCurrent(previous);
}

TEST_F(ImageFileTest, UnreadableFileNamesTheFileAndLeavesNoPicture)
{
    // A JPEG start marker and an APP0 marker followed by junk, too short to decode.
    const QString path = write(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 junk", 9));
    TTazuPanel panel;
    panel.picture = QImage(2, 2, QImage::Format_RGB32);
    panel.SetimagePath(path);
    const QString error = LoadImage(panel, QString());
    // The message names the full path that failed, and the earlier picture is cleared.
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    EXPECT_TRUE(panel.picture.isNull());

    TTazuForm form;
    // A form's name may itself be a full path. The six signature bytes alone fail, and the message
    // names broken.gif.
    form.SetimageName(write(QStringLiteral("broken.gif"), QByteArray("GIF89a")));
    EXPECT_TRUE(LoadImage(form, QString()).contains(QLatin1String("broken.gif")));
    EXPECT_TRUE(form.picture.isNull());
}

TEST_F(ImageFileTest, EmptyNameIsNoPictureAndNoError)
{
    // Neither object has a name set, so LoadImage returns no error and clears the preset picture.
    TTazuPanel panel;
    panel.picture = QImage(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(LoadImage(panel, dir.path() + QLatin1Char('/')), QString());
    EXPECT_TRUE(panel.picture.isNull());
    TTazuForm form;
    form.picture = QImage(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(LoadImage(form, dir.path() + QLatin1Char('/')), QString());
    EXPECT_TRUE(form.picture.isNull());
}

} // namespace
