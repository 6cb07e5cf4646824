/*
 * Checks decodeImageFile against the fixed corpus of JPEG and GIF files in the source tree. A
 * table pins each file's verdict, its size, whether every pixel is opaque and a fragment of any
 * refusal message. Separate tests check that EXIF orientations move the pixels of an upright
 * reference exactly, that files which only warn decode to the baseline's pixels, and that an
 * embedded profile is converted to sRGB. Others check that CMYK and YCCK files come close to the
 * RGB picture, and how a cut interlaced GIF fills its missing rows. Pixel comparisons go through
 * imagesEqual, which ignores alpha.
 */
#include "render/ImageFiles.h"

#include "tests/render/PixelAssert.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The picture corpus in tests/data/pictures (made by its make-pictures script): what each file
// gives. The browser test compares the same files with what Chromium shows; here the rules are
// pinned without a browser.

namespace {

QString corpus(const char* name)
{
    // Built by string-literal concatenation, so QM_SOURCE_DIR must expand to a string literal.
    return QStringLiteral(QM_SOURCE_DIR "/tests/data/pictures/") + QLatin1String(name);
}

QImage decoded(const char* name)
{
    QImage picture;
    QString error;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value: a failed decode records a failure and the caller goes on with the null picture.
    EXPECT_TRUE(decodeImageFile(corpus(name), picture, error)) << name << ": " << qPrintable(error);
    return picture;
}

// One table row. When size is empty, the file must be refused and opaque is not looked at. When
// error is null, only the file name is required in the message.
struct TCorpusCase {
    const char* file;
    QSize size;                  // empty: refused
    bool opaque;                 // every pixel shown
    const char* error = nullptr; // part of the refusal
};

class PictureCorpus : public ::testing::TestWithParam<TCorpusCase> {};

TEST_P(PictureCorpus, VerdictAndSize)
{
    // Both outcomes are checked: a refused file must fail and name itself in the message, and an
    // accepted file must have the listed size and opacity.
    const TCorpusCase& c = GetParam();
    QImage picture;
    QString error;
    const bool ok = decodeImageFile(corpus(c.file), picture, error);
    if (c.size.isEmpty()) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.contains(QLatin1String(c.file))) << qPrintable(error);
        if (c.error) {
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << qPrintable(error);
        }
        return;
    }
    // ASSERT, so a failed decode ends the case before the pixel scan runs on a null image.
    ASSERT_TRUE(ok) << qPrintable(error);
    EXPECT_EQ(picture.size(), c.size);
    // The outer condition stops the scan after the first row that holds a non-opaque pixel. Inside
    // that row, the && skips qAlpha once a pixel has failed.
    bool allShown = true;
    for (int y = 0; y < picture.height() && allShown; ++y)
        for (int x = 0; x < picture.width(); ++x)
            allShown = allShown && qAlpha(picture.pixel(x, y)) == 255;
    // opaque false demands at least one pixel with alpha below 255, not merely permits it.
    EXPECT_EQ(allShown, c.opaque);
}

