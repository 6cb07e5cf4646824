/*
 * Exercises the main window's file commands (new, open, reopen, save, save as, templates, web
 * pages, paste, help and samples) by triggering its actions and checking the resulting document,
 * the files on disk and what the scripted prompts recorded. The fixture gives each test a
 * temporary folder that serves as both the program folder and the home of a private settings file,
 * copies the installed data files into it, installs a recording shell and builds one main window.
 * Each TScriptedPrompts is loaded beforehand with the answers, file names and list choices that
 * the commands will ask for, in the order they ask. The project helper saves a one-button design,
 * and WorkingCopies adds a background picture with a copy in the applet's working folder.
 */
#include "shell/FileCommands.h"

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "editor/PreviewWindow.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/RecentDocuments.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "publish/HtmlFragment.h"
#include "publish/WorkingFolders.h"
#include "render/RenderDocument.h"
#include "shell/Application.h"
#include "shell/ButtonCommands.h"
#include "shell/DialogFolders.h"
#include "shell/DocumentHost.h"
#include "shell/MainWindow.h"
#include "shell/ProjectCommands.h"
#include "tests/support/FragmentDesigns.h"
#include "tests/support/TestFiles.h"

#include "tests/shell/DesignerFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Answer = TPrompts::Answer;

// Stands in for the desktop shell: open only records the path and reports success, so a test can
// see which file the program handed to the desktop without anything being launched.
class RecordingShell : public TShell {
public:
    bool open(const QString& path) override
    {
        // Every call is kept in order, including repeats, so a test can compare the whole list.
        opened << path;
        return true;
    }
    // Running a program is accepted and ignored.
    bool run(const QString&, const QString&, const QString&) override { return true; }
    QStringList opened;
};

// A program folder with the installed templates and their pictures, a settings file of its own
// and one main window with the file commands.
class FileCommandsTest : public ::testing::Test {
protected:
    // The order matters: the old folder and settings are saved before anything is changed, and the
    // program folder, shell and shared services are in place before the main window is built,
    // which reads them.
    void SetUp() override
    {
        m_oldFolder = programFolder();
        m_oldSettings = qgetenv("QUELLMARK_SETTINGS");
        // Points the program's settings at a file inside the temporary folder, so remembered
        // folders and recent files neither come from nor reach the user's real settings.
        qputenv("QUELLMARK_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
        const QDir data(QStringLiteral(QM_SOURCE_DIR "/data"));
        // Only plain files are copied, so subfolders of the data folder are not available to the
        // tests; the results of the copies are not checked.
        for (const QString& name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), m_dir.filePath(name));
        setProgramFolder(m_dir.path());
        setShell(&m_shell);
        installSharedServices();
        m_main = std::make_unique<TmainWindow>();
        // Borrowed from the main window and valid only while m_main holds that window.
        m_commands = &m_main->fileCommands();
    }
    void TearDown() override
    {
        // The window goes first, while the shell and program folder it may still use are set, and
        // the globals are then put back in the reverse order of SetUp.
        m_main.reset();
        setShell(nullptr);
        // A test may have installed a help handler; it is cleared so that it does not outlive the
        // test's captured locals.
        setHelpHandler(nullptr);
        setProgramFolder(m_oldFolder);
        qputenv("QUELLMARK_SETTINGS", m_oldSettings);
    }

    // Fetched again on every call because commands such as New replace the form; tests compare its
    // address to tell whether it was replaced.
    const TTazuForm& form() const { return m_main->document().form(); }
    TDocument& doc() const { return m_main->document(); }
    // Only joins the name to the temporary folder; the file need not exist.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A project of one button saved at `name` by Save As.
    QString project(const QString& name)
    {
        // Collects the messages of these setup steps so that they do not count against the test's
        // own prompts.
        TScriptedPrompts quiet;
        // Marks the current design as unmodified so that New asks no save question, which would
        // otherwise need an answer.
        doc().setModified(false);
        m_main->newAppletAction->trigger();
        doc().createButton();
        // The Save As dialog gets the name exactly as given, extension included, so the returned
        // path is the file that was written.
        quiet.files.enqueue(path(name));
        m_main->saveAsAction->trigger();
        EXPECT_TRUE(quiet.messages.isEmpty()) << qPrintable(quiet.messages.join('|'));
        return path(name);
    }

    // The scope qualifier reaches the free helper of the same name; without it the call would
    // recurse into this member.
    QStringList reopenCaptions() const { return ::reopenCaptions(*m_main); }

    // Declared first, so it is destroyed last, after the main window and the shell it might still
    // touch.
    QTemporaryDir m_dir;
    RecordingShell m_shell;
    // Declared after m_shell, so the window is destroyed before the shell it was given.
    std::unique_ptr<TmainWindow> m_main;
    TFileCommands* m_commands = nullptr;
    QString m_oldFolder;
    QByteArray m_oldSettings;
};

