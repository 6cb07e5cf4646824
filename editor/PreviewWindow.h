#pragma once

#include "document/TazuForm.h"
#include "editor/PropertiesWindow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class TButtonView;

// The design surface: shows one document (its client area is the applet) and edits it. Every
// button state is shown by a TButtonView child; only the lowest edited state is visible. The
// window never outlives its document: a new document gets a new window.
class TPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewWindow(TTazuForm& form, QWidget* parent = nullptr);
    ~TPreviewWindow() override;

    TTazuForm& form() const { return m_form; }
    void setPropertiesWindow(TPropertiesWindow* window);
    TPropertiesWindow* propertiesWindow() const { return m_properties; }

    void SelectOneItem(int slot);
    void UnselectOneItem(int slot);
    void UnselectAll();
    // The click rules on the release of `button` over the button in `slot`.
    void selectItem(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void ItemDblClick(int slot);
    // The end of a drag: the dropped position snapped to the grid and given to all three states.
    void DropButton(int slot, int left, int top);
    void SetSizeXY(int slot, int left, int top, int width, int height);
    void repaintIfTransparent();
    // The applet's client size, as the user's resizing of the window would set it.
    void SetClientSize(int width, int height);

    // Brings the state views in step with the document (buttons created or deleted, bounds or
    // the shown state changed) and repaints what changed.
    void syncButtons();
    // Repaints the views of one button (after its properties changed).
    void repaintButton(int slot);
    void repaintApplet();
    TButtonView* view(int slot, int state) const;

    // Paints a state into its view, rebuilding its cache when stale.
    void paintPanel(QPainter& painter, TTazuPanel& panel);
    // How many paint caches were rebuilt since the window was created.
    int cacheRebuilds() const { return m_cacheRebuilds; }
    void showFirstUseHint();

signals:
    // Row `position` of the button list follows the selection (emitted with updatingControls set).
    void listRowSelected(int position, bool selected);
    // The applet's client size changed (emitted with updatingControls set).
    void appletResized(int width, int height);
    void deleteRequested();
    void popupRequested(const QPoint& globalPos);
    void propertiesRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormResize(int width, int height);
    void setSelected(int slot, bool selected);
    void refreshProperties();

    TTazuForm& m_form;
    QPointer<TPropertiesWindow> m_properties;
    QHash<int, TButtonView*> m_views; // key: slot * 4 + state
    int m_cacheRebuilds = 0;
};