// The verdict comes from the size column, not the name. For example, "gif-refused-not-a-gif.gif"
// must decode at 8 x 8, and "gif-refused-no-frame.gif" at 40 x 30 with some pixels not shown.
INSTANTIATE_TEST_SUITE_P(Files, PictureCorpus,
                         ::testing::Values(TCorpusCase{"baseline-420.jpg", {64, 48}, true},
                                           TCorpusCase{"arithmetic.jpg", {64, 48}, true},
                                           TCorpusCase{"progressive-grey.jpg", {64, 48}, true},
                                           TCorpusCase{"odd-size.jpg", {17, 13}, true},
                                           TCorpusCase{"exif-orientation-6.jpg", {48, 64}, true},
                                           TCorpusCase{"exif-orientation-9.jpg", {64, 48}, true},
                                           TCorpusCase{"ycck-adobe.jpg", {64, 48}, true},
                                           TCorpusCase{"warning-extraneous-bytes.jpg", {64, 48}, true},
                                           TCorpusCase{"warning-no-end-marker.jpg", {64, 48}, true},
                                           TCorpusCase{"truncated-baseline-20.jpg", {64, 48}, false},
                                           TCorpusCase{"truncated-baseline-60.jpg", {64, 48}, false},
                                           TCorpusCase{"truncated-progressive-35.jpg", {64, 48}, true},
                                           TCorpusCase{"damaged-progressive.jpg", {64, 48}, false},
                                           TCorpusCase{"truncated-before-scan.jpg", {}, false, "header"},
                                           TCorpusCase{"refused-12-bit.jpg", {}, false, "precision 12"},
                                           TCorpusCase{"refused-not-a-jpeg.jpg", {}, false, "no pixels"},
                                           TCorpusCase{"refused-empty.jpg", {}, false, "empty"},
                                           TCorpusCase{"refused-only-soi.jpg", {}, false, "neither"},
                                           TCorpusCase{"over-limit.jpg", {}, false, "4097 x 4096"},
                                           TCorpusCase{"over-limit.gif", {}, false, "4097 x 4096"},
                                           TCorpusCase{"gif-refused-not-a-gif.gif", {8, 8}, true},
                                           TCorpusCase{"gif-refused-no-frame.gif", {40, 30}, false},
                                           TCorpusCase{"gif-refused-header-only.gif", {}, false, "header"},
                                           TCorpusCase{"gif-zero-screen.gif", {24, 20}, true},
                                           TCorpusCase{"gif-zero-width-screen.gif", {24, 30}, false},
                                           TCorpusCase{"gif-frame-larger-than-screen.gif", {32, 24}, true},
                                           TCorpusCase{"gif-frame-partly-outside.gif", {40, 44}, false},
                                           TCorpusCase{"gif-no-colour-map.gif", {40, 30}, true},
                                           TCorpusCase{"gif-truncated-in-frame.gif", {40, 30}, false}),
                         [](const auto& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so "odd-size.jpg" becomes "odd_size_jpg". The cast to
                             // unsigned char keeps isalnum defined for bytes above 127.
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Where pixel (x, y) of an upright picture of width w and height h lands for each orientation.
QPoint oriented(int orientation, int x, int y, int w, int h)
{
    // EXIF orientation values. Values 5 to 8 swap the axes, so the target picture is h wide and w
    // tall. For example, with w = 64 and h = 48, orientation 6 sends (0, 0) to (47, 0): the
    // top-left corner goes to the top right, a clockwise turn. Any other value, including 1 and 9,
    // leaves the pixel where it is.
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {h - 1 - y, x};
    case 7:
        return {h - 1 - y, w - 1 - x};
    case 8:
        return {y, w - 1 - x};
    default:
        return {x, y};
    }
}

TEST(PictureCorpusRules, ExifOrientationTurnsAndMirrorsThePixels)
{
    // Orientation 1 must decode exactly like the untagged baseline, so it can serve as the upright
    // reference below.
    const QImage upright = decoded("exif-orientation-1.jpg");
    ASSERT_TRUE(imagesEqual(upright, decoded("baseline-420.jpg")));
    const int w = upright.width();
    const int h = upright.height();
    for (int o = 2; o <= 8; ++o) {
        const QImage picture = decoded(qPrintable(QStringLiteral("exif-orientation-%1.jpg").arg(o)));
        // For orientations 5 to 8, width and height trade places, as in oriented.
        ASSERT_EQ(picture.size(), o >= 5 ? QSize(h, w) : QSize(w, h)) << "orientation " << o;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPoint p = oriented(o, x, y, w, h);
                // Exact equality, so the turn must be applied to the decoded pixels without
                // resampling. The first mismatch ends the test.
                ASSERT_EQ(picture.pixel(p), upright.pixel(x, y))
                    << "orientation " << o << " at " << x << ", " << y;
            }
    }
    // The same orientation written in big-endian (Motorola) byte order must give the same pixels.
    EXPECT_TRUE(imagesEqual(decoded("exif-orientation-6-motorola.jpg"), decoded("exif-orientation-6.jpg")));
}