TEST_F(FileCommandsTest, SaveAsksForANameOnlyWhenTheAppletHasNone)
{
    // Only the first save should show a dialog, because afterwards the applet has a name.
    TScriptedPrompts prompts;
    doc().createButton();
    prompts.files.enqueue(path(QStringLiteral("first")));
    m_main->saveAction->trigger();
    EXPECT_EQ(prompts.dialogs, QStringList{QString::fromLatin1(TFileCommands::SaveTitle)});
    ASSERT_EQ(prompts.dialogFolders.size(), 1);
    // The dialog must not start in the program folder, where the installed templates lie.
    EXPECT_NE(prompts.dialogFolders.constFirst(), programFolder());
    EXPECT_EQ(prompts.dialogFilters, QStringList{QString::fromLatin1(TFileCommands::SaveFilter)});
    // The default extension is added to a name typed without one.
    EXPECT_EQ(form().fileName, path(QStringLiteral("first.qmf")));
    EXPECT_TRUE(QFile::exists(form().fileName));
    EXPECT_FALSE(form().modified());

    // A second change then Save writes to the same file with no dialog: the count stays 1 and the
    // file now holds two buttons.
    doc().createButton();
    m_main->saveAction->trigger();
    EXPECT_EQ(prompts.dialogs.size(), 1);
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(readProjectFile(path(QStringLiteral("first.qmf"))).form->buttonCount(), 2);
}

TEST_F(FileCommandsTest, CancelledSaveAsChangesNothing)
{
    // No file name is queued, so the dialog returns none and nothing may be saved or renamed.
    TScriptedPrompts prompts;
    doc().createButton();
    m_main->saveAsAction->trigger();
    EXPECT_TRUE(form().fileName.isEmpty());
    EXPECT_TRUE(form().modified());
}

TEST_F(FileCommandsTest, ReopenListsEachPathOnceMostRecentFirst)
{
    // Saving a again must not list it twice; after b the order is b then a.
    const QString a = project(QStringLiteral("a.qmf"));
    m_main->saveAction->trigger();
    const QString b = project(QStringLiteral("b.qmf"));
    EXPECT_EQ(reopenCaptions(), (QStringList{QStringLiteral("&1 b.qmf"), QStringLiteral("&2 a.qmf")}));
    // The desktop's list of recent documents hears of both as well.
    QFile desktopList(recentDocumentsFile());
    ASSERT_TRUE(desktopList.open(QIODevice::ReadOnly));
    const QByteArray listed = desktopList.readAll();
    EXPECT_TRUE(listed.contains(QUrl::fromLocalFile(a).toEncoded()));
    EXPECT_TRUE(listed.contains(QUrl::fromLocalFile(b).toEncoded()));

    // A path whose file has been deleted drops out of the list.
    QFile::remove(b);
    EXPECT_EQ(reopenCaptions(), QStringList{QStringLiteral("&1 a.qmf")});

    // Choosing an entry opens it.
    TScriptedPrompts prompts;
    // The last design was saved and is unmodified, so New asks nothing and needs no queued answer.
    m_main->newAppletAction->trigger();
    m_main->reopenMenu->actions().first()->trigger();
    EXPECT_EQ(form().fileName, a);
    EXPECT_EQ(form().buttonCount(), 1);
}

// Ten saves p0 to p9: the list keeps nine, most recent first, so caption n names p(10 - n), from
// "&1 p9" down to "&9 p1", and p0 is gone.
TEST_F(FileCommandsTest, TenFilesGiveTheNineMostRecent)
{
    for (int i = 0; i < 10; ++i)
        project(QStringLiteral("p%1.qmf").arg(i));
    const QStringList captions = reopenCaptions();
    ASSERT_EQ(captions.size(), 9);
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(captions[n - 1], QStringLiteral("&%1 p%2.qmf").arg(n).arg(10 - n));
}

TEST_F(FileCommandsTest, OpenAsksToSaveThenLoadsTheChosenFile)
{
    const QString a = project(QStringLiteral("a.qmf"));
    TScriptedPrompts prompts;
    m_main->newAppletAction->trigger();
    // Two new buttons make the design modified, so Open first asks whether to save it.
    doc().createButton();
    doc().createButton();
    // No at the save question, then a as the file chosen in the dialog.
    prompts.answers.enqueue(Answer::No);
    prompts.files.enqueue(a);
    m_main->openAction->trigger();
    EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(SaveChangesQuestion)});
    EXPECT_EQ(prompts.dialogs, QStringList{QString::fromLatin1(TFileCommands::OpenTitle)});
    EXPECT_EQ(prompts.dialogFilters, QStringList{QString::fromLatin1(TFileCommands::OpenFilter)});
    EXPECT_EQ(form().fileName, a);
    EXPECT_EQ(form().buttonCount(), 1);
    EXPECT_FALSE(form().modified());

    // Cancel at the question opens nothing and shows no dialog.
    doc().createButton();
    // After a is open, one more button makes two; Cancel must leave those two and show no second
    // dialog.
    prompts.answers.enqueue(Answer::Cancel);
    m_main->openAction->trigger();
    EXPECT_EQ(prompts.dialogs.size(), 1);
    EXPECT_EQ(form().buttonCount(), 2);
}

TEST_F(FileCommandsTest, AFailedSaveAtTheQuestionKeepsTheDocument)
{
    TScriptedPrompts prompts;
    doc().createButton();
    // A folder that does not exist makes every save of this design fail.
    doc().setFileName(path(QStringLiteral("no such folder/a.qmf")));
    const TTazuForm* before = &form();
    prompts.answers.enqueue(Answer::Yes);
    m_main->newAppletAction->trigger();
    // Yes at the save question tries to save, the write fails, and New stops with the same form,
    // still modified.
    ASSERT_EQ(prompts.messages.size(), 2); // the question, then the write error
    EXPECT_TRUE(prompts.messages[1].contains(QStringLiteral("a.qmf")));
    EXPECT_EQ(&form(), before);
    EXPECT_TRUE(form().modified());

    // Closing the program does not lose it either.
    m_main->show();
    // Yes at the closing question also fails to save, so the window refuses to close and stays
    // visible.
    prompts.answers.enqueue(Answer::Yes);
    EXPECT_FALSE(m_main->close());
    EXPECT_TRUE(m_main->isVisible());

    // A cancelled save dialog goes on without saving.
    doc().setFileName(QString());
    prompts.answers.enqueue(Answer::Yes);
    m_main->newAppletAction->trigger();
    EXPECT_EQ(form().buttonCount(), 0);
}

