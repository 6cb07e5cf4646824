/*
 * Implements the design surface: a tool window whose client area is the applet, with one
 * TButtonView child per button state kept in m_views. Document signals drive it. documentChanged
 * reloads pictures, resizes the window, resyncs the views and repaints what changed, while
 * selection and edit-state signals repaint stale views. Drags and arrow keys become document
 * edits, bracketed by beginStep/endStep or a TDocument::Scope, and a rubber band on the background
 * sets the selection. Painting copies the form's paint cache, or a TScaledCache copy on screens
 * with more than one device pixel per pixel.
 */
#include "editor/PreviewWindow.h"

#include "editor/ButtonView.h"
#include "editor/FirstUseHint.h"
#include "editor/RenderBridge.h"
#include "platform/Help.h"
#include "render/ScaledPicture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <cmath>

namespace {

// Packs a slot and a state from 1 to 3 into one hash key; four keys per slot keep them distinct,
// e.g. slot 2, state 3 gives 11.
int viewKey(int slot, int state)
{
    return slot * 4 + state;
}

// Nearest multiple of `step`, exact halves to the even multiple.
int snap(int value, int step)
{
    // For example, snap(15, 10) is 20, snap(25, 10) is 20 and snap(-5, 10) is 0.
    return step * int(std::nearbyint(double(value) / double(step)));
}

// The applet values that the background picture shows (the loading message and the alternate
// HTML are not drawn).
bool changesBackground(const TChange& change)
{
    if (!change.has(TChange::Applet))
        return false;
    // Clears the bits that the background does not draw from a copy of the change's applet bits;
    // any bit left means the background changed.
    auto rest = change.appletProperties;
    for (TFormProperty p : {TFormProperty::altHTML, TFormProperty::loadText, TFormProperty::loadBkColor,
                            TFormProperty::loadFontColor, TFormProperty::numMenus})
        rest.reset(size_t(p));
    return rest.any();
}

} // namespace

TPreviewWindow::TPreviewWindow(TDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_document(document)
{
    setWindowTitle(QStringLiteral("Applet Preview"));
    // Tracking lets mouseMoveEvent run with no button held, which is where the first-use hint is
    // requested.
    setMouseTracking(true);
    // Activating the window gives it the keys (arrows, Delete, Escape).
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers its whole exposed rect from a cache, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyClientSize();
    syncButtons();
    connect(&m_document, &TDocument::changed, this, &TPreviewWindow::documentChanged);
    connect(&m_document, &TDocument::selectionChanged, this, &TPreviewWindow::updateStale);
    connect(&m_document, &TDocument::editStatesChanged, this, &TPreviewWindow::syncButtons);
    connect(&m_document, &TDocument::gridChanged, this, [this] { update(); });
}

TPreviewWindow::~TPreviewWindow() = default;

TButtonView* TPreviewWindow::view(int slot, int state) const
{
    // Null when no view was made for that slot and state.
    return m_views.value(viewKey(slot, state), nullptr);
}

void TPreviewWindow::applyClientSize()
{
    const QSize size(form().ClientWidth(), form().ClientHeight());
    // Returns early when the size already matches, so nothing is resized.
    if (this->size() == size)
        return;
    // m_resizing tells resizeEvent that this size came from the document, so it is not written
    // back as a client-size edit.
    m_resizing = true;
    resize(size);
    m_resizing = false;
}

void TPreviewWindow::syncButton(int slot)
{
    // A state without a panel gets no view, and an existing view for it is left untouched here.
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* p = form().panel(s, slot);
        if (!p)
            continue;
        // A reference into the hash: operator[] inserts a null entry, and the assignment stores
        // the new view under that key.
        TButtonView*& v = m_views[viewKey(slot, s)];
        if (!v)
            v = new TButtonView(*this, slot, s);
        const QRect bounds(p->Left(), p->Top(), p->Width(), p->Height());
        if (v->geometry() != bounds)
            v->setGeometry(bounds);
        // Which state is seen follows each panel's Visible flag.
        v->setVisible(p->Visible());
    }
}