TEST(PictureCorpusRules, WarningsChangeNoPixel)
{
    const QImage plain = decoded("baseline-420.jpg");
    // Orientation 9 lies outside the EXIF range 1 to 8 and must leave the picture upright, like
    // the other files here that only warn.
    for (const char* name : {"warning-extraneous-bytes.jpg", "warning-jfif-2.01.jpg",
                             "warning-no-end-marker.jpg", "jfif-free.jpg", "exif-orientation-9.jpg"})
        EXPECT_TRUE(imagesEqual(decoded(name), plain)) << name;
}

TEST(PictureCorpusRules, AnEmbeddedProfileIsConvertedToSrgb)
{
    // The profile the corpus file embeds (package icc-profiles-free, installed with the build's
    // dependencies).
    QFile profile(QStringLiteral("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc"));
    // The test stops here when that system profile is absent.
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly)) << qPrintable(profile.fileName());
    QImage expected = decoded("baseline-420.jpg");
    const QImage converted = decoded("icc-adobe-rgb.jpg");
    // The tagged file must differ from the untagged baseline, so a decoder that ignored the
    // profile fails here.
    EXPECT_FALSE(imagesEqual(converted, expected));
    // The expected image is the baseline tagged with the same profile and converted by Qt. The
    // exact match therefore requires the decoder's conversion to agree with
    // QImage::convertToColorSpace pixel for pixel.
    expected.setColorSpace(QColorSpace::fromIccProfile(profile.readAll()));
    expected.convertToColorSpace(QColorSpace::SRgb);
    EXPECT_TRUE(imagesEqual(converted, expected));
    // A profile split over several markers is the same profile.
    EXPECT_TRUE(imagesEqual(decoded("icc-in-chunks.jpg"), converted));
}

TEST(PictureCorpusRules, CmykIsReadAsAdobeWritesIt)
{
    // The inverted CMYK and YCCK files were made from the same picture as the RGB ones: they
    // show it within the loss of two JPEG encodings.
    const QImage rgb = decoded("baseline-444.jpg");
    for (const char* name : {"cmyk-adobe.jpg", "ycck-adobe.jpg", "cmyk-imagemagick.jpg"}) {
        const QImage cmyk = decoded(name);
        ASSERT_EQ(cmyk.size(), rgb.size()) << name;
        // 64-bit, since the sum grows by up to 765 per pixel.
        long long difference = 0;
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb a = cmyk.pixel(x, y);
                const QRgb b = rgb.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        // Mean absolute difference per colour sample below 8. For a 64 x 48 picture, that is 9216
        // samples, so the sum must stay under 73728.
        EXPECT_LT(double(difference) / (3.0 * rgb.width() * rgb.height()), 8.0) << name;
    }
}

TEST(PictureCorpusRules, ACutInterlacedGifFillsTheRowsLaterPassesWouldHaveFilled)
{
    // Cut in the third pass: rows 0, 8, 16 and 24 (first pass) and 4, 12, 20, 28 (second) are
    // whole, so row 1 shows row 0 and row 5 row 4; with a transparent colour, row 1 stays clear.
    const QImage whole = decoded("gif-interlaced.gif");
    const QImage cut = decoded("gif-truncated-interlaced.gif");
    for (int x = 0; x < whole.width(); ++x) {
        // ASSERT_EQ compares the whole QRgb, alpha included, unlike imagesEqual. Row 29 lies
        // between row 28 (second pass) and the end of the picture, so it must repeat row 28.
        ASSERT_EQ(cut.pixel(x, 1), whole.pixel(x, 0)) << x;
        ASSERT_EQ(cut.pixel(x, 5), whole.pixel(x, 4)) << x;
        ASSERT_EQ(cut.pixel(x, 29), whole.pixel(x, 28)) << x;
    }
    const QImage clear = decoded("gif-truncated-transparent-interlaced.gif");
    for (int x = 0; x < clear.width(); ++x)
        ASSERT_EQ(qAlpha(clear.pixel(x, 1)), 0) << x;
}

} // namespace
