#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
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
// named after its control) and the window's position. Restoring sets the controls, which
// pushes the values into the document through their change handlers.
void restoreGridWindow(TgridWindow& window, const TSettingsStore& store);
// The controls only, for a grid window that is never shown: no layout or placement.
void restoreGridValues(TgridWindow& window, const TSettingsStore& store);
void saveGridWindow(const TgridWindow& window, TSettingsStore& store);

// The values of a window that is closed or hidden, once per showing.
void saveWhenHidden(QWidget& window, std::function<void()> save);

// The first-use flags "Showed Preview Hint" and "Showed State Hint" in the main window's key:
// read from and written to the store each time they are used, so they survive a crash.
void installFirstUseStore();

} // namespace WindowSettings
