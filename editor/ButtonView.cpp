/*
 * A child widget of the preview for one slot and state: it paints through the preview's paintPanel
 * and turns mouse input into calls on the preview. A press records the global position and the
 * starting geometry, then chooses between Pressed and Resizing from the hit zone. Moves then
 * report a resized rectangle, start a move once the drag distance is passed, or only update the
 * hover cursor. A release ends a drag or else becomes a selection click.
 */
#include "editor/ButtonView.h"

#include "document/TazuForm.h"
#include "editor/PreviewWindow.h"
#include "editor/RenderBridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Diagonal zones get the matching diagonal cursor and edges the horizontal or vertical one; Inside
// falls through to the arrow.
Qt::CursorShape cursorFor(THitZone zone)
{
    switch (zone) {
    case THitZone::TopLeft:
    case THitZone::BottomRight:
        return Qt::SizeFDiagCursor;
    case THitZone::TopRight:
    case THitZone::BottomLeft:
        return Qt::SizeBDiagCursor;
    case THitZone::Left:
    case THitZone::Right:
        return Qt::SizeHorCursor;
    case THitZone::Top:
    case THitZone::Bottom:
        return Qt::SizeVerCursor;
    case THitZone::Inside:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TButtonView::TButtonView(TPreviewWindow& preview, int slot, int state)
    : QWidget(&preview), m_preview(preview), m_slot(slot), m_state(state)
{
    setMouseTracking(true);
    // Qt does not erase the background before paintEvent, so the painted panel has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The context menu is the preview's, and so are the keys: a click here focuses the preview.
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(&preview);
}

const TTazuPanel* TButtonView::panel() const
{
    return m_preview.form().panel(m_state, m_slot);
}

void TButtonView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_preview.paintPanel(painter, m_slot, m_state);
}

void TButtonView::hover(const QPoint& pos)
{
    m_zone = RenderBridge::hitZone(pos.x(), pos.y(), width(), height());
    setCursor(cursorFor(m_zone));
}

void TButtonView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Global coordinates are kept because the widget itself moves during a drag, which would shift
    // a local delta along with it.
    m_pressGlobal = event->globalPosition().toPoint();
    m_startGeometry = geometry();
    m_zone = RenderBridge::hitZone(event->position().toPoint().x(), event->position().toPoint().y(), width(),
                                   height());
    // A press on an edge or corner resizes at once; a press inside only becomes a move after the
    // drag distance is passed.
    m_mode = m_zone == THitZone::Inside ? Mode::Pressed : Mode::Resizing;
    if (m_mode == Mode::Resizing)
        m_preview.beginResize(m_slot);
}

QRect TButtonView::resizedGeometry(const QPoint& delta) const
{
    // Only the edges named by the zone move, each clamped so it never passes the opposite edge:
    // with left 10 and right 60, a delta of +70 on the left edge gives left min(80, 60) = 60.
    QRect r = m_startGeometry;
    const bool left =
        m_zone == THitZone::Left || m_zone == THitZone::TopLeft || m_zone == THitZone::BottomLeft;
    const bool right =
        m_zone == THitZone::Right || m_zone == THitZone::TopRight || m_zone == THitZone::BottomRight;
    const bool top = m_zone == THitZone::Top || m_zone == THitZone::TopLeft || m_zone == THitZone::TopRight;
    const bool bottom =
        m_zone == THitZone::Bottom || m_zone == THitZone::BottomLeft || m_zone == THitZone::BottomRight;
    if (left)
        r.setLeft(std::min(r.left() + delta.x(), r.right()));
    if (right)
        r.setRight(std::max(r.right() + delta.x(), r.left()));
    if (top)
        r.setTop(std::min(r.top() + delta.y(), r.bottom()));
    if (bottom)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top()));
    return r;
}

void TButtonView::mouseMoveEvent(QMouseEvent* event)
{
    m_preview.showFirstUseHint();
    // Without the left button held, or with no press in progress, movement only updates the zone
    // and the cursor.
    if (!(event->buttons() & Qt::LeftButton) || m_mode == Mode::Idle) {
        hover(event->position().toPoint());
        return;
    }
    // The delta is measured from the press, not from the previous event.
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    if (m_mode == Mode::Resizing) {
        m_preview.resizeTo(m_slot, resizedGeometry(delta));
        return;
    }
    if (m_mode == Mode::Pressed) {
        // A press that has not gone further than a click's wobble is still a click.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        m_preview.beginMove(m_slot, event->modifiers());
        m_mode = Mode::Moving;
        // Raising keeps the dragged button above its neighbours while it moves.
        raise();
    }
    m_preview.moveBy(delta);
}

void TButtonView::mouseReleaseEvent(QMouseEvent* event)
{
    // The mode is read before it is reset so the release can still tell whether a drag ended; a
    // release of another button leaves the mode and goes to selectItem.
    const Mode mode = m_mode;
    if (event->button() == Qt::LeftButton)
        m_mode = Mode::Idle;
    if ((mode == Mode::Moving || mode == Mode::Resizing) && event->button() == Qt::LeftButton) {
        m_preview.endDrag();
        return;
    }
    m_preview.selectItem(m_slot, event->button(), event->modifiers());
}

void TButtonView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_preview.ItemDblClick(m_slot);
}