TEST_F(FileCommandsTest, ATemplateLoadsUntitledAndSaveAsksForAName)
{
    TScriptedPrompts prompts;
    doc().createButton();
    prompts.answers.enqueue(Answer::No);
    // Index 3 of the Templates menu is the entry labelled "&Sidebar"; its file is "Toolbar
    // Four.qmf", as the reopen caption below shows.
    QAction* sidebar = m_main->templateActions[3];
    ASSERT_EQ(sidebar->text(), QStringLiteral("&Sidebar"));
    sidebar->trigger();
    EXPECT_EQ(form().buttonCount(), 6);
    // State 1 of the button in the first position is named Home in the template.
    EXPECT_EQ(form().panel(1, form().slotAt(0))->itemName(), QStringLiteral("Home"));
    EXPECT_TRUE(form().fileName.isEmpty());
    EXPECT_FALSE(form().modified());
    // Its sounds lie beside it, so publishing can find them without a project folder.
    EXPECT_EQ(form().panel(3, form().slotAt(0))->soundPath(), path(QStringLiteral("click.au")));
    // Opening it counts as opening a file.
    EXPECT_TRUE(reopenCaptions().contains(QStringLiteral("&1 Toolbar Four.qmf")));

    // The design is untitled, so Save asks for a name; no name is queued, so the installed
    // template is left as it was and still has content.
    m_main->saveAction->trigger();
    EXPECT_EQ(prompts.dialogs, QStringList{QString::fromLatin1(TFileCommands::SaveTitle)});
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Toolbar Four.qmf"))).size() > 0);
}

TEST_F(FileCommandsTest, AMissingTemplateLeavesTheDocumentAsItWas)
{
    // Toolbar One.qmf is the file behind the first template; with it removed, loading that
    // template must fail.
    QFile::remove(path(QStringLiteral("Toolbar One.qmf")));
    const QString a = project(QStringLiteral("a.qmf"));
    doc().createButton();
    TScriptedPrompts prompts;
    // No at the save question; the second message must then be the error that names the missing
    // file.
    prompts.answers.enqueue(Answer::No);
    m_main->templateActions[0]->trigger(); // "Flat Bar", tag 0
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].contains(QStringLiteral("Toolbar One.qmf")));
    EXPECT_EQ(form().fileName, a);
    EXPECT_TRUE(form().modified());
}

// A design with a background picture whose working copy exists, so tests can see when New or an
// opened page removes that copy.
class WorkingCopies : public FileCommandsTest {
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        doc().setApplet(TFormProperty::imageName, TPropertyValue::of(QStringLiteral("back.gif")));
        // The working folder path is used with the file name appended directly to it.
        copy = workingFolder(AppletTempFolder) + QStringLiteral("back.gif");
        // The working folder may not exist yet, so it is made before the empty copy is written;
        // the file closes when f goes out of scope.
        QDir().mkpath(workingFolder(AppletTempFolder));
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString copy;
};

