#pragma once

class TBrowserWindow;
class TSettingsStore;
class QWidget;

// The browser window's values under Software/Kelvara/Quellmark/4/BrowserWindow: the names (a
// plain string list), the paths and the chosen browser (scrambled), each under a subkey named
// after its control.
namespace BrowserSettings {

void restore(TBrowserWindow& window, const TSettingsStore& store);
void save(const TBrowserWindow& window, TSettingsStore& store);

// Creates the browser window of the run (owned by `parent`), restores it and saves it whenever
// it is closed or hidden.
TBrowserWindow* install(QWidget* parent);

} // namespace BrowserSettings
