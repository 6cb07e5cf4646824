#pragma once

#include "document/Document.h"

#include <QHash>
#include <QWidget>

class TButtonView;

// The design surface: shows the document (its client area is the applet) and edits it. Every
// button state is shown by a TButtonView child; only the lowest edited state is visible. The
// window listens to the document and changes it only through the document's edits.
class TPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewWindow(TDocument& document, QWidget* parent = nullptr);
    ~TPreviewWindow() override;

    TDocument& document() const { return m_document; }
    const TTazuForm& form() const { return m_document.form(); }

    // The click rules on the release of `button` over the button in `slot`.
    void selectItem(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void ItemDblClick(int slot);
    // A drag or an edge resize of the button in `slot`: one step from its start to its end.
    void beginDrag(int slot);
    void dragTo(int slot, const QRect& bounds);
    // The end of a drag: the dropped position snapped to the grid and given to all three states.
    void DropButton(int slot, int left, int top);
    void endDrag();

    TButtonView* view(int slot, int state) const;
    // Paints a state into its view, rebuilding its cache when stale.
    void paintPanel(QPainter& painter, int slot, int state);
    // How many paint caches were rebuilt since the window was created.
    int cacheRebuilds() const { return m_cacheRebuilds; }
    void showFirstUseHint();

signals:
    void deleteRequested();
    void popupRequested(const QPoint& globalPos);
    void propertiesRequested();
    // A picture named by the design could not be decoded; the message names the file.
    void pictureFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void documentChanged(const TChange& change);
    // Brings the state views in step with the document: views of new buttons made, of deleted
    // ones removed, bounds and the shown state applied.
    void syncButtons();
    void syncButton(int slot);
    // Repaints every view whose picture went stale (selection, transparency, properties).
    void updateStale();
    void repaintIfTransparent();
    void reloadPictures(const TChange& change);
    void applyClientSize();

    TDocument& m_document;
    QHash<int, TButtonView*> m_views; // key: slot * 4 + state
    int m_cacheRebuilds = 0;
    bool m_resizing = false;
};