TEST_F(WorkingCopies, CancelAtTheSaveQuestionKeepsDocumentAndCopies)
{
    TScriptedPrompts prompts;
    const TTazuForm* before = &form();
    // Cancel keeps the form, its background and the copy; the No that follows starts a new design
    // and removes the copy.
    prompts.answers.enqueue(Answer::Cancel);
    m_main->newAppletAction->trigger();
    EXPECT_EQ(&form(), before);
    EXPECT_EQ(form().imageName(), QStringLiteral("back.gif"));
    EXPECT_TRUE(QFile::exists(copy));

    prompts.answers.enqueue(Answer::No);
    m_main->newAppletAction->trigger();
    EXPECT_TRUE(form().imageName().isEmpty());
    EXPECT_EQ(form().buttonCount(), 0);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(WorkingCopies, NewOnAnUnmodifiedAppletAsksNothing)
{
    TScriptedPrompts prompts;
    // An unmodified design: New asks nothing, gives the default 130 by 110 empty applet, and
    // leaves the working copy in place.
    doc().setModified(false);
    m_main->newAppletAction->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(form().imageName().isEmpty());
    EXPECT_EQ(form().ClientWidth(), 130);
    EXPECT_EQ(form().ClientHeight(), 110);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(WorkingCopies, AWebPageOpenedInPlaceOfTheDesignTakesItsCopiesAway)
{
    TScriptedPrompts prompts;
    doc().setModified(false);
    // A page that cannot be opened leaves the design and its copies.
    prompts.files.enqueue(path(QStringLiteral("missing.html")));
    m_main->openWebPageAction->trigger();
    EXPECT_TRUE(QFile::exists(copy));
    const QString page = path(QStringLiteral("page.html"));
    // A real page made from the HTML of a two-button design, its lines joined with CRLF.
    writeTestFile(page, BuildHtml(*designWithButtons(2)).join(QStringLiteral("\r\n")).toUtf8());
    prompts.files.enqueue(page);
    m_main->openWebPageAction->trigger();
    EXPECT_EQ(form().buttonCount(), 2);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(FileCommandsTest, EveryTemplateLoadsAndRenders)
{
    TScriptedPrompts prompts;
    for (QAction* item : m_main->templateActions) {
        // Each template is loaded over an unmodified design, so no save question needs an answer.
        doc().setModified(false);
        item->trigger();
        // The action's data is the template number, which maps to the installed file name used in
        // failure messages.
        const QString file = TFileCommands::templateFile(item->data().toInt());
        EXPECT_TRUE(prompts.messages.isEmpty())
            << qPrintable(file) << ": " << qPrintable(prompts.messages.join('|'));
        EXPECT_GE(form().buttonCount(), 4) << qPrintable(file);
        EXPECT_FALSE(form().modified()) << qPrintable(file);
        // The background picture is tied to the installed file, where publishing finds it.
        if (!form().imageName().isEmpty()) {
            // The program folder path ends in a separator, so the image name is appended directly,
            // giving the installed picture.
            EXPECT_EQ(form().imagePath(), programFolder() + form().imageName()) << qPrintable(file);
        }
        // States 1 to 3 of every button are rendered and checked in turn.
        for (int state = 1; state <= 3; ++state) {
            const QImage picture = RenderDocument(doc().paintTarget(), state);
            // ASSERT ends the whole test on the first template whose picture is not the applet's
            // client size.
            ASSERT_EQ(picture.size(), QSize(form().ClientWidth(), form().ClientHeight())) << qPrintable(file);
            // A designed picture: background, buttons and text make many colours.
            QSet<QRgb> colours;
            // Every second pixel in both directions, about a quarter of them, is enough to count
            // more than 20 distinct colours in a designed picture.
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2)
                    colours.insert(picture.pixel(x, y));
            EXPECT_GT(colours.size(), 20) << qPrintable(file) << " state " << state;
            // Every picture the template names was found.
            for (int position = 0; position < form().buttonCount(); ++position) {
                const TTazuPanel* panel = form().panel(state, form().slotAt(position));
                // Names that are blank or only spaces mean no picture, so only real names must
                // have loaded one.
                if (!panel->imageName().trimmed().isEmpty()) {
                    EXPECT_FALSE(panel->picture.isNull())
                        << qPrintable(file) << ": " << qPrintable(panel->imageName());
                }
            }
        }
    }
}

TEST_F(FileCommandsTest, HelpAndSamplesOpenTheInstalledPages)
{
    QList<int> topics;
    // Records each help topic asked for instead of showing help; TearDown clears it before topics
    // goes out of scope.
    setHelpHandler([&topics](int topic) { topics << topic; });
    m_main->helpAction->trigger();
    m_main->samplesAction->trigger();
    // Help asks for topic 0 only once; Samples does not go through help but through the shell,
    // opening Samples.html in the program folder.
    EXPECT_EQ(topics, QList<int>{0});
    EXPECT_EQ(m_shell.opened, QStringList{programFolder() + QStringLiteral("Samples.html")});
}

// Where the open and save dialogs start without a current file or a remembered folder.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location is used only if it is an existing folder; otherwise the home folder
    // is used.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Every way to the save dialog, for the overwrite question.
struct SavePath {
    const char* name;
    // Yes for the routes whose save question comes before the dialog, empty for those that go
    // straight to it.
    QList<Answer> before; // answers to questions asked before the dialog
    std::function<void(TmainWindow&)> run;
};

TEST_F(FileCommandsTest, ANameTypedWithoutItsExtensionIsAskedAboutBeforeItIsReplaced)
{
    const SavePath paths[] = {
        {"Save Applet As", {}, [](TmainWindow& m) { m.saveAsAction->trigger(); }},
        {"Save Applet on an untitled design", {}, [](TmainWindow& m) { m.saveAction->trigger(); }},
        {"Yes at the save question of New Applet",
         {Answer::Yes},
         [](TmainWindow& m) { m.newAppletAction->trigger(); }},
        {"Yes at the save question on closing", {Answer::Yes}, [](TmainWindow& m) { m.close(); }},
    };
    // An existing file that a name typed without an extension would replace once ".qmf" is added.
    const QString precious = path(QStringLiteral("precious.qmf"));
    for (const SavePath& way : paths) {
        // Rewritten on every route because the Yes step at the end of each one replaces it.
        writeTestFile(precious, "precious bytes");
        QFile::remove(path(QStringLiteral("other.qmf")));
        TScriptedPrompts prompts;
        // Shown on each step because the closing route hides the window, and close needs a visible
        // window to close.
        m_main->show();
        doc().replace(NewAppletDocument());
        // A fresh design with one button, modified, so routes through New or close first ask
        // whether to save.
        doc().createButton();
        // No at the question: the dialog asks for another name.
        prompts.answers << way.before << Answer::No;
        prompts.files << path(QStringLiteral("precious")) << path(QStringLiteral("other"));
        way.run(*m_main);
        EXPECT_TRUE(prompts.messages.contains(overwriteQuestion(precious)))
            << way.name << ": " << qPrintable(prompts.messages.join('|'));
        EXPECT_EQ(readTestFile(precious), "precious bytes") << way.name;
        EXPECT_TRUE(readProjectFile(path(QStringLiteral("other.qmf"))).form) << way.name;

        // Yes replaces it.
        m_main->show();
        doc().replace(NewAppletDocument());
        doc().createButton();
        // This time Yes at the overwrite question, so the one-button design is written over
        // precious.qmf.
        prompts.answers << way.before << Answer::Yes;
        prompts.files << path(QStringLiteral("precious"));
        way.run(*m_main);
        const TProjectReadResult replaced = readProjectFile(precious);
        ASSERT_TRUE(replaced.form) << way.name;
        EXPECT_EQ(replaced.form->buttonCount(), 1) << way.name;
    }
}

TEST_F(FileCommandsTest, AnInstalledTemplateOpensUntitledHoweverItIsOpened)
{
    const QString toolbar = path(QStringLiteral("Toolbar Four.qmf"));
    const QByteArray installed = readTestFile(toolbar);
    struct Way {
        const char* name;
        std::function<void(TmainWindow&, TScriptedPrompts&)> open;
    };
    // The order matters: Reopen comes last and expects the template at the top of the list, where
    // the two earlier ways have put it.
    const Way ways[] = {
        {"Templates menu",
         [](TmainWindow& m, TScriptedPrompts&) {
             // Looks for the menu entry by its file rather than its position.
             for (QAction* item : m.templateActions)
                 if (TFileCommands::templateFile(item->data().toInt()) == QLatin1String("Toolbar Four.qmf"))
                     item->trigger();
         }},
        {"Open",
         [&](TmainWindow& m, TScriptedPrompts& p) {
             // Captures the template path by reference; the prompts object is the one created for
             // this way.
             p.files << toolbar;
             m.openAction->trigger();
         }},
        {"Reopen",
         [&](TmainWindow& m, TScriptedPrompts&) {
             const QStringList captions = reopenCaptions();
             const qsizetype entry = captions.indexOf(QStringLiteral("&1 Toolbar Four.qmf"));
             // An ASSERT here returns only from this lambda, so the loop goes on to the checks
             // below.
             ASSERT_EQ(entry, 0) << qPrintable(captions.join('|'));
             m.reopenMenu->actions().at(entry)->trigger();
         }},
    };
    for (const Way& way : ways) {
        TScriptedPrompts prompts;
        doc().replace(NewAppletDocument());
        // Unmodified, so none of the ways asks a save question.
        doc().setModified(false);
        way.open(*m_main, prompts);
        EXPECT_EQ(form().buttonCount(), 6) << way.name;
        EXPECT_TRUE(form().fileName.isEmpty()) << way.name << ": " << qPrintable(form().fileName);
        EXPECT_FALSE(form().modified()) << way.name;
        // Its files are tied to the installed ones, where publishing finds them.
        EXPECT_EQ(form().panel(3, form().slotAt(0))->soundPath(), path(QStringLiteral("click.au")))
            << way.name;
        // Untitled, so Save shows the dialog once; no name is queued, so it is cancelled and the
        // installed bytes must stay unchanged.
        m_main->saveAction->trigger();
        EXPECT_EQ(prompts.dialogs.count(QString::fromLatin1(TFileCommands::SaveTitle)), 1) << way.name;
        EXPECT_EQ(readTestFile(toolbar), installed) << way.name;
    }

    // Another file in the program folder is the user's and saves in place.
    const QString mine = project(QStringLiteral("mine.qmf"));
    TScriptedPrompts prompts;
    doc().setModified(false);
    prompts.files << mine;
    m_main->openAction->trigger();
    ASSERT_EQ(form().fileName, mine);
    doc().createButton();
    m_main->saveAction->trigger();
    EXPECT_EQ(prompts.dialogs.count(QString::fromLatin1(TFileCommands::SaveTitle)), 0);
    EXPECT_EQ(readProjectFile(mine).form->buttonCount(), 2);
}

TEST_F(FileCommandsTest, TheOpenAndSaveDialogsStartWhereTheUserCanWrite)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("work"));
    QDir(m_dir.path()).mkpath(QStringLiteral("other"));
    const QString work = path(QStringLiteral("work"));
    const QString other = path(QStringLiteral("other"));
    TScriptedPrompts prompts;
    // Open and Save As are both triggered with no file queued, so each dialog is cancelled and
    // only its start folder is recorded.
    auto startFolders = [&] {
        prompts.dialogFolders.clear();
        m_main->openAction->trigger();
        m_main->saveAsAction->trigger();
        return prompts.dialogFolders;
    };
    const QStringList documents{documentsFolder(), documentsFolder()};

    // A first run: neither a file nor a folder used yet, and never the program folder.
    doc().setModified(false);
    // Nothing has been saved or opened yet, so both dialogs start in the documents folder (or
    // home).
    EXPECT_EQ(startFolders(), documents);
    // The folder of the current file.
    const QString design = path(QStringLiteral("other/design.qmf"));
    prompts.files << design;
    m_main->saveAsAction->trigger();
    ASSERT_EQ(form().fileName, design);
    EXPECT_EQ(startFolders(), (QStringList{other, other}));
    // An untitled design: the last folder used, also in a later run.
    prompts.files << path(QStringLiteral("work/a.qmf"));
    // Saves to work, then New gives an untitled design with no file folder, leaving the last used
    // folder.
    m_main->saveAsAction->trigger();
    m_main->newAppletAction->trigger();
    EXPECT_EQ(startFolders(), (QStringList{work, work}));
    // A new main window stands for a later run; the folder must come back from the settings file.
    m_main.reset();
    m_main = std::make_unique<TmainWindow>();
    EXPECT_EQ(startFolders(), (QStringList{work, work}));
    // A folder that is gone is not used.
    QDir(work).removeRecursively();
    EXPECT_EQ(startFolders(), documents);
    // Nor is the program folder, where a template chosen by Open lies.
    prompts.files << path(QStringLiteral("other/design2.qmf"));
    m_main->saveAsAction->trigger();
    m_main->newAppletAction->trigger();
    EXPECT_EQ(startFolders(), (QStringList{other, other}));
    // Opening a template from the program folder must not make that folder the remembered one, so
    // it stays other.
    prompts.files << path(QStringLiteral("Toolbar One.qmf"));
    m_main->openAction->trigger();
    ASSERT_GE(form().buttonCount(), 4);
    EXPECT_EQ(startFolders(), (QStringList{other, other}));

    // The picture, sound and link dialogs keep their folders where those exist, and fall back
    // the same way.
    QDir(m_dir.path()).mkpath(QStringLiteral("Button Images"));
    // Work was removed, so a start folder inside it falls back to the last used folder, other.
    EXPECT_EQ(dialogStartFolder(work), other);
    EXPECT_EQ(dialogStartFolder(path(QStringLiteral("Button Images"))),
              path(QStringLiteral("Button Images")));
    EXPECT_EQ(dialogStartFolder(path(QStringLiteral("other/design.qmf"))),
              path(QStringLiteral("other/design.qmf")));
    // A missing folder falls back to other, and once other is gone too, to the documents folder.
    EXPECT_EQ(dialogStartFolder(path(QStringLiteral("gone/Button Images"))), other);
    EXPECT_EQ(dialogStartFolder(QString()), other);
    QDir(other).removeRecursively();
    EXPECT_EQ(dialogStartFolder(QString()), documentsFolder());
}

