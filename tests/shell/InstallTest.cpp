/*
 * Installs the build with cmake --install into a temporary prefix and checks what lands there.
 * bin/quellmark must be a symlink into a program folder named quellmark that holds templates,
 * samples, help, images and sounds. The desktop entry, icon, MIME package and the prefix's
 * refreshed MIME cache must exist, with the project type's glob and first-line magic rules. The
 * program started through the link must then open one template and render another to an image. The
 * run helper starts each child with an optional environment and a 60-second limit; the test is
 * skipped when cmake or the built program is missing.
 */
#include "document/ProjectFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs `program` with `arguments`; the exit code, or -1 when it did not finish.
int run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {})
{
    QProcess process;
    // An empty environment leaves the child with the one QProcess gives by default.
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        // A child still running after 60 seconds is killed so it does not outlive the test, and
        // the timeout is reported as -1.
        process.kill();
        return -1;
    }
    // A crash also gives -1, so only a normal exit with code 0 passes the checks that expect 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(InstallTest, PrefixHoldsAProgramFolderThatStartsFromTheLink)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty() || !QFileInfo::exists(QStringLiteral(QM_BINARY_DIR "/quellmark")))
        GTEST_SKIP() << "needs cmake and a built program";
    QTemporaryDir prefix;
    ASSERT_EQ(run(cmake, {QStringLiteral("--install"), QStringLiteral(QM_BINARY_DIR),
                          QStringLiteral("--prefix"), prefix.path()}),
              0);

    const QDir root(prefix.path());
    const QFileInfo link(root.filePath(QStringLiteral("bin/quellmark")));
    ASSERT_TRUE(link.isSymLink());
    // canonicalFilePath follows the symlink, so the folder is where the real executable lives, not
    // bin.
    const QDir folder(QFileInfo(link.canonicalFilePath()).absolutePath());
    EXPECT_EQ(folder.dirName(), QStringLiteral("quellmark"));
    for (const char* name : {"Toolbar One.qmf", "Toolbar Eight.qmf", "Samples.html", "help/index.html",
                             "Button Images/home20.gif", "Sounds/click.au", "pill_blue.gif"})
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QLatin1String(name)))) << name;
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/applications/quellmark.desktop"))));
    EXPECT_TRUE(
        QFileInfo::exists(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/quellmark.svg"))));

    // The design file type: the desktop entry opens it, the MIME package names its extension and
    // first line, and the install refreshed the prefix's MIME cache with them.
    QFile entry(root.filePath(QStringLiteral("share/applications/quellmark.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("MimeType=application/x-quellmark;")));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/mime/packages/quellmark.xml"))));
    QFile globs(root.filePath(QStringLiteral("share/mime/globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly))
        << "no MIME cache: update-mime-database (shared-mime-info) missing?";
    // globs2 lines read weight:type:pattern; the check matches from the type to the line end so
    // any weight passes.
    EXPECT_TRUE(globs.readAll().contains("application/x-quellmark:*.qmf\n"));
    QFile magic(root.filePath(QStringLiteral("share/mime/magic")));
    ASSERT_TRUE(magic.open(QIODevice::ReadOnly));
    const QByteArray rules = magic.readAll();
    // Both layouts' first lines, with and without a byte-order mark before them.
    EXPECT_TRUE(rules.contains("application/x-quellmark"));
    // Each rule line in the shared-mime-info magic file is an offset, '=', a two-byte big-endian
    // length and the bytes to match. A zero high byte plus char(length) therefore fits only first
    // lines shorter than 256 bytes. Offset 3 covers a UTF-8 byte-order mark, which is 3 bytes
    // long.
    for (const char* firstLine : {ProjectFileFirstLine, ProjectFileSecondFirstLine})
        for (const char* offset : {"\n>0=", "\n>3="})
            EXPECT_TRUE(
                rules.contains(QByteArray(offset) + QByteArray(1, 0) + char(qstrlen(firstLine)) + firstLine))
                << offset + 1 << firstLine;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the installed program start without a display, and the settings
    // file is placed inside the temporary prefix.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUELLMARK_SETTINGS"), prefix.filePath(QStringLiteral("settings.ini")));
    // The designer starts from the link, with a template of the installed folder.
    EXPECT_EQ(run(link.filePath(),
                  {QStringLiteral("--quit-when-shown"), folder.filePath(QStringLiteral("Toolbar Six.qmf"))},
                  env),
              0);
    // A template's pictures are found beside it.
    const QString picture = prefix.filePath(QStringLiteral("five.png"));
    EXPECT_EQ(run(link.filePath(),
                  {QStringLiteral("--render"), picture, folder.filePath(QStringLiteral("Toolbar Five.qmf"))},
                  env),
              0);
    // The render must have written a file that QImage can load.
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace
