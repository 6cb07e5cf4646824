#pragma once

#include "document/Property.h"
#include "document/TazuPanel.h"
#include "platform/Color.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

// The applet: the one open design with its buttons. A plain object; the preview window shows
// and edits it, the renderer paints it into `paintCache`.
class TTazuForm {
    // Setters of visible properties mark the document changed and the cached picture stale.
#define QM_CHANGED (m_modified = true, m_modif = true)
#define QM_STALE m_modif = true
#define QM_STORE (void)0
    QM_PROPERTY(TColor, bkColor, QM_CHANGED)
    QM_PROPERTY(TColor, borderColor, QM_CHANGED)
    QM_PROPERTY(TColor, fadeColor, QM_CHANGED)
    QM_PROPERTY(qint16, borderWidth, QM_CHANGED)
    QM_PROPERTY(qint16, bdrStyle, QM_CHANGED)
    QM_PROPERTY(bool, raised, QM_CHANGED)
    QM_PROPERTY(qint32, borderShading, QM_CHANGED)
    QM_PROPERTY(bool, fade, QM_CHANGED)
    QM_STRING_PROPERTY(imageName, QM_CHANGED)
    QM_PROPERTY(quint8, imageStyle, QM_CHANGED)
    QM_PROPERTY(qint16, imageX, QM_CHANGED)
    QM_PROPERTY(qint16, imageY, QM_CHANGED)
    QM_PROPERTY(bool, modified, QM_STORE)
    QM_STRING_PROPERTY(imagePath, QM_STALE)
    QM_STRING_PROPERTY(altHTML, QM_STORE)
    QM_STRING_PROPERTY(loadText, QM_STORE)
    QM_PROPERTY(TColor, loadBkColor, QM_STORE)
    QM_PROPERTY(TColor, loadFontColor, QM_STORE)
    QM_PROPERTY(quint8, numMenus, QM_STORE)
    QM_PROPERTY(bool, grid, QM_STORE)
    QM_PROPERTY(qint32, gridY, QM_STORE)
    QM_PROPERTY(qint32, gridX, QM_STORE)
    QM_PROPERTY(bool, modif, QM_STORE)
#undef QM_CHANGED
#undef QM_STALE
#undef QM_STORE

public:
    static constexpr int SlotCount = 100;
    static constexpr int MaxButtons = 99;
    static constexpr int MenuGroupCount = 50;

    TTazuForm();
    ~TTazuForm();
    TTazuForm(const TTazuForm&) = delete;
    TTazuForm& operator=(const TTazuForm&) = delete;

    void SetDefaults();

    int ClientWidth() const
    {
        return m_clientWidth;
    }
    int ClientHeight() const
    {
        return m_clientHeight;
    }
    void SetClientSize(int width, int height);

    QString fileName;
    int buttonCount() const
    {
        return int(buttonOrder.size());
    }

    // State object of the button in `slot` for state 1..3, or nullptr when the slot is empty.
    TTazuPanel* panel(int state, int slot) const;
    bool slotUsed(int slot) const
    {
        return panel(1, slot) != nullptr;
    }
    // The slot of the button at `position` in the button order.
    int slotAt(int position) const
    {
        return buttonOrder.at(position).toInt();
    }

    // Slot numbers in decimal: the button order, and the selection in the order of selection.
    QStringList buttonOrder;
    QStringList selectionList;
    // Menu list and menu groups: nothing fills them, deleting a button keeps them consistent.
    QStringList menuList;
    std::array<QStringList, MenuGroupCount> menuGroups;

    // The states that property edits reach; the lowest flagged one is shown.
    std::array<bool, 3> editStates{true, false, false};
    int shownState() const;
    // Sets the edit states and shows the state object of the lowest flagged state of every button.
    void setEditStates(const std::array<bool, 3>& states);
    void showEditState();

    // Creates one button in the lowest free slot below the lowest button and returns its slot,
    // or -1 when the limit is reached (the limit message is shown when `enforceLimit`).
    int CreateMenuItem(bool enforceLimit = true);
    // Removes a button from the model: slot freed, order, selection and menu lists updated,
    // item links to it reset.
    void DeleteItem(int slot);

    // Called while a new button is created (with updatingControls raised) so that the button
    // list can append its row.
    std::function<void(int slot)> onItemCreated;

    // The decoded background image (null when there is none) and the paint cache.
    QImage picture;
    QImage paintCache;

private:
    int m_clientWidth = 300;
    int m_clientHeight = 200;
    std::array<std::array<std::unique_ptr<TTazuPanel>, SlotCount>, 3> m_states;
};

inline constexpr const char* MaxButtonsMessage =
    "Sorry, you have reached the maximum number of buttons allowed.";
