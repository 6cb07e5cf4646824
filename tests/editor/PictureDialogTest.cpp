/*
 * Checks the picture chooser against a temporary program folder that holds the three folders the
 * dialog and its clean-up touch. The form's current image is old.gif, with a path in a folder that
 * is never created. Each test checks what the dialog returns, where it opens and which working
 * copies are removed. The scripted prompts record each dialog's title and starting folder, and
 * they answer file prompts from a queue.
 */
#include "editor/PictureDialog.h"
#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is redirected to the temporary folder and restored in TearDown, so
        // later tests see the folder as it was.
        previousFolder = programFolder();
        setProgramFolder(folder.path());
        QDir root(folder.path());
        for (const char* sub : {"Applet Temp", "Required Files", "Pictures"})
            root.mkpath(QLatin1String(sub));
        // Empty files are enough, because the tests only check whether these files exist.
        for (const char* file : {"Applet Temp/old.gif", "Required Files/old.gif", "Pictures/new.gif"})
            touch(root.filePath(QLatin1String(file)));
        form = NewAppletDocument();
        form->SetimageName(QStringLiteral("old.gif"));
        form->SetimagePath(root.filePath(QStringLiteral("elsewhere/old.gif")));
        form->Setmodified(false);
    }
    void TearDown() override { setProgramFolder(previousFolder); }

    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool exists(const char* relative) const
    {
        return QFile::exists(QDir(folder.path()).filePath(QLatin1String(relative)));
    }

    QTemporaryDir folder;
    QString previousFolder;
    TScriptedPrompts prompts;
    std::unique_ptr<TTazuForm> form;
};

TEST_F(PictureDialogTest, CancelChangesNothingAndRemovesNothing)
{
    // No file is queued, so the prompt ends cancelled. Nothing is returned, and the name, the flag
    // and all three files are left untouched.
    EXPECT_FALSE(ExecutePictureDialog(*form).has_value());
    EXPECT_EQ(prompts.dialogs, QStringList({QStringLiteral("Open Image")}));
    EXPECT_EQ(prompts.dialogFolders, QStringList({form->imagePath()})) << "starts at the current image";
    EXPECT_EQ(form->imageName(), QStringLiteral("old.gif"));
    EXPECT_FALSE(form->modified());
    EXPECT_TRUE(exists("Applet Temp/old.gif"));
    EXPECT_TRUE(exists("Required Files/old.gif"));
}

// The dialog only chooses: the General tab writes the choice into the document.
TEST_F(PictureDialogTest, AChoiceGivesTheFileNameAndThePath)
{
    const QString chosen =
        QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("Pictures/new.gif")));
    // The queued path, written with native separators, answers the file prompt and comes back
    // unchanged in the choice.
    prompts.files.enqueue(chosen);
    const auto choice = ExecutePictureDialog(*form);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->name, QStringLiteral("new.gif"));
    EXPECT_EQ(choice->path, chosen);
    // The choice is only returned; the form still names old.gif.
    EXPECT_EQ(form->imageName(), QStringLiteral("old.gif"));

    // The working copies of the named image in Applet Temp and Required Files are removed. The
    // picked file in Pictures stays.
    removeImageWorkingCopies(form->imageName());
    EXPECT_FALSE(exists("Applet Temp/old.gif"));
    EXPECT_FALSE(exists("Required Files/old.gif"));
    EXPECT_TRUE(exists("Pictures/new.gif"));
}

TEST_F(PictureDialogTest, WithoutImagePathStartsInButtonImages)
{
    // With no image path, the dialog opens in Button Images under the program folder.
    form->SetimagePath(QString());
    ExecutePictureDialog(*form);
    EXPECT_EQ(prompts.dialogFolders, QStringList({programFolder() + QStringLiteral("Button Images")}));
}

} // namespace
