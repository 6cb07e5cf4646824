// "Test in Browser" for the browser tests: a one-button design whose click plays a sound,
// tested with the browser program named on the command line through the loopback server. Prints
// the outcome as one JSON line and serves the page until its standard input closes.
//
// Usage: test_page_driver PROGRAM_FOLDER BROWSER SOUND_FILE
#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "publish/BrowserTest.h"
#include "publish/ScriptLine.h"
#include "publish/TestPageServer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: test_page_driver PROGRAM_FOLDER BROWSER SOUND_FILE\n");
        return 2;
    }
    setProgramFolder(args[0]);
    overrideAppendScriptLine(true);

    auto form = NewAppletDocument();
    form->CreateMenuItem();
    TTazuPanel* click = form->panel(3, 0);
    click->SetsoundName(QFileInfo(args[2]).fileName());
    click->SetsoundPath(args[2]);

    TTestPageServer server;
    const TBrowserTestResult result = TestInBrowser(*form, args[1], &server);
    const char* status[] = {"opened", "no browser", "failed", "not started"};
    const QJsonObject out{{QStringLiteral("status"), QLatin1String(status[int(result.status)])},
                          {QStringLiteral("message"), result.message},
                          {QStringLiteral("address"), result.address}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
