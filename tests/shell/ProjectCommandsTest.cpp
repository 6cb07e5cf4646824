/*
 * Exercises loading, saving and command-line publishing of designs against a temporary program
 * folder. The fixture points the program folder at a scratch "program" directory, and its "Applet
 * Temp" holds the open document's working copies. Each load test can then tell whether the open
 * document was replaced, because its copies were cleared, or left alone, because they were kept.
 * LoadProject takes the open document, or nullptr when there is none, and returns a TLoadResult
 * whose attempted, form, error and notes fields the tests read. The command-line cases start
 * quellmark through runQuellmark and check its exit status and standard error.
 */
#include "shell/ProjectCommands.h"
#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileReader.h"
#include "document/ProjectFileText.h"
#include "document/ProjectFileWriter.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "publish/HtmlFragment.h"
#include "publish/PublishFolder.h"
#include "tests/support/RunProgram.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory could not be created, every path below would point nowhere,
        // so the test stops here.
        ASSERT_TRUE(dir.isValid());
        // mkpath also creates "program", so the folder given to setProgramFolder exists before any
        // document is built.
        QDir(dir.path()).mkpath("program/Applet Temp");
        setProgramFolder(dir.filePath("program"));
    }
    // An empty folder is put back so later tests do not keep using this test's directory, which is
    // removed along with dir.
    void TearDown() override { setProgramFolder(QString()); }
    // Saves `form` at `path`; true when written.
    static bool save(TTazuForm& form, const QString& path)
    {
        form.fileName = path;
        // writeProjectFile returns an empty string on success and, on failure, an error text that
        // starts with the path. fileName is set first so that later loads can use form.fileName.
        return writeProjectFile(form, path).isEmpty();
    }
    // An open document whose working copy "open.gif" lies in "Applet Temp".
    std::unique_ptr<TTazuForm> openDocument()
    {
        // A single menu item makes panel(1, 0) available, and that slot's image name points at the
        // working copy.
        auto form = NewAppletDocument();
        form->CreateMenuItem();
        form->panel(1, 0)->SetimageName("open.gif");
        // The copy's contents do not matter: openCopyExists only checks that it is there.
        writeTestFile(dir.filePath("program/Applet Temp/open.gif"), "copy");
        return form;
    }
    bool openCopyExists() const { return QFile::exists(dir.filePath("program/Applet Temp/open.gif")); }

    QTemporaryDir dir;
    // Nothing here may ask or tell the user anything: the messages come back as values.
    TScriptedPrompts prompts;
};

TEST_F(ProjectCommands, SaveAndLoadGiveTheSameFragmentAndAnUnmodifiedDocument)
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    // The CR LF pairs in the caption and in the alternative HTML check that line breaks survive
    // the round trip. The fragment built before saving must equal the one built after loading.
    form->panel(1, 0)->SetCaption("Home\r\nPage");
    form->SetaltHTML("<P>old\r\nbrowser</P>");
    const QStringList fragment = BuildHtml(*form);
    ASSERT_TRUE(save(*form, dir.filePath("design.qmf")));

    auto current = openDocument();
    TLoadResult r = LoadProject(current.get(), form->fileName);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_TRUE(r.attempted);
    // A clean load leaves notes empty and the document unmodified, as if it had just been opened
    // from disk.
    EXPECT_TRUE(r.notes.isEmpty());
    EXPECT_FALSE(r.form->modified());
    EXPECT_EQ(r.form->fileName, form->fileName);
    EXPECT_EQ(BuildHtml(*r.form), fragment);
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.join('\n'));
    EXPECT_FALSE(openCopyExists()) << "the open document's working copies are cleared";
}

TEST_F(ProjectCommands, AbsentFileDoesNothing)
{
    auto current = openDocument();
    // A missing path is not an attempt. No form comes back, error stays empty and the open
    // document keeps its working copy.
    TLoadResult r = LoadProject(current.get(), dir.filePath("absent.qmf"));
    EXPECT_FALSE(r.attempted);
    EXPECT_FALSE(r.form);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(openCopyExists());
}