TEST_F(FileCommandsTest, ReopenKeepsWholePathsAndTellsEqualNamesApart)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("one"));
    QDir(m_dir.path()).mkpath(QStringLiteral("two"));
    const QString one = project(QStringLiteral("one/a.qmf"));
    const QString two = project(QStringLiteral("two/a.qmf"));
    const QString b = project(QStringLiteral("b.qmf"));
    TScriptedPrompts prompts;

    // A path relative to the folder the program was started in, as a command line gives it.
    const QString started = QDir::currentPath();
    // openProject resolves relative names against the current folder; it is put back straight
    // after the two opens.
    QDir::setCurrent(path(QStringLiteral("one")));
    doc().setModified(false);
    m_commands->openProject(QStringLiteral("a.qmf"));
    const QString fileName = form().fileName;
    doc().setModified(false);
    // The "." and ".." parts must be resolved, so the stored name is the plain path two/a.qmf.
    m_commands->openProject(QStringLiteral("../two/./a.qmf"));
    QDir::setCurrent(started);
    EXPECT_EQ(fileName, one);
    EXPECT_EQ(form().fileName, two);
    doc().setModified(false);
    m_commands->openProject(b);
    // Whole absolute paths, most recent first: b, then two, then one.
    EXPECT_EQ(m_main->fileCommands().recentPaths(), (QStringList{b, two, one}));

    const QStringList captions = reopenCaptions();
    // Both a.qmf entries add their folder in native separators in parentheses, while b.qmf is
    // unique and shows its name alone.
    EXPECT_EQ(
        captions,
        (QStringList{
            QStringLiteral("&1 b.qmf"),
            QStringLiteral("&2 a.qmf (%1)").arg(QDir::toNativeSeparators(path(QStringLiteral("two")))),
            QStringLiteral("&3 a.qmf (%1)").arg(QDir::toNativeSeparators(path(QStringLiteral("one"))))}));
}