void TPreviewWindow::syncButtons()
{
    // First deletes the views whose panel is gone, erasing through the iterator that erase returns
    // so the loop stays valid.
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (!it.value()->panel()) {
            delete it.value();
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }
    // Then makes or updates the views for every slot listed in buttonOrder, whose entries are slot
    // numbers held as text.
    for (const QString& entry : std::as_const(form().buttonOrder))
        syncButton(entry.toInt());
}

void TPreviewWindow::updateStale()
{
    // Only views of panels flagged modified repaint; the window itself repaints when the form is
    // flagged modified.
    for (TButtonView* v : std::as_const(m_views))
        if (const TTazuPanel* p = v->panel(); p && p->modified())
            v->update();
    if (form().modif())
        update();
}

void TPreviewWindow::documentChanged(const TChange& change)
{
    // Pictures are reloaded before any repaint below, so the repaint draws the new ones.
    reloadPictures(change);
    // The sharp copies are emptied when the design is replaced or buttons are removed.
    if (change.replaced() || change.has(TChange::Removed))
        m_sharp.clear();
    // A replaced design resets the size and the views and repaints every view and the window,
    // skipping the finer checks that follow.
    if (change.replaced()) {
        applyClientSize();
        syncButtons();
        for (TButtonView* v : std::as_const(m_views))
            v->update();
        update();
        return;
    }
    // Structural changes resync every view; a Buttons change then resyncs and repaints only the
    // flagged slots.
    if (change.structural())
        syncButtons();
    if (change.has(TChange::Buttons)) {
        for (int slot = 0; slot < TTazuForm::SlotCount; ++slot) {
            if (!change.buttons[size_t(slot)])
                continue;
            syncButton(slot);
            for (int s = 1; s <= 3; ++s)
                if (TButtonView* v = view(slot, s))
                    v->update();
        }
    }
    if (change.touches(TFormProperty::ClientWidth) || change.touches(TFormProperty::ClientHeight))
        applyClientSize();
    // Besides the window, every transparent state is marked modified and repainted, since those
    // states show the background.
    if (changesBackground(change)) {
        update();
        repaintIfTransparent();
    }
}

void TPreviewWindow::reloadPictures(const TChange& change)
{
    // A new design comes with its pictures decoded by whoever read it.
    if (change.replaced())
        return;
    // A failure to load the applet's picture goes out through pictureFailed.
    if (change.touches(TFormProperty::imageName) || change.touches(TFormProperty::imagePath)) {
        const QString error = RenderBridge::loadImage(m_document.paintTarget(), QString());
        if (!error.isEmpty())
            emit pictureFailed(error);
    }
    // Buttons made elsewhere (pasted) come without their pictures; buttons brought back keep theirs.
    if (change.has(TChange::Added))
        for (int slot = 0; slot < TTazuForm::SlotCount; ++slot)
            for (int s = 1; s <= 3 && change.buttons[size_t(slot)]; ++s)
                if (TTazuPanel* p = m_document.paintTarget(s, slot);
                    p && p->picture.isNull() && !p->imageName().trimmed().isEmpty()) {
                    const QString error = RenderBridge::loadImage(*p, QString());
                    if (!error.isEmpty())
                        emit pictureFailed(error);
                }
    // Only edits to a panel's picture name or path go further; they reload each flagged state of
    // each flagged slot.
    if (!change.touches(TPanelProperty::imageName) && !change.touches(TPanelProperty::imagePath))
        return;
    for (int slot = 0; slot < TTazuForm::SlotCount; ++slot) {
        if (!change.buttons[size_t(slot)])
            continue;
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = m_document.paintTarget(s, slot);
            if (!p || !change.states[size_t(s - 1)])
                continue;
            // The properties window, where the name was typed or chosen, says why a picture
            // cannot be drawn; a message box at each keystroke would not help.
            RenderBridge::loadImage(*p, QString());
            // Flagging the panel modified is what updateStale checks when choosing the views to
            // repaint.
            p->Setmodified(true);
        }
    }
}

namespace {

// Device pixels per pixel of what a painter draws on (the window's backing store, or the picture
// a widget is rendered into), as a whole number for the pictures' scale.
int deviceScale(QPainter& painter)
{
    // With a paint engine, its device is the surface actually drawn on (e.g. the backing store
    // under a redirected painter); otherwise the painter's own device.
    const QPaintDevice* device =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    // Rounded up with 0.01 of slack, then clamped to 1..MaxPictureScale: a ratio of 1.25 gives 2,
    // 2.0 gives 2 and 1.005 gives 1.
    return std::clamp(int(std::ceil(device->devicePixelRatioF() - 0.01)), 1, MaxPictureScale);
}

} // namespace