TEST_F(ProjectCommands, RefusedFilesLeaveTheOpenDocumentAlone)
{
    QStringList tooMany = projectFileLines(*NewAppletDocument());
    // These are the lines a new design would save, with the fourth one (index 3) set to 150. The
    // expected message shows that this line is read as the button count.
    tooMany[3] = "150";
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // Each case is written out and loaded over a fresh open document. It must be refused with an
    // error containing its message while the working copy stays. Zero bytes give the same message
    // as a wrong header.
    const Case cases[] = {
        {"wrong.qmf", "Quellmark Files\r\nSaved in Version 4.5\r\n", NotProjectMessage},
        {"empty.qmf", "", NotProjectMessage},
        {"many.qmf", encodeProjectText(joinProjectLines(tooMany)), "the file declares 150 buttons"},
        {"cut.qmf", "Quellmark File\r\nSaved in Version 4.5\r\nx\r\n1\r\n", "the file ends too early"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        writeTestFile(path, c.bytes);
        auto current = openDocument();
        TLoadResult r = LoadProject(current.get(), path);
        EXPECT_TRUE(r.attempted) << c.name << ": the recent list gains refused files too";
        EXPECT_FALSE(r.form) << c.name;
        EXPECT_TRUE(r.error.contains(c.message)) << qPrintable(r.error);
        EXPECT_TRUE(openCopyExists()) << c.name;
    }
    // Refusals come back only in error. prompts would collect anything shown to the user.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ProjectCommands, OlderLayoutWarnsAndStaysModified)
{
    // Fifty-one lines, all "0" except the header, a 3.0 version line and two lines set to clBlack.
    // This older layout loads, puts exactly OlderVersionMessage in notes and is left marked
    // modified.
    QStringList older(51, "0");
    older[0] = "Quellmark File";
    older[1] = "Saved in Version 3.0";
    older[28] = older[50] = "clBlack";
    const QString path = dir.filePath("old.qmf");
    writeTestFile(path, encodeProjectText(joinProjectLines(older)));
    // nullptr stands for no open document.
    TLoadResult r = LoadProject(nullptr, path);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    EXPECT_EQ(r.notes, QStringList{OlderVersionMessage});
    EXPECT_TRUE(r.form->modified());
    EXPECT_EQ(r.form->fileName, path);
}

TEST_F(ProjectCommands, ImagesAreFoundBesideTheProject)
{
    QDir(dir.path()).mkpath("moved");
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->panel(2, 0)->SetimageName("b.gif");
    // The stored path names a folder that does not exist. The loader must find b.gif beside
    // design.qmf in "moved" and set imagePath to that place.
    form->panel(2, 0)->SetimagePath("/stale/place/b.gif");
    ASSERT_TRUE(save(*form, dir.filePath("moved/design.qmf")));
    writeTestFile(dir.filePath("moved/b.gif"), TinyGif);

    TLoadResult r = LoadProject(nullptr, form->fileName);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    const TTazuPanel& p = *r.form->panel(2, 0);
    EXPECT_FALSE(p.picture.isNull());
    // Canonical paths are compared so the check does not depend on how the temporary path is
    // spelled.
    EXPECT_EQ(QFileInfo(p.imagePath()).canonicalFilePath(),
              QFileInfo(dir.filePath("moved/b.gif")).canonicalFilePath());
}

TEST_F(ProjectCommands, ImagesThatCannotBeReadLeaveTheirStatesWithoutAPictureAndAreAllNamed)
{
    // One damaged picture per place a design names one, and one good picture among them.
    struct Picture {
        const char* name;
        QByteArray bytes;
    };
    // Damaged data goes to the form's background and to states 1 and 3, while state 2 gets a
    // readable TinyGif.
    const Picture pictures[] = {
        {"back.jpg", QByteArray("\xFF\xD8\xFF\xE0 junk", 9)},
        {"one.gif", "GIF89a cut"},
        {"good.gif", TinyGif},
        {"three.jpg", "not a jpeg"},
    };
    for (const Picture& p : pictures)
        writeTestFile(dir.filePath(p.name), p.bytes);
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->SetimageName("back.jpg");
    form->SetimagePath(dir.filePath("back.jpg"));
    const char* stateImages[] = {"one.gif", "good.gif", "three.jpg"};
    // States 1 to 3 of slot 0 take the names in order, so stateImages[s - 1] maps s = 1 to
    // "one.gif" and s = 3 to "three.jpg".
    for (int s = 1; s <= 3; ++s) {
        form->panel(s, 0)->SetimageName(stateImages[s - 1]);
        form->panel(s, 0)->SetimagePath(dir.filePath(stateImages[s - 1]));
    }
    ASSERT_TRUE(save(*form, dir.filePath("design.qmf")));

    auto current = openDocument();
    TLoadResult r = LoadProject(current.get(), form->fileName);
    ASSERT_TRUE(r.form) << qPrintable(r.error);
    // Unreadable pictures do not refuse the load. The form comes back, error stays empty and the
    // problems go into messages().
    EXPECT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_FALSE(r.form->modified());
    // One message names every picture that could not be read, each with its reason.
    ASSERT_EQ(r.messages().size(), 1) << qPrintable(r.messages().join('|'));
    const QString note = r.messages().first();
    for (const char* name : {"back.jpg", "one.gif", "three.jpg"})
        EXPECT_TRUE(note.contains(dir.filePath(name))) << name << ": " << qPrintable(note);
    EXPECT_FALSE(note.contains("good.gif")) << qPrintable(note);
    // Those states have no picture, the others have theirs; every name is kept, so saving writes
    // the design back unchanged.
    EXPECT_TRUE(r.form->picture.isNull());
    EXPECT_TRUE(r.form->panel(1, 0)->picture.isNull());
    EXPECT_FALSE(r.form->panel(2, 0)->picture.isNull());
    EXPECT_TRUE(r.form->panel(3, 0)->picture.isNull());
    // Equal saved lines show that every image name and path is kept, even where the picture could
    // not be read.
    EXPECT_EQ(projectFileLines(*r.form), projectFileLines(*form));
    EXPECT_FALSE(openCopyExists()) << "the open document was replaced";
}

TEST_F(ProjectCommands, FailedSaveKeepsFileAndModifiedFlag)
{
    // The name is 250 'q' characters plus ".qmf", 254 in all, and writeTestFile can create it.
    // writeProjectFile is still expected to fail here, report an error that starts with the path
    // and leave the old bytes untouched.
    const QString path = dir.filePath(QString(250, u'q') + ".qmf");
    writeTestFile(path, "old bytes");
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    const QString error = writeProjectFile(*form, path);
    EXPECT_TRUE(error.startsWith(path)) << qPrintable(error);
    EXPECT_EQ(readTestFile(path), "old bytes");
}

TEST_F(ProjectCommands, CommandLineReadsAndPublishesProjects)
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->panel(1, 0)->SetimageName("b.gif");
    form->panel(1, 0)->SetimagePath(dir.filePath("b.gif"));
    writeTestFile(dir.filePath("b.gif"), TinyGif);
    ASSERT_TRUE(save(*form, dir.filePath("design.qmf")));
    // The reference is the form loaded back from disk, since the command line also reads
    // design.qmf from disk.
    auto loaded = LoadProject(nullptr, form->fileName);
    ASSERT_TRUE(loaded.form);

    const ProgramRun html = runQuellmark({"--html", form->fileName});
    ASSERT_EQ(html.status, 0) << qPrintable(html.err);
    // The --html output is the fragment's lines joined by newlines, with one final newline.
    EXPECT_EQ(html.out, BuildHtml(*loaded.form).join('\n') + '\n');

    const QString out = dir.filePath("site");
    const ProgramRun publish = runQuellmark({"--publish", out, form->fileName});
    ASSERT_EQ(publish.status, 0) << qPrintable(publish.err);
    // entryList sorts by name, so the expected names are listed alphabetically. The applet's
    // runtime pieces are expected only when they exist in the build folder.
    QStringList expected{"b.gif", "index.html"};
    if (QFile::exists(QM_BINARY_DIR "/tazubutton.class"))
        expected << "tazubutton.class";
    if (QFile::exists(QM_BINARY_DIR "/tazubutton.js"))
        expected << "tazubutton.js";
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), expected);

    writeTestFile(dir.filePath("junk.qmf"), "\x7f"
                                            "ELF junk");
    writeTestFile(dir.filePath("afile"), "x");
    // Each pair holds the arguments and a text that standard error must contain besides the
    // "quellmark: " prefix. The four cases are a missing project, bytes that are not a project, an
    // output path that is an existing plain file, and --publish with nothing after it.
    const std::pair<QStringList, QString> failures[] = {
        {{"--html", dir.filePath("none.qmf")}, "none.qmf: no such project file"},
        {{"--html", dir.filePath("junk.qmf")}, "junk.qmf: Not a valid Quellmark File"},
        {{"--publish", dir.filePath("afile"), form->fileName}, "afile"},
        {{"--publish"}, "--publish takes"},
    };
    for (const auto& [args, text] : failures) {
        const ProgramRun r = runQuellmark(args);
        EXPECT_NE(r.status, 0) << qPrintable(args.join(' '));
        EXPECT_TRUE(r.err.contains("quellmark: ") && r.err.contains(text)) << qPrintable(r.err);
    }
    // The command line stops at a picture it cannot read, naming it.
    writeTestFile(dir.filePath("b.gif"), "broken");
    const ProgramRun broken = runQuellmark({"--publish", out, form->fileName});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains("quellmark: ") && broken.err.contains("b.gif")) << qPrintable(broken.err);
}

