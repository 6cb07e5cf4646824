#pragma once

#include "document/Codes.h"
#include "document/Property.h"
#include "document/TazuPanel.h"
#include "platform/Color.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

// Every design property of the applet, as for a button state (see QM_PANEL_PROPERTIES): QM_STALE
// marks the cached background stale, QM_STORE only stores.
#define QM_FORM_PROPERTIES(X)                                                                                \
    X(Color, TColor, bkColor, QM_STALE, 0x000000)                                                            \
    X(Color, TColor, borderColor, QM_STALE, 0xC0C0C0)                                                        \
    X(Color, TColor, fadeColor, QM_STALE, 0x400000)                                                          \
    X(Integer, qint16, borderWidth, QM_STALE, 4)                                                             \
    X(Integer, qint16, bdrStyle, QM_STALE, BorderKind::Frame)                                                \
    X(Bool, bool, raised, QM_STALE, true)                                                                    \
    X(Integer, qint32, borderShading, QM_STALE, 28)                                                          \
    X(Bool, bool, fade, QM_STALE, false)                                                                     \
    X(Text, QString, imageName, QM_STALE, QString())                                                         \
    X(Integer, quint8, imageStyle, QM_STALE, ImagePlacement::Center)                                         \
    X(Integer, qint16, imageX, QM_STALE, 0)                                                                  \
    X(Integer, qint16, imageY, QM_STALE, 0)                                                                  \
    X(Text, QString, imagePath, QM_STALE, QString())                                                         \
    X(Text, QString, altHTML, QM_STORE, QString())                                                           \
    X(Text, QString, loadText, QM_STORE, QStringLiteral("Loading..."))                                       \
    X(Color, TColor, loadBkColor, QM_STORE, 0x000000)                                                        \
    X(Color, TColor, loadFontColor, QM_STORE, 0xFFFFFF)                                                      \
    X(Integer, quint8, numMenus, QM_STORE, 0)

// The properties of the table, then the client size.
enum class TFormProperty : quint8 { QM_FORM_PROPERTIES(QM_TABLE_ENUM) ClientWidth, ClientHeight };
inline constexpr int FormPropertyCount = int(TFormProperty::ClientHeight) + 1;

// The applet: the one open design with its buttons. A plain object; the document (TDocument)
// owns it and announces its changes, the renderer paints it into `paintCache`.
class TTazuForm {
#define QM_STALE m_modif = true
#define QM_STORE (void)0
    QM_FORM_PROPERTIES(QM_TABLE_DECLARE)
    // Not design: unsaved changes, the grid of the preview, the cached background is stale.
    QM_PROPERTY(bool, modified, QM_STORE)
    QM_PROPERTY(bool, grid, QM_STORE)
    QM_PROPERTY(qint32, gridY, QM_STORE)
    QM_PROPERTY(qint32, gridX, QM_STORE)
    QM_PROPERTY(bool, modif, QM_STORE)
#undef QM_STALE
#undef QM_STORE

public:
    using Property = TFormProperty;
    static constexpr int SlotCount = 100;
    static constexpr int MaxButtons = 99;
    static constexpr int MenuGroupCount = 50;
    using ButtonStates = std::array<std::unique_ptr<TTazuPanel>, 3>;

    TTazuForm();
    ~TTazuForm();
    TTazuForm(const TTazuForm&) = delete;
    TTazuForm& operator=(const TTazuForm&) = delete;

    void SetDefaults();

    // Generic access by property, for the change path.
    TPropertyValue value(TFormProperty property) const;
    void setValue(TFormProperty property, const TPropertyValue& value);
    static TPropertyKind kind(TFormProperty property);
    static const char* name(TFormProperty property);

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
    // The position of the button in `slot` in the button order, -1 when there is none.
    int positionOf(int slot) const;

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
    // or -1 when the design already holds MaxButtons.
    int CreateMenuItem();
    // Takes a button's three state objects out of the tables and the button order (the
    // selection and item links are the caller's), and puts them back.
    ButtonStates takeButton(int slot);
    void insertButton(int slot, int position, ButtonStates states);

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
