#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TDocument;
class TSettingsStore;
class TgridWindow;

// The values that windows keep between runs, under Software/Kelvara/Quellmark/4/<window>.
namespace WindowSettings {

inline constexpr const char* MainWindowKey = "mainWindow";
inline constexpr const char* BrowserWindowKey = "BrowserWindow";
inline constexpr const char* GridWindowKey = "gridWindow";

// A saved window position ("Left", "Top" and the screen size "ScreenRes" at saving time).
struct TSavedPosition {
    int left = 0;
    int top = 0;
    QString screenRes; // "%dx%d"
};

// Where a window goes when it is created: the saved position (kept on screen when the screen
// size is the one it was saved on, never negative), or centred when nothing was saved.
QPoint restoredPosition(const std::optional<TSavedPosition>& saved, QSize screen, QSize window);
QString screenRes(QSize screen);

// The grid window: the check box and the two spacing fields (scrambled, each under a subkey
// named after its control) and the window's position. The grid is a preference of the preview:
// the stored values reach the document at start-up and stay for every design of the run.
void restoreGridValues(TDocument& document, const TSettingsStore& store);
void restoreGridPosition(TgridWindow& window, const TSettingsStore& store);
void saveGridWindow(const TgridWindow& window, TSettingsStore& store);

// The values of a window that is closed or hidden, once per showing.
void saveWhenHidden(QWidget& window, std::function<void()> save);

// The first-use flags "Showed Preview Hint" and "Showed State Hint" in the main window's key:
// read from and written to the store each time they are used, so they survive a crash.
void installFirstUseStore();

} // namespace WindowSettings
