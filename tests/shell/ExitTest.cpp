#include "browsers/BrowserWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/ScriptedPrompts.h"
#include "shell/Application.h"
#include "shell/DocumentHost.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The windows a user may have open besides the main window when choosing File > Exit.
struct OpenWindows {
    const char* name;
    std::function<void(TmainWindow&)> open;
};

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << QString::fromLatin1(w->metaObject()->className());
    return names;
}

TEST(Exit, EndsTheProgramWithEveryWindowClosed)
{
    const OpenWindows cases[] = {
        {"the preview", [](TmainWindow&) {}},
        {"help, properties and browser windows",
         [](TmainWindow& main) {
             // The first-use hint opens the help window for every new user.
             showHelpTopic(HelpTopic::PreviewWindow);
             main.host().properties().show();
             main.browserAction->trigger();
         }},
    };
    for (const OpenWindows& c : cases) {
        TScriptedPrompts prompts;
        prompts.answers.enqueue(TPrompts::Answer::No); // the start-up design is modified
        TApplication app;
        app.startUp({});
        TmainWindow& main = app.mainWindow();
        QStringList openBeforeExit;
        // Once the program has shown its windows: open the others, then File > Exit.
        QTimer ready;
        QObject::connect(&ready, &QTimer::timeout, [&] {
            if (!main.host().preview().isVisible())
                return;
            ready.stop();
            c.open(main);
            openBeforeExit = visibleWindows();
            main.exitAction->trigger();
        });
        ready.start(10);
        // Only a program that does not end meets this.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(60000);
        const int status = app.run(false);
        EXPECT_EQ(status, 0) << c.name << ": the program did not end";
        EXPECT_GE(openBeforeExit.size(), 2) << c.name;
        EXPECT_EQ(visibleWindows(), QStringList())
            << c.name << ", open before: " << qPrintable(openBeforeExit.join(' '));
        EXPECT_EQ(prompts.messages.size(), 1) << qPrintable(prompts.messages.join('|'));
    }
}

} // namespace