TEST_F(FileCommandsTest, ADesignWithUnreadablePicturesOpensWithOneMessageNamingThem)
{
    const QString a = project(QStringLiteral("a.qmf"));
    {
        // The setup save's messages go to this object, in a scope of its own.
        TScriptedPrompts quiet;
        doc().setButton(form().slotAt(0), 1, TPanelProperty::imageName,
                        TPropertyValue::of(QStringLiteral("x.jpg")));
        doc().setButton(form().slotAt(0), 2, TPanelProperty::imageName,
                        TPropertyValue::of(QStringLiteral("y.gif")));
        m_main->saveAction->trigger();
    }
    // Both files exist but neither is a readable picture: one is not a JPEG, the other holds only
    // a GIF header.
    writeTestFile(path(QStringLiteral("x.jpg")), "not a jpeg");
    writeTestFile(path(QStringLiteral("y.gif")), "GIF89a");
    TScriptedPrompts prompts;
    // The design was just saved and is unmodified, so New asks nothing.
    m_main->newAppletAction->trigger();
    prompts.files << a;
    m_main->openAction->trigger();
    EXPECT_EQ(form().fileName, a);
    EXPECT_EQ(form().panel(1, form().slotAt(0))->imageName(), QStringLiteral("x.jpg"));
    // Both unreadable pictures must be named, by full path, in a single message.
    ASSERT_EQ(prompts.messages.size(), 1) << qPrintable(prompts.messages.join('|'));
    EXPECT_TRUE(prompts.messages[0].contains(path(QStringLiteral("x.jpg"))));
    EXPECT_TRUE(prompts.messages[0].contains(path(QStringLiteral("y.gif"))));
}

