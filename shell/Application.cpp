#include "shell/Application.h"

#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "platform/SettingsStore.h"
#include "shell/AppIcon.h"
#include "shell/DesignerStyle.h"
#include "shell/DialogPrompts.h"
#include "shell/DocumentHost.h"
#include "shell/FileCommands.h"
#include "shell/MainWindow.h"
#include "shell/WindowSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

namespace {

// Runs `next` once, after the watched window's first paint: the main window appears before
// anything else is painted.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QObject* parent, std::function<void()> next) : QObject(parent), m_next(std::move(next))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_next) {
            QTimer::singleShot(0, qApp, std::move(m_next));
            m_next = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_next;
};

} // namespace

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    m_main.reset();
}

void TApplication::startUp(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("Quellmark"));
    // The desktop entry's name, so that task bars show its icon and group the windows under it.
    // No display name: the window titles already begin with the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quellmark"));
    QApplication::setWindowIcon(designerIcon());
    installSharedServices();
    m_main = std::make_unique<TmainWindow>();
    setProgramFolder(QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());

    // The main window's document starts as a fresh design (NewApplet).
    TDocument& document = m_main->document();
    // A file that could not be opened (already said) leaves the fresh design.
    if (arguments.isEmpty() || !m_main->fileCommands().openPath(arguments.join(QLatin1Char(' '))))
        document.replace(StartupDocument());
    // The grid is a preference of the preview, kept between runs.
    WindowSettings::restoreGridValues(document, TSettingsStore());
}

int TApplication::run(bool quitWhenShown)
{
    TmainWindow* main = m_main.get();
    // The tab pages fill the window, so the first paint to wait for is theirs.
    main->centralWidget()->installEventFilter(new TAfterFirstPaint(main, [main, quitWhenShown] {
        if (quitWhenShown) {
            // exit(), not quit(): quit() would close the windows and ask the save question.
            QCoreApplication::exit(0);
            return;
        }
        // The preview opens beside the main window, not over it.
        main->showPreview();
    }));
    main->show();
    return QApplication::exec();
}

int runDesigner(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Over the style chosen by now: the platform's, or the one named by -style or
    // QT_STYLE_OVERRIDE.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new TDesignerStyle(base));
    // The interface texts are short and Latin: shaping them (kerning, ligatures) was the largest
    // part of laying out the main window, for a barely visible change. Scripts that need shaping
    // still get it.
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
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
