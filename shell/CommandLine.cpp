/*
 * Runs the program from the command line when its first argument is an option. A fixed table pairs
 * each option with its usage, description, whether it needs the GUI application, and the function
 * that runs it. runCommandLine finds the entry, creates the QCoreApplication or QGuiApplication
 * that entry asks for, sets the program folder, and passes on the arguments that follow the
 * option. printUsage prints the same table for --help and for a bad call.
 */
#include "shell/CommandLine.h"

#include "shell/Commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "platform/AppGlobals.h"
#include "publish/WorkingFolders.h"

namespace {

int runHelp(const QStringList&)
{
    printUsage(false);
    return 0;
}

// The order of the table is the order of the help text; --help needs no GUI and exits with 0.
const TCommand Commands[] = {
    {"--help", "", "show this help and exit", false, runHelp},
    {"--html", "[PROJECT]", "print the HTML fragment of PROJECT (or of the start-up design)", true,
     runHtmlCommand},
    {"--render", "OUT.png [--state N] [--scale N] [PROJECT]",
     "write the applet area of PROJECT as a PNG, buttons in state N, at N (1-4) device pixels per pixel",
     true, runRenderCommand},
    {"--publish", "DIR [PROJECT]", "write the page, menu script, images and sounds of PROJECT into DIR", true,
     runPublishCommand},
    {"--find", "MASK [--text TEXT] [--case] FOLDER...", "print every file under FOLDER matching MASK", false,
     runFindCommand},
    {"--list-browsers", "", "print the desktop's web browsers as NAME<TAB>PROGRAM, the default first", false,
     runListBrowsersCommand},
    {"--import", "PAGE.html OUT.qmf [--menu N]", "write the menu of a web page (its N-th) as a project file",
     false, runImportCommand},
    {"--revive", "FOLDER [--dry-run]", "add the menu script after every menu in the pages under FOLDER",
     false, runReviveCommand},
};

} // namespace

const TCommand* findCommand(const QString& option)
{
    for (const TCommand& c : Commands)
        if (option == QLatin1String(c.option))
            return &c;
    return nullptr;
}

void printUsage(bool toStderr)
{
    FILE* out = toStderr ? stderr : stdout;
    std::fprintf(out, "Usage: quellmark [PROJECT]\n       quellmark OPTION [ARGUMENTS]\n\nOptions:\n");
    // The applet class file is published only where one is installed beside the program.
    const bool classFile = !programFolder().isEmpty() && QFileInfo::exists(classFileSource());
    for (const TCommand& c : Commands) {
        const QString head =
            QStringLiteral("%1 %2").arg(QLatin1String(c.option), QLatin1String(c.usage)).trimmed();
        QString description = QLatin1String(c.description);
        if (classFile)
            description.replace(QLatin1String("menu script"), QLatin1String("menu script, class file"));
        // The head is padded to 40 columns so that the descriptions line up.
        std::fprintf(out, "  %-40s %s\n", qPrintable(head), qPrintable(description));
    }
}

int runCommandLine(int argc, char** argv)
{
    // No arguments, or a first argument without "--", means the designer starts instead.
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0)
        return -1;
    const QString option = QString::fromLocal8Bit(argv[1]);
    const TCommand* command = findCommand(option);
    // An unknown option prints the usage on stderr and exits with 2.
    if (!command) {
        std::fprintf(stderr, "quellmark: unknown option %s\n", argv[1]);
        printUsage(true);
        return 2;
    }
    // Without a display, GUI commands use the offscreen platform; this must be set before
    // QGuiApplication is created, and a QT_QPA_PLATFORM already set is kept.
    if (command->needsGui && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The application object lives until the command has returned.
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quellmark"));
    setProgramFolder(QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());

    // mid(2) drops the program name and the option itself.
    QStringList args = app->arguments().mid(2);
    return command->run(args);
}
