#pragma once

class TBrowserWindow;
class TSettingsStore;
class TmainWindow;

// The browser window's values under Software/Kelvara/Quellmark/4/BrowserWindow: the names (a
// plain string list), the paths and the chosen browser (scrambled), each under a subkey named
// after its control.
namespace BrowserSettings {

void restore(TBrowserWindow& window, const TSettingsStore& store);
void save(const TBrowserWindow& window, TSettingsStore& store);

// Creates the browser window of the run (owned by `main`), restores it, saves it whenever it is
// closed or hidden, and lets "&Browser" and "&Test in Browser" use it; the test page is served
// over loopback until the main window goes.
TBrowserWindow* install(TmainWindow& main);

} // namespace BrowserSettings