TEST_F(FileCommandsTest, AWebPageOpensAsANewUntitledDesign)
{
    {
        TScriptedPrompts quiet;
        // The Sidebar template gives a design with sounds, whose HTML becomes the page below.
        m_main->templateActions[3]->trigger();
    }
    const QString fragment = BuildHtml(form()).join(QStringLiteral("\r\n"));
    // Beside the template's sounds, so that every file the menu names is found.
    const QString page = path(QStringLiteral("page.html"));
    writeTestFile(page, ("<html><body>\n" + fragment + "\n</body></html>\n").toUtf8());

    TScriptedPrompts prompts;
    doc().createButton();
    // New buttons made the design modified: No at the question, then the page in the dialog.
    prompts.answers.enqueue(Answer::No);
    prompts.files.enqueue(page);
    m_main->openWebPageAction->trigger();
    EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(SaveChangesQuestion)});
    EXPECT_EQ(prompts.dialogs, QStringList{QString::fromLatin1(TFileCommands::OpenWebPageTitle)});
    EXPECT_EQ(prompts.dialogFilters, QStringList{QStringLiteral("Web pages (*.html *.htm)")});
    // Reading the page back must give exactly the same HTML.
    EXPECT_EQ(BuildHtml(form()).join(QStringLiteral("\r\n")), fragment);
    EXPECT_TRUE(form().fileName.isEmpty());
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(form().panel(3, form().slotAt(0))->soundPath(), path(QStringLiteral("click.au")));
    ASSERT_FALSE(reopenCaptions().isEmpty());
    EXPECT_EQ(reopenCaptions().constFirst(), QStringLiteral("&1 page.html"));

    // Reopen reads the page again, after the save question.
    prompts.messages.clear();
    doc().createButton();
    prompts.answers.enqueue(Answer::No);
    // Reopen goes through the same save question as Open, then reads the page again.
    m_commands->reopenRecentFile(page);
    EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(SaveChangesQuestion)});
    EXPECT_EQ(BuildHtml(form()).join(QStringLiteral("\r\n")), fragment);

    // Saving never writes into the page: it asks for a name.
    m_main->saveAction->trigger();
    EXPECT_EQ(prompts.dialogs.constLast(), QString::fromLatin1(TFileCommands::SaveTitle));
    EXPECT_EQ(readTestFile(page), ("<html><body>\n" + fragment + "\n</body></html>\n").toUtf8());

    // So does the command line.
    TApplication started;
    // The page given on the command line loads the same design, still untitled.
    started.startUp({page});
    EXPECT_EQ(BuildHtml(started.mainWindow().document().form()).join(QStringLiteral("\r\n")), fragment);
    EXPECT_TRUE(started.mainWindow().document().fileName().isEmpty());

    // One that cannot be opened leaves the fresh design, once it has said why.
    TApplication cancelled;
    cancelled.startUp({path(QStringLiteral("no such page.html"))});
    // A missing page leaves the start-up design, and the last recorded message names the page.
    EXPECT_EQ(BuildHtml(cancelled.mainWindow().document().form()), BuildHtml(*StartupDocument()));
    EXPECT_TRUE(prompts.messages.constLast().contains(QStringLiteral("no such page.html")));
}

TEST_F(FileCommandsTest, APageOfSeveralMenusAsksWhichOne)
{
    const QString page = path(QStringLiteral("menus.htm"));
    // Three menus 120, 240 and 360 wide; only the first names a background picture, which does not
    // exist.
    writeTestFile(page, ("<p>\n" + menuElement(120, QStringLiteral("gone.gif")) + menuElement(240, " ") +
                         menuElement(360, " "))
                            .toUtf8());
    TScriptedPrompts prompts;
    const TTazuForm* before = &form();
    prompts.files.enqueue(page);
    // No choice is queued, so the list is cancelled and the form must not be replaced.
    m_main->openWebPageAction->trigger(); // the list is cancelled
    EXPECT_EQ(&form(), before);
    ASSERT_EQ(prompts.itemLists.size(), 1);
    // The question first, then one line per menu giving width, height 20 and button count.
    EXPECT_EQ(prompts.itemLists[0],
              (QStringList{QStringLiteral("The page holds 3 menus. Which one do you want to open?"),
                           QStringLiteral("Menu 1: 120 x 20, 0 buttons"),
                           QStringLiteral("Menu 2: 240 x 20, 0 buttons"),
                           QStringLiteral("Menu 3: 360 x 20, 0 buttons")}));
    EXPECT_TRUE(prompts.messages.isEmpty());

    struct Case {
        int choice;
        int width;
        bool missingMessage;
    };
    // Choices are zero-based: 2 opens the 360-wide menu with no message, 0 opens the 120-wide one
    // and one message about its missing picture.
    for (const Case& c : {Case{2, 360, false}, Case{0, 120, true}}) {
        prompts.messages.clear();
        prompts.files.enqueue(page);
        prompts.choices.enqueue(c.choice);
        m_main->openWebPageAction->trigger();
        EXPECT_EQ(form().ClientWidth(), c.width);
        if (c.missingMessage) {
            // The design opens; one message names the picture that was not found.
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("gone.gif")))
                << qPrintable(prompts.messages[0]);
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.join('|'));
        }
    }
}