void TPreviewWindow::paintPanel(QPainter& painter, int slot, int state)
{
    // paintTarget takes the state before the slot, the reverse of this method's arguments.
    TTazuPanel* panel = m_document.paintTarget(state, slot);
    if (!panel)
        return;
    TTazuForm& form = m_document.paintTarget();
    // A transparent state shows the applet behind it, so the applet's cache is brought up to date
    // first; each rebuild is counted.
    if (panel->transparentBk() && RenderBridge::paintApplet(form))
        ++m_cacheRebuilds;
    if (RenderBridge::paintButton(*panel, form))
        ++m_cacheRebuilds;
    // On a high-density screen the state is drawn as a browser at that ratio draws it: borders
    // and gradients grown without blur, text and pictures at the device's resolution.
    if (const int scale = deviceScale(painter); scale > 1) {
        m_sharp.setScale(scale);
        const QImage& sharp = m_sharp.button(*panel, form);
        painter.drawImage(sharp.offset(), sharp);
        return;
    }
    // The cache holds the part of the button on the applet, from its offset on.
    painter.drawImage(panel->paintCache.offset(), panel->paintCache);
}

void TPreviewWindow::paintEvent(QPaintEvent* event)
{
    TTazuForm& form = m_document.paintTarget();
    // The applet cache is refreshed before painting, and each rebuild is counted.
    if (RenderBridge::paintApplet(form))
        ++m_cacheRebuilds;
    QPainter painter(this);
    const QRect area = event->rect();
    if (const int scale = deviceScale(painter); scale > 1) {
        m_sharp.setScale(scale);
        // The source rect is the exposed area times the scale: a 10x10 area at (5,5) on a 2x
        // screen reads 20x20 at (10,10) from the sharp picture.
        painter.drawImage(
            QRectF(area), m_sharp.applet(form),
            QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
        return;
    }
    // At a ratio of 1, only the exposed part of the cache is copied, at the same position.
    painter.drawImage(area.topLeft(), form.paintCache, area);
}

void TPreviewWindow::selectItem(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    // Only the shown state decides whether the button exists and whether it is selected.
    const TTazuPanel* p = form().panel(form().shownState(), slot);
    if (!p)
        return;
    // Shift or Ctrl toggles the button's membership; a plain left click makes it the only
    // selection.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (p->selected())
            m_document.unselect(slot);
        else
            m_document.select(slot);
        return;
    }
    m_document.setSelection({QString::number(slot)});
}

void TPreviewWindow::ItemDblClick(int slot)
{
    // The double-clicked button becomes the only selection before its properties are asked for.
    selectItem(slot, Qt::LeftButton, Qt::NoModifier);
    emit propertiesRequested();
}

QSize TPreviewWindow::step() const
{
    // Grid off, or a grid step that is not positive, gives 10 pixels in that direction.
    if (!form().grid())
        return QSize(10, 10);
    return QSize(form().gridX() > 0 ? form().gridX() : 10, form().gridY() > 0 ? form().gridY() : 10);
}

void TPreviewWindow::beginMove(int slot, Qt::KeyboardModifiers modifiers)
{
    const TTazuPanel* shown = form().panel(form().shownState(), slot);
    if (!shown)
        return;
    // One selection step at the start: a plain drag of an unselected button selects it alone, a
    // drag with Shift or Ctrl changes its membership first.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
        selectItem(slot, Qt::LeftButton, modifiers);
    else if (!shown->selected())
        m_document.setSelection({QString::number(slot)});
    // Start bounds are read from state 1: for the whole selection when the lead is selected after
    // the step above, otherwise for the lead alone.
    m_move = {};
    m_move.lead = slot;
    const QStringList moving = shown->selected() ? form().selectionList : QStringList{QString::number(slot)};
    for (const QString& entry : moving)
        if (const TTazuPanel* p = form().panel(1, entry.toInt()))
            m_move.start.insert(entry.toInt(), QRect(p->Left(), p->Top(), p->Width(), p->Height()));
    // The step is named by how many buttons move; endDrag closes it.
    m_document.beginStep(
        {moving.size() > 1 ? QStringLiteral("Move Buttons") : QStringLiteral("Move Button")});
}

