#pragma once

#include "document/Document.h"
#include "render/ScaledCache.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QRubberBand;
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
    // A drag of the button in `slot` that went past a click's wobble: it becomes the selection
    // (or, with Shift or Ctrl, changes its membership); a selected button moves together with
    // the other selected ones. One step from here to endDrag.
    void beginMove(int slot, Qt::KeyboardModifiers modifiers);
    // The pointer is `delta` away from the press: the button under it goes there, snapped to the
    // grid, and the others keep their offsets from it.
    void moveBy(const QPoint& delta);
    // An edge resize of the button in `slot`: one step to endDrag.
    void beginResize(int slot);
    void resizeTo(int slot, const QRect& bounds);
    void endDrag();
    // Moves the selected buttons by `delta` as one step of a burst (the arrow keys).
    void nudge(const QPoint& delta);
    // The grid step, or 10 pixels when the grid is off.
    QSize step() const;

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
    // A line for the status bar: where a moved or resized button is, or where it went.
    void statusMessage(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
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
    void reportBounds(int slot);
    // The buttons whose shown state touches `area`, in button order.
    QStringList buttonsTouching(const QRect& area) const;

    struct Move {
        int lead = -1;
        QHash<int, QRect> start; // the moving buttons' bounds at the start
    };

    TDocument& m_document;
    QHash<int, TButtonView*> m_views; // key: slot * 4 + state
    int m_cacheRebuilds = 0;
    // Sharp copies of the pictures for a screen with more than one device pixel per pixel.
    TScaledCache m_sharp;
    bool m_resizing = false;
    Move m_move;
    // The rubber band on the applet's background: where it started, the selection it adds to.
    QPointer<QRubberBand> m_band;
    QPoint m_bandOrigin;
    QStringList m_bandBase;
    bool m_bandPressed = false;
};