// The pictures the page names are found beside it and shown, as a project file's are; one that
// cannot be read is named in the one message and leaves its state without a picture.
TEST_F(FileCommandsTest, AWebPageOpensWithThePicturesItNames)
{
    // State 1 gets a readable picture, state 2 one that is only a GIF header, and the applet a
    // readable background.
    const int slot = doc().createButton();
    doc().setButton(slot, 1, TPanelProperty::imageName, TPropertyValue::of(QStringLiteral("pic.gif")));
    doc().setButton(slot, 2, TPanelProperty::imageName, TPropertyValue::of(QStringLiteral("broken.gif")));
    doc().setApplet(TFormProperty::imageName, TPropertyValue::of(QStringLiteral("back.gif")));
    const QString page = path(QStringLiteral("pictures.html"));
    writeTestFile(
        page,
        ("<html><body>\n" + BuildHtml(form()).join(QStringLiteral("\r\n")) + "\n</body></html>\n").toUtf8());
    writeTestFile(path(QStringLiteral("pic.gif")), TinyGif);
    writeTestFile(path(QStringLiteral("back.gif")), TinyGif);
    writeTestFile(path(QStringLiteral("broken.gif")), QByteArray("GIF89a"));

    TScriptedPrompts prompts;
    prompts.answers.enqueue(Answer::No);
    prompts.files.enqueue(page);
    m_main->openWebPageAction->trigger();
    // The save question first, since createButton modified the design, then one message naming the
    // unreadable picture by full path.
    ASSERT_EQ(prompts.messages.size(), 2) << qPrintable(prompts.messages.join('|'));
    EXPECT_TRUE(prompts.messages[1].contains(path(QStringLiteral("broken.gif"))))
        << qPrintable(prompts.messages[1]);
    const int opened = form().slotAt(0);
    EXPECT_FALSE(form().picture.isNull());
    EXPECT_FALSE(form().panel(1, opened)->picture.isNull());
    EXPECT_TRUE(form().panel(2, opened)->picture.isNull());
    // The failed state keeps its picture name even though it has no picture.
    EXPECT_EQ(form().panel(2, opened)->imageName(), QStringLiteral("broken.gif"));
    EXPECT_FALSE(form().modified());
}

TEST_F(FileCommandsTest, APageWithoutAMenuLeavesTheDocumentAsItWas)
{
    const QString page = path(QStringLiteral("plain.html"));
    // The only menu element is inside an HTML comment, so the page holds no menu.
    writeTestFile(page, "<!-- " + menuElement(10, " ").toUtf8() + " --><p>No menu here</p>");
    TScriptedPrompts prompts;
    doc().createButton();
    const TTazuForm* before = &form();
    prompts.answers.enqueue(Answer::No);
    prompts.files.enqueue(page);
    m_main->openWebPageAction->trigger();
    // The second message names the page; the form is the same, still modified, and the page is not
    // added to the reopen list.
    ASSERT_EQ(prompts.messages.size(), 2); // the question, then why nothing opened
    EXPECT_TRUE(prompts.messages[1].contains(QStringLiteral("plain.html")))
        << qPrintable(prompts.messages[1]);
    EXPECT_EQ(&form(), before);
    EXPECT_TRUE(form().modified());
    EXPECT_FALSE(reopenCaptions().contains(QStringLiteral("&1 plain.html")));
}

TEST_F(FileCommandsTest, PastedTextThatHoldsAMenuOpensItAfterTheSaveQuestion)
{
    TScriptedPrompts prompts;
    doc().createButton();
    const TTazuForm* before = &form();
    // Text without a menu pastes nothing and asks nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("<p>just words</p>"));
    m_main->pasteAction->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(&form(), before);

    QGuiApplication::clipboard()->setText("<div>" + menuElement(240, " ") + "</div>");
    // Cancel at the question keeps the form; the No that follows pastes the 240-wide empty design
    // as untitled and unmodified.
    prompts.answers.enqueue(Answer::Cancel);
    m_main->pasteAction->trigger();
    EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(SaveChangesQuestion)});
    EXPECT_EQ(&form(), before);

    prompts.answers.enqueue(Answer::No);
    m_main->pasteAction->trigger();
    EXPECT_EQ(form().ClientWidth(), 240);
    EXPECT_EQ(form().buttonCount(), 0);
    EXPECT_TRUE(form().fileName.isEmpty());
    EXPECT_FALSE(form().modified());

    // Text has no folder: the pictures it names are looked up in the program's folders, and the
    // one message names those that are nowhere.
    for (const auto& [image, found] :
         {std::pair{QStringLiteral("cart20.gif"), true}, std::pair{QStringLiteral("nowhere.gif"), false}}) {
        prompts.messages.clear();
        // After the previous paste the design is unmodified, so no answer needs to be queued.
        QGuiApplication::clipboard()->setText(menuElement(120, image));
        m_main->pasteAction->trigger();
        EXPECT_EQ(form().ClientWidth(), 120);
        EXPECT_EQ(form().imageName(), image);
        if (found) {
            // Canonical paths are compared so that different spellings of the same file still
            // match.
            EXPECT_EQ(QFileInfo(form().imagePath()).canonicalFilePath(),
                      QFileInfo(path(image)).canonicalFilePath());
        } else {
            ASSERT_FALSE(prompts.messages.isEmpty());
            EXPECT_TRUE(prompts.messages.constLast().contains(image))
                << qPrintable(prompts.messages.join('|'));
        }
    }
}

} // namespace