void TPreviewWindow::moveBy(const QPoint& delta)
{
    // Nothing happens unless beginMove recorded the lead's start, e.g. after beginResize cleared
    // the map.
    if (!m_move.start.contains(m_move.lead))
        return;
    const QRect lead = m_move.start.value(m_move.lead);
    // Only the lead is snapped, and the resulting shift moves every button, so their offsets hold:
    // a lead at x 13 dragged by 4 on a grid of 10 goes to 20, a shift of 7, and a button at 40
    // goes to 47.
    QPoint to = lead.topLeft() + delta;
    if (form().grid()) {
        if (form().gridX() > 0)
            to.setX(snap(to.x(), form().gridX()));
        if (form().gridY() > 0)
            to.setY(snap(to.y(), form().gridY()));
    }
    const QPoint shift = to - lead.topLeft();
    {
        // Each move is set from the start bounds rather than the current ones, so rounding does
        // not build up over many pointer moves.
        TDocument::Scope scope(m_document);
        for (auto it = m_move.start.cbegin(); it != m_move.start.cend(); ++it)
            m_document.setBounds(it.key(), it.value().translated(shift));
    }
    reportBounds(m_move.lead);
}

void TPreviewWindow::beginResize(int slot)
{
    // A resize records no start bounds, so a moveBy during it does nothing.
    m_move = {};
    m_move.lead = slot;
    m_document.beginStep({QStringLiteral("Resize Button")});
}

void TPreviewWindow::resizeTo(int slot, const QRect& bounds)
{
    m_document.setBounds(slot, bounds);
    reportBounds(slot);
}

void TPreviewWindow::endDrag()
{
    // Resets m_move while reading its lead. The step is always ended; the report is skipped when
    // the lead is -1.
    const int lead = std::exchange(m_move, Move{}).lead;
    m_document.endStep();
    if (lead >= 0)
        reportBounds(lead);
}

void TPreviewWindow::nudge(const QPoint& delta)
{
    // Copied before the loop, which changes the document through setBounds.
    const QStringList selection = form().selectionList;
    if (selection.isEmpty())
        return;
    {
        // Each press opens a Scope tagged with burstKey("nudge"); bounds come from state 1 and the
        // same delta is added to every selected button.
        TDocument::Scope scope(
            m_document, {QStringLiteral("Move Buttons"), m_document.burstKey(QStringLiteral("nudge"))});
        for (const QString& entry : selection)
            if (const TTazuPanel* p = form().panel(1, entry.toInt()))
                m_document.setBounds(entry.toInt(),
                                     QRect(p->Left(), p->Top(), p->Width(), p->Height()).translated(delta));
    }
    // The status line reports the first selected button.
    reportBounds(selection.first().toInt());
}

void TPreviewWindow::reportBounds(int slot)
{
    const TTazuPanel* p = form().panel(1, slot);
    if (!p)
        return;
    const QRect bounds(p->Left(), p->Top(), p->Width(), p->Height());
    // A button wholly outside the client area gets a hint instead of coordinates; one that
    // overlaps it by even a pixel is reported normally.
    if (!bounds.intersects(QRect(0, 0, form().ClientWidth(), form().ClientHeight()))) {
        emit statusMessage(
            QStringLiteral("%1 lies outside the applet. Select it and use the arrow keys in the "
                           "preview to bring it back.")
                .arg(p->itemName()));
        return;
    }
    // For example "%1: 10, 20  80 x 24" for a button at (10,20) sized 80 by 24.
    emit statusMessage(QStringLiteral("%1: %2, %3  %4 x %5")
                           .arg(p->itemName())
                           .arg(bounds.x())
                           .arg(bounds.y())
                           .arg(bounds.width())
                           .arg(bounds.height()));
}