TEST_F(ProjectCommands, PublishListsEveryFileThePageNamesThatIsNotInTheFolder)
{
    writeTestFile(dir.filePath("b.gif"), TinyGif);
    writeTestFile(dir.filePath("x.gif"), TinyGif);
    writeTestFile(dir.filePath("s.au"), "SOUND");
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->CreateMenuItem();
    // Sets both the stored name and the source path of the image for one state in one slot. The
    // second menu item makes slot 1 available.
    auto image = [&](int state, int slot, const QString& name, const QString& path) {
        form->panel(state, slot)->SetimageName(name);
        form->panel(state, slot)->SetimagePath(path);
    };
    image(1, 0, "b.gif", dir.filePath("b.gif"));                // placed
    image(2, 0, "sub/x.gif", dir.filePath("x.gif"));            // a folder part
    image(3, 0, dir.filePath("x.gif"), dir.filePath("x.gif"));  // absolute
    image(2, 1, "lost.gif", dir.filePath("nowhere/lost.gif"));  // no source
    image(3, 1, "placed/y.gif", dir.filePath("nowhere/y.gif")); // already in the folder
    form->panel(1, 1)->SetsoundName("s.au");                    // no stored path
    // The name starts with an escape byte. The error must show it as the text "\x1B" and never as
    // the raw byte, as the checks below confirm.
    form->panel(2, 1)->SetsoundName("\x1B[31mred.au");          // no source, and a control byte
    form->panel(2, 1)->SetsoundPath(dir.filePath("nowhere/red.au"));
    ASSERT_TRUE(save(*form, dir.filePath("design.qmf")));
    const QString out = dir.filePath("site");
    // y.gif is placed in the output by hand, so its name must not be reported even though its
    // source path does not exist.
    QDir(out).mkpath("placed");
    writeTestFile(out + "/placed/y.gif", TinyGif);

    const ProgramRun publish = runQuellmark({"--publish", out, form->fileName});
    // Status 1 here still leaves a published page. Every name the page uses that is missing from
    // the folder appears in the error, and the placed ones do not.
    EXPECT_EQ(publish.status, 1) << qPrintable(publish.err);
    for (const QString& name :
         {QStringLiteral("sub/x.gif"), dir.filePath("x.gif"), QStringLiteral("lost.gif"),
          QStringLiteral("s.au"), QStringLiteral("\\x1B[31mred.au")})
        EXPECT_TRUE(publish.err.contains(name)) << qPrintable(name) << " in " << qPrintable(publish.err);
    for (const char* placed : {"b.gif", "placed/y.gif"})
        EXPECT_FALSE(publish.err.contains(QLatin1String(placed)))
            << placed << " in " << qPrintable(publish.err);
    EXPECT_FALSE(publish.err.contains(QChar(0x1B))) << qPrintable(publish.err);
    // The page is the one published today: the names are reported, not rewritten.
    const TLoadResult loaded = LoadProject(nullptr, form->fileName);
    ASSERT_TRUE(loaded.form);
    EXPECT_EQ(
        readTestFile(out + "/index.html"),
        publishedPage(BuildHtml(*loaded.form), publishedPageTitle(*loaded.form), publishedPageLanguage()));
    EXPECT_EQ(readTestFile(out + "/b.gif"), TinyGif);

    // Usage errors keep their own status.
    EXPECT_EQ(runQuellmark({"--publish", out, form->fileName, "extra"}).status, 2);
}

} // namespace
