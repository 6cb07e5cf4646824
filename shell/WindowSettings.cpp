/*
 * Saves and restores per-window values through TSettingsStore, under a key made from a window name
 * and an optional subkey. Positions are stored as Left, Top and ScreenRes, and restoredPosition
 * turns them back into a point. The grid window's check box and spacings go through the store's
 * encrypted integer calls and reach the document once, in restoreGridValues. saveWhenHidden
 * attaches a filter that saves once per showing. installFirstUseStore gives TFirstUseHint a
 * cached, write-through view of the first-use flags.
 */
#include "shell/WindowSettings.h"

#include "document/Document.h"
#include "editor/FirstUseHint.h"
#include "editor/GridWindow.h"
#include "platform/SettingsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <memory>

namespace WindowSettings {

namespace {

QString key(const char* window, const char* subkey = nullptr)
{
    // Without a subkey, keyPath gets an empty string in its place.
    return TSettingsStore::keyPath(QLatin1String(window), subkey ? QLatin1String(subkey) : QString());
}

QSize screenSize(const QWidget& window)
{
    // Falls back from the window's screen to the primary screen, and to 1024x768 when there is no
    // screen at all.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

std::optional<TSavedPosition> readPosition(const TSettingsStore& store, const QString& k)
{
    const auto left = store.readInteger(k, QStringLiteral("Left"));
    const auto top = store.readInteger(k, QStringLiteral("Top"));
    // A position counts only when both coordinates were stored.
    if (!left || !top)
        return std::nullopt;
    // A missing ScreenRes becomes an empty string, which never matches screenRes(), since that
    // always contains an "x". Such a position is therefore only kept non-negative.
    return TSavedPosition{*left, *top, store.readString(k, QStringLiteral("ScreenRes")).value_or(QString())};
}

void writePosition(TSettingsStore& store, const QString& k, const QWidget& window)
{
    store.writeInteger(k, QStringLiteral("Left"), window.x());
    store.writeInteger(k, QStringLiteral("Top"), window.y());
    store.writeString(k, QStringLiteral("ScreenRes"), screenRes(screenSize(window)));
}

} // namespace

QString screenRes(QSize screen)
{
    return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

QPoint restoredPosition(const std::optional<TSavedPosition>& saved, QSize screen, QSize window)
{
    if (!saved)
        return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    int left = saved->left;
    int top = saved->top;
    // Saved on this screen size: keep at least a corner of the window reachable.
    if (saved->screenRes == screenRes(screen)) {
        // For example, saved (1010, 5) on 1024x768 becomes (1004, 5), leaving 20 pixels of the
        // window on the screen.
        left = qMin(left, screen.width() - 20);
        top = qMin(top, screen.height() - 20);
    }
    // Negative coordinates are raised to 0 whether or not the screen size matched.
    return QPoint(qMax(left, 0), qMax(top, 0));
}

void restoreGridPosition(TgridWindow& window, const TSettingsStore& store)
{
    window.adjustSize(); // centring needs the laid-out size
    window.move(restoredPosition(readPosition(store, key(GridWindowKey)), screenSize(window), window.size()));
}

void restoreGridValues(TDocument& document, const TSettingsStore& store)
{
    // The window's fields take 1 to 1000; a stored value outside comes back as the field shows it.
    const TTazuForm& form = document.form();
    // The form's current values are the defaults, so a key missing from the store leaves its field
    // unchanged.
    bool on = form.grid();
    int width = form.gridX();
    int height = form.gridY();
    if (const auto checked =
            store.readEncryptedInteger(key(GridWindowKey, "cAlignCheck"), QStringLiteral("Checked")))
        on = *checked != 0;
    if (const auto h = store.readEncryptedInteger(key(GridWindowKey, "eGridHeight"), QStringLiteral("Value")))
        height = std::clamp(*h, 1, 1000);
    if (const auto w = store.readEncryptedInteger(key(GridWindowKey, "eGridWidth"), QStringLiteral("Value")))
        width = std::clamp(*w, 1, 1000);
    document.setGrid(on, width, height);
}

void saveGridWindow(const TgridWindow& window, TSettingsStore& store)
{
    store.writeEncryptedInteger(key(GridWindowKey, "cAlignCheck"), QStringLiteral("Checked"),
                                window.gridOn() ? 1 : 0);
    store.writeEncryptedInteger(key(GridWindowKey, "eGridHeight"), QStringLiteral("Value"),
                                window.gridHeight());
    store.writeEncryptedInteger(key(GridWindowKey, "eGridWidth"), QStringLiteral("Value"),
                                window.gridWidth());
    // The position goes under the window's own key, while the three values go under subkeys.
    writePosition(store, key(GridWindowKey), window);
}

namespace {

// Saves when the watched window hides (closing hides it too), once per showing.
class TSaveOnHide : public QObject {
public:
    // The filter is parented to the window, so the window deletes it, and it watches the window's
    // events from construction on.
    TSaveOnHide(QWidget& window, std::function<void()> save) : QObject(&window), m_save(std::move(save))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Show clears the flag, so the next Hide saves again. A second Hide without a Show in
        // between, such as a close after a hide, saves nothing.
        if (event->type() == QEvent::Show)
            m_saved = false;
        else if (event->type() == QEvent::Hide && !m_saved) {
            m_saved = true;
            m_save();
        }
        // The base filter returns false, so the window still receives every event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_save;
    bool m_saved = false;
};

} // namespace

void saveWhenHidden(QWidget& window, std::function<void()> save)
{
    // No pointer is kept: the window, as parent, owns and deletes the filter.
    new TSaveOnHide(window, std::move(save));
}

void installFirstUseStore()
{
    // Read once: the preview asks on every mouse move. Written through at once, so that a topic
    // seen in a run that later crashes is still not shown again.
    auto flags = std::make_shared<QHash<QString, QString>>();
    {
        const TSettingsStore store;
        // A flag never stored reads as "false".
        for (const char* flag : {ShowedPreviewHint, ShowedStateHint})
            flags->insert(
                QLatin1String(flag),
                store.readString(key(MainWindowKey), QLatin1String(flag)).value_or(QStringLiteral("false")));
    }
    TFirstUseHint::setStore(
        [flags](const QString& flag) { return flags->value(flag, QStringLiteral("false")); },
        [flags](const QString& flag, const QString& value) {
            flags->insert(flag, value);
            // Each write opens a fresh store and writes the value at once, after updating the
            // cache.
            TSettingsStore store;
            store.writeString(key(MainWindowKey), flag, value);
        });
}

} // namespace WindowSettings
