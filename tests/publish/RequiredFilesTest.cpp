/*
 * Checks how the files a menu document names, a background image and per-panel images and sounds,
 * are cleared from the working folders and copied to a target folder. ClearWorkingCopies removes
 * the named copies from Applet Temp and Required Files, CopyRequiredFiles copies sources into a
 * target and returns the names it could not find, and soundSource picks the file a sound is read
 * from. workingFolder and workingCopyPath build the working paths, under the fixture's program
 * folder when it is writable. Several cases check that names with a folder part reach nothing
 * outside the chosen folder.
 */
#include "PublishFixture.h"

#include "document/NewApplet.h"
#include "publish/RequiredFiles.h"
#include "publish/WorkingFolders.h"

#include <QStandardPaths>

namespace {

class RequiredFiles : public PublishFixture {};

TEST_F(RequiredFiles, ClearRemovesOnlyTheCopiesTheDocumentNames)
{
    auto form = NewAppletDocument();
    form->SetimageName("back.gif");
    const int slot = form->CreateMenuItem();
    form->panel(1, slot)->SetimageName("a.gif");
    // Panel 2 has a sound and no image, and panel 3's name climbs out of the folder.
    form->panel(2, slot)->SetsoundName("over.au"); // a sound without an image
    form->panel(3, slot)->SetimageName("../outside.gif");
    for (const char* folder : {"Applet Temp", "Required Files"}) {
        QDir(program("")).mkpath(folder);
        // Each working folder gets the three names the document uses plus other.gif, which no
        // panel names and so must survive.
        for (const char* name : {"back.gif", "a.gif", "over.au", "other.gif"})
            writeTestFile(program(QString(folder) + "/" + name), "x");
    }
    // outside.gif is where ../outside.gif points from either working folder; its bytes must stay
    // as written.
    writeTestFile(program("outside.gif"), "keep");

    ClearWorkingCopies(*form);
    EXPECT_EQ(files(program("Applet Temp")), QStringList{"other.gif"});
    EXPECT_EQ(files(program("Required Files")), QStringList{"other.gif"});
    EXPECT_EQ(readTestFile(program("outside.gif")), "keep");
}

TEST_F(RequiredFiles, CopiesNeverReplaceAndMissingSourcesCopyNothing)
{
    auto form = NewAppletDocument();
    form->SetimageName("back.gif");
    form->SetimagePath(source("back.gif", "BACK"));
    const int slot = form->CreateMenuItem();
    form->panel(1, slot)->SetimageName("a.gif");
    form->panel(1, slot)->SetimagePath(source("a.gif", "NEW"));
    form->panel(2, slot)->SetimageName("gone.gif");
    // This path names a file never written, so gone.gif is the one name returned as missing.
    form->panel(2, slot)->SetimagePath(root.filePath("sources/gone.gif"));
    form->panel(3, slot)->SetimageName("../../escape.gif");
    form->panel(3, slot)->SetimagePath(source("escape.gif", "E"));
    const QString target = root.filePath("out") + "/";
    QDir().mkpath(target);
    // A stale a.gif in the target: the default mode leaves it, and only TCopyMode::Replace
    // overwrites it with the source bytes.
    writeTestFile(target + "a.gif", "OLD");

    const QStringList missing = CopyRequiredFiles(*form, target);
    EXPECT_EQ(readTestFile(target + "a.gif"), "OLD");
    EXPECT_EQ(readTestFile(target + "back.gif"), "BACK");
    // The target ends up holding only the two plain names, so the escaping name is not copied
    // inside it either.
    EXPECT_EQ(files(target), (QStringList{"a.gif", "back.gif"}));
    EXPECT_EQ(missing, QStringList{"gone.gif"});
    EXPECT_FALSE(QFile::exists(root.filePath("escape.gif")));

    CopyRequiredFiles(*form, target, TCopyMode::Replace);
    EXPECT_EQ(readTestFile(target + "a.gif"), "NEW");
}

TEST_F(RequiredFiles, CopyDoesNotWriteThroughALinkInTheTargetFolder)
{
    auto form = NewAppletDocument();
    const int slot = form->CreateMenuItem();
    form->panel(1, slot)->SetimageName("link.gif");
    form->panel(1, slot)->SetimagePath(source("link.gif", "IMAGE"));
    const QString target = root.filePath("out") + "/";
    QDir().mkpath(target);
    // QFile::link makes target/link.gif a symbolic link to a file that does not exist, so writing
    // through it would create elsewhere.gif.
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere.gif"), target + "link.gif"));
    CopyRequiredFiles(*form, target);
    // Whatever the copy does with the link, nothing may appear where the link points.
    EXPECT_FALSE(QFile::exists(root.filePath("elsewhere.gif")));
}

TEST_F(RequiredFiles, SoundSourceOrder)
{
    const QString projectFile = root.filePath("sources/design.qmf");
    const QString byPath = source("path.au", "P");
    const QString besideProject = source("click.au", "B");
    const QString cwdSound = root.filePath("cwd.au");
    writeTestFile(cwdSound, "C");
    const QString savedCwd = QDir::currentPath();
    // The current directory moves to root so that the bare name cwd.au resolves; it is set back at
    // the end.
    QDir::setCurrent(root.path());

    struct Case {
        QString soundPath, soundName, expected;
    };
    // Order traced by the cases: the stored path if that file exists, else the name as given if it
    // exists relative to the current directory, else the name beside the project file, else empty;
    // a blank name with no path gives empty.
    const Case cases[] = {
        {byPath, "click.au", byPath},
        {root.filePath("nowhere.au"), "cwd.au", "cwd.au"},
        {root.filePath("nowhere.au"), "click.au", besideProject},
        {root.filePath("nowhere.au"), "lost.au", ""},
        {"", " ", ""},
    };
    for (const Case& c : cases) {
        TTazuPanel p;
        p.SetsoundPath(c.soundPath);
        p.SetsoundName(c.soundName);
        EXPECT_EQ(soundSource(p, projectFile), c.expected) << qPrintable(c.soundName);
    }
    QDir::setCurrent(savedCwd);
}

TEST_F(RequiredFiles, ASoundFoundNowhereIsNotCopiedAndNoOtherTakesItsName)
{
    auto form = NewAppletDocument();
    form->fileName = root.filePath("sources/design.qmf");
    const int slot = form->CreateMenuItem();
    // lost.au sits in the sources folder under a name no panel uses, so the missing gone.au must
    // not be filled from it.
    source("lost.au", "IN SOURCES UNDER ANOTHER NAME");
    form->panel(1, slot)->SetsoundName("gone.au");
    form->panel(1, slot)->SetsoundPath(root.filePath("elsewhere/gone.au"));
    form->panel(2, slot)->SetsoundName("near.au");
    form->panel(2, slot)->SetsoundPath(root.filePath("elsewhere/near.au"));
    // near.au's stored path is missing, but a file of that name lies beside the project file, so
    // it is found there and copied.
    source("near.au", "NEAR");
    const QString target = root.filePath("out") + "/";
    QDir().mkpath(target);
    EXPECT_EQ(CopyRequiredFiles(*form, target), QStringList{"gone.au"});
    EXPECT_EQ(files(target), QStringList{"near.au"});
    EXPECT_EQ(readTestFile(target + "near.au"), "NEAR");
}

TEST_F(RequiredFiles, WorkingFoldersMoveToTheDataFolderWhenTheProgramFolderIsNotWritable)
{
    // With the program folder present, the working folder is inside it and ends with a slash.
    EXPECT_EQ(workingFolder(AppletTempFolder), program("Applet Temp/"));
    // Test mode makes writableLocation return a test location instead of the user's real data
    // folder.
    QStandardPaths::setTestModeEnabled(true);
    // A folder that does not exist cannot be written to, so the working folder moves under the
    // application data location; TearDown clears the program folder again.
    setProgramFolder(root.filePath("no/such/folder"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(workingFolder(RequiredFilesFolder), data + "/Required Files/");
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(RequiredFiles, WorkingCopyPathRefusesNamesWithAFolderPart)
{
    const QString folder = program("Applet Temp/");
    EXPECT_EQ(workingCopyPath(folder, "pic.gif"), folder + "pic.gif");
    EXPECT_EQ(workingCopyPath(folder, "my pic.gif"), folder + "my pic.gif");
    // Plain names, spaces included, are joined to the folder; empty, blank and dot names and any
    // name with a slash or backslash give an empty path.
    for (const char* name : {"", " ", ".", "..", "../x.gif", "a/b.gif", "/etc/passwd", "..\\x.gif"})
        EXPECT_EQ(workingCopyPath(folder, name), "") << name;
}

} // namespace
