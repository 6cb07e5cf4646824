/*
 * Checks the preview pane of the image open dialog against copies of sample pictures in a
 * temporary folder. Each test emits currentChanged, as the file dialog does when the highlighted
 * file changes. The pane then reports either a size line and a drawn picture, or a problem
 * message, and the tests compare those.
 */
#include "editor/PicturePreviewDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The name filter passed to every dialog built here.
const QString Filter = QStringLiteral("All Compatible Image Files (*.jpg *.gif);;All Files (*)");

class PicturePreviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // QM_SOURCE_DIR points into the source tree, so the samples are read in place and copied
        // under new names.
        const QDir corpus(QStringLiteral(QM_SOURCE_DIR "/tests/data/pictures"));
        // The copy names vary the suffix and its case. mixed.Gif and long.jpeg are readable
        // pictures whose names the pane refuses, and deep.jpg holds 12-bit samples.
        const std::pair<const char*, const char*> copies[] = {
            {"gif-plain.gif", "plain.gif"},     {"exif-orientation-6.jpg", "turned.JPG"},
            {"refused-12-bit.jpg", "deep.jpg"}, {"gif-plain.gif", "mixed.Gif"},
            {"baseline-420.jpg", "long.jpeg"},
        };
        for (const auto& [from, to] : copies)
            ASSERT_TRUE(QFile::copy(corpus.filePath(QLatin1String(from)), dir.filePath(QLatin1String(to))));
    }

    QTemporaryDir dir;
};

struct TPaneCase {
    const char* file;
    const char* size;    // the size line, empty when nothing is drawn
    const char* problem; // a part of the message, empty when there is none
};

TEST_F(PicturePreviewDialogTest, ThePaneShowsThePickedFileOrWhyItWillNotBeDrawn)
{
    TPicturePreviewDialog dialog(nullptr, QStringLiteral("Open Image"), dir.path(), Filter);
    const TPaneCase cases[] = {
        {"plain.gif", "40 x 30 pixels", ""},
        // Drawn upright, as browsers draw it: the EXIF orientation swaps width and height.
        {"turned.JPG", "48 x 64 pixels", ""},
        {"deep.jpg", "", "precision 12"},
        {"mixed.Gif", "", "only names ending in .gif, .GIF, .jpg or .JPG"},
        {"long.jpeg", "", "only names ending in .gif, .GIF, .jpg or .JPG"},
        {"gone.gif", "", "does not exist"},
        {"", "", ""},
    };
    for (const TPaneCase& c : cases) {
        // An empty file name passes the folder itself, which gives no size, no picture and no
        // problem.
        const QString path = *c.file ? dir.filePath(QLatin1String(c.file)) : dir.path();
        Q_EMIT dialog.currentChanged(path);
        EXPECT_EQ(dialog.sizeText(), QLatin1String(c.size)) << c.file;
        // A picture is previewed exactly when a size line is expected.
        EXPECT_EQ(dialog.previewed().isNull(), !*c.size) << c.file;
        if (*c.problem) {
            EXPECT_TRUE(dialog.problemText().contains(QLatin1String(c.problem)))
                << c.file << ": " << qPrintable(dialog.problemText());
        } else {
            EXPECT_EQ(dialog.problemText(), QString()) << c.file;
        }
    }
}

TEST_F(PicturePreviewDialogTest, OpenedOnTheCurrentPictureItShowsItAtOnce)
{
    // Opened with a file path, the dialog fills the pane at once, without any currentChanged.
    TPicturePreviewDialog dialog(nullptr, QStringLiteral("Open Image"),
                                 dir.filePath(QStringLiteral("plain.gif")), Filter);
    EXPECT_EQ(dialog.sizeText(), QStringLiteral("40 x 30 pixels"));
    // The pane needs Qt's own dialog; the platform's has no room for it.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
}

} // namespace
