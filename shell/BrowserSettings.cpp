/*
 * Keeps the browser window's name list, path list and chosen browser in the settings store.
 * restore reads them, save writes all three, and install wires both around a new window. Paths and
 * choice go through the store's encrypted calls, names through the plain ones.
 */
#include "shell/BrowserSettings.h"

#include "browsers/BrowserWindow.h"
#include "platform/Help.h"
#include "platform/SettingsStore.h"
#include "shell/WindowSettings.h"

namespace BrowserSettings {

namespace {

QString key(const char* subkey)
{
    // Every value lives under the browser window's key plus its own subkey.
    return TSettingsStore::keyPath(QLatin1String(WindowSettings::BrowserWindowKey), QLatin1String(subkey));
}

} // namespace

void restore(TBrowserWindow& window, const TSettingsStore& store)
{
    const auto names = store.readStringList(key("BrowserNames"), QStringLiteral("Items"));
    const auto paths = store.readEncryptedStringList(key("BrowserPaths"), QStringLiteral("Items"));
    // The lists belong together index for index: one without the other restores neither.
    if (names && paths)
        window.setBrowserLists(*names, *paths);
    // A missing choice leaves the window's current choice; a stored one is mapped back through
    // storedChoice.
    if (const auto choice = store.readEncryptedString(key("browser"), QStringLiteral("Caption")))
        window.setBrowserChoice(TBrowserWindow::storedChoice(*choice));
}

void save(const TBrowserWindow& window, TSettingsStore& store)
{
    // Each value is written every time, empty lists included.
    store.writeStringList(key("BrowserNames"), QStringLiteral("Items"), window.browserNames());
    store.writeEncryptedStringList(key("BrowserPaths"), QStringLiteral("Items"), window.browserPaths());
    store.writeEncryptedString(key("browser"), QStringLiteral("Caption"), window.browserChoice());
}

TBrowserWindow* install(QWidget* parent)
{
    auto* window = new TBrowserWindow(parent);
    // A fresh store object is used for the restore, and another for each save.
    restore(*window, TSettingsStore());
    WindowSettings::saveWhenHidden(*window, [window] {
        TSettingsStore store;
        save(*window, store);
    });
    // Help requests from the window are passed on to the program's help by topic number.
    QObject::connect(window, &TBrowserWindow::helpRequested, window, [](int topic) { showHelpTopic(topic); });
    return window;
}

} // namespace BrowserSettings
