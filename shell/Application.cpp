#include "shell/Application.h"

#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/AppGlobals.h"
#include "platform/SettingsStore.h"
#include "shell/ButtonCommands.h"
#include "shell/DialogPrompts.h"
#include "shell/DocumentHost.h"
#include "shell/FileCommands.h"
#include "shell/MainWindow.h"
#include "shell/WindowSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

namespace {

// Ends the program once the watched window has been painted.
class TQuitWhenPainted : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    m_main.reset();
}

std::function<void(TmainWindow&, const QString&)>& TApplication::loadProject()
{
    static std::function<void(TmainWindow&, const QString&)> load;
    return load;
}

void TApplication::startUp(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("Quellmark"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quellmark"));
    m_main = std::make_unique<TmainWindow>();
    setProgramFolder(QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
    installFileCommands(*m_main);

    TDocumentHost& host = m_main->host();
    host.NewApplet();
    if (!arguments.isEmpty()) {
        if (loadProject())
            loadProject()(*m_main, arguments.join(QLatin1Char(' ')));
    } else {
        for (int i = 0; i < 4; ++i)
            m_main->commands().newButtonButtonClick();
        host.preview().SetClientSize(105, 130);
    }
    // The grid window brings its stored settings to the document once, unseen.
    TgridWindow grid(host.preview(), m_main.get());
    WindowSettings::restoreGridWindow(grid, TSettingsStore());
    grid.updateGridWindow();
}

int TApplication::run(bool quitWhenShown)
{
    if (quitWhenShown)
        m_main->installEventFilter(new TQuitWhenPainted(m_main.get()));
    m_main->show();
    TPreviewWindow& preview = m_main->host().preview();
    if (const QScreen* screen = preview.screen())
        preview.move(screen->availableGeometry().center() - preview.rect().center());
    preview.show();
    return QApplication::exec();
}

int runDesigner(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool quitWhenShown = arguments.removeAll(QStringLiteral("--quit-when-shown")) > 0;
    TApplication application;
    auto prompts = std::make_unique<TDialogPrompts>();
    setPrompts(prompts.get());
    application.startUp(arguments);
    const int status = application.run(quitWhenShown);
    setPrompts(nullptr);
    return status;
}