QStringList TPreviewWindow::buttonsTouching(const QRect& area) const
{
    QStringList touching;
    const int shown = form().shownState();
    // Walks buttonOrder, so the result keeps that order.
    for (const QString& entry : std::as_const(form().buttonOrder))
        if (const TTazuPanel* p = form().panel(shown, entry.toInt());
            p && QRect(p->Left(), p->Top(), p->Width(), p->Height()).intersects(area))
            touching << entry;
    return touching;
}

void TPreviewWindow::repaintIfTransparent()
{
    TTazuForm& form = m_document.paintTarget();
    // All three states of each button are checked, not only the shown one.
    for (const QString& entry : std::as_const(form.buttonOrder))
        for (int s = 1; s <= 3; ++s) {
            const int slot = entry.toInt();
            TTazuPanel* p = form.panel(s, slot);
            if (p && p->transparentBk()) {
                p->Setmodified(true);
                if (TButtonView* v = view(slot, s))
                    v->update();
            }
        }
}

void TPreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Skips resizes made by applyClientSize and sizes that already match the form, so only a
    // resize by the user becomes setClientSize.
    if (m_resizing || (width() == form().ClientWidth() && height() == form().ClientHeight()))
        return;
    m_document.setClientSize(width(), height());
}

void TPreviewWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press on the background may start a rubber band; with Shift or Ctrl it adds to the
    // selection.
    m_bandPressed = true;
    m_bandOrigin = event->position().toPoint();
    // With Shift or Ctrl the current selection is the base the band adds to; otherwise the band
    // starts from nothing.
    m_bandBase =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) ? form().selectionList : QStringList();
}

void TPreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A visible band means a drag just ended, and the selection it set stays.
    const bool banded = m_band && m_band->isVisible();
    if (m_band)
        m_band->hide();
    // pressed is false when no left press on this window came before the release.
    const bool pressed = std::exchange(m_bandPressed, false);
    if (banded)
        return;
    // A click on the background clears the selection; with Shift or Ctrl it keeps it.
    if (!(pressed && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))))
        m_document.clearSelection();
}

void TPreviewWindow::showFirstUseHint()
{
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedPreviewHint), HelpTopic::PreviewWindow);
}

void TPreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Requested on every move, whether or not a button is held.
    showFirstUseHint();
    if (!m_bandPressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // The band only appears once the pointer has moved startDragDistance from the press (Manhattan
    // length); once shown, it follows every move.
    if (!(m_band && m_band->isVisible()) &&
        (at - m_bandOrigin).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, this);
    const QRect area = QRect(m_bandOrigin, at).normalized();
    m_band->setGeometry(area);
    m_band->show();
    m_band->raise();
    // Each move rebuilds from the base, so buttons the band stops touching drop out again, and
    // none is added twice.
    QStringList selection = m_bandBase;
    for (const QString& entry : buttonsTouching(area))
        if (!selection.contains(entry))
            selection << entry;
    m_document.setSelection(selection);
}

void TPreviewWindow::keyPressEvent(QKeyEvent* event)
{
    const bool wide = event->modifiers() & Qt::ShiftModifier;
    // Shift moves by the grid step, or 10 pixels with the grid off; otherwise arrows move by 1
    // pixel.
    const QSize by = wide ? step() : QSize(1, 1);
    // Select All is tested before the modifier check, since its key sequence carries a modifier.
    if (event->matches(QKeySequence::SelectAll)) {
        m_document.setSelection(form().buttonOrder);
        return;
    }
    // The keys below act only without Ctrl, Alt or Meta; Shift is allowed and widens the arrows'
    // step.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (event->key()) {
        case Qt::Key_Delete:
            emit deleteRequested();
            return;
        case Qt::Key_Escape:
            m_document.clearSelection();
            return;
        case Qt::Key_Left:
            nudge(QPoint(-by.width(), 0));
            return;
        case Qt::Key_Right:
            nudge(QPoint(by.width(), 0));
            return;
        case Qt::Key_Up:
            nudge(QPoint(0, -by.height()));
            return;
        case Qt::Key_Down:
            nudge(QPoint(0, by.height()));
            return;
        default:
            break;
        }
    }
    // Keys not handled here go to QWidget, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}

void TPreviewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu takes the release, so a right click on the background clears the selection here.
    if (!childAt(event->pos()))
        m_document.clearSelection();
    // The position goes out in global coordinates for the receiver's menu.
    emit popupRequested(event->globalPos());
}
