#include "editor/PreviewWindow.h"

#include "editor/ButtonView.h"
#include "editor/FirstUseHint.h"
#include "editor/RenderBridge.h"
#include "platform/Help.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {

int viewKey(int slot, int state)
{
    return slot * 4 + state;
}

// Nearest multiple of `step`, exact halves to the even multiple.
int snap(int value, int step)
{
    return step * int(std::nearbyint(double(value) / double(step)));
}

// The applet values that the background picture shows (the loading message and the alternate
// HTML are not drawn).
bool changesBackground(const TChange& change)
{
    if (!change.has(TChange::Applet))
        return false;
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
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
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
    return m_views.value(viewKey(slot, state), nullptr);
}

void TPreviewWindow::applyClientSize()
{
    const QSize size(form().ClientWidth(), form().ClientHeight());
    if (this->size() == size)
        return;
    m_resizing = true;
    resize(size);
    m_resizing = false;
}

void TPreviewWindow::syncButton(int slot)
{
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* p = form().panel(s, slot);
        if (!p)
            continue;
        TButtonView*& v = m_views[viewKey(slot, s)];
        if (!v)
            v = new TButtonView(*this, slot, s);
        const QRect bounds(p->Left(), p->Top(), p->Width(), p->Height());
        if (v->geometry() != bounds)
            v->setGeometry(bounds);
        v->setVisible(p->Visible());
    }
}

void TPreviewWindow::syncButtons()
{
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (!it.value()->panel()) {
            delete it.value();
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& entry : std::as_const(form().buttonOrder))
        syncButton(entry.toInt());
}

void TPreviewWindow::updateStale()
{
    for (TButtonView* v : std::as_const(m_views))
        if (const TTazuPanel* p = v->panel(); p && p->modified())
            v->update();
    if (form().modif())
        update();
}

void TPreviewWindow::documentChanged(const TChange& change)
{
    reloadPictures(change);
    if (change.replaced()) {
        applyClientSize();
        syncButtons();
        for (TButtonView* v : std::as_const(m_views))
            v->update();
        update();
        return;
    }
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
    if (change.touches(TFormProperty::imageName) || change.touches(TFormProperty::imagePath)) {
        const QString error = RenderBridge::loadImage(m_document.paintTarget(), QString());
        if (!error.isEmpty())
            emit pictureFailed(error);
    }
    if (!change.touches(TPanelProperty::imageName) && !change.touches(TPanelProperty::imagePath))
        return;
    for (int slot = 0; slot < TTazuForm::SlotCount; ++slot) {
        if (!change.buttons[size_t(slot)])
            continue;
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = m_document.paintTarget(s, slot);
            if (!p || !change.states[size_t(s - 1)])
                continue;
            const QString error = RenderBridge::loadImage(*p, QString());
            p->Setmodified(true);
            if (!error.isEmpty())
                emit pictureFailed(error);
        }
    }
}

void TPreviewWindow::paintPanel(QPainter& painter, int slot, int state)
{
    TTazuPanel* panel = m_document.paintTarget(state, slot);
    if (!panel)
        return;
    TTazuForm& form = m_document.paintTarget();
    if (panel->transparentBk() && RenderBridge::paintApplet(form))
        ++m_cacheRebuilds;
    if (RenderBridge::paintButton(*panel, form))
        ++m_cacheRebuilds;
    painter.drawImage(QPoint(0, 0), panel->paintCache);
}

void TPreviewWindow::paintEvent(QPaintEvent* event)
{
    TTazuForm& form = m_document.paintTarget();
    if (RenderBridge::paintApplet(form))
        ++m_cacheRebuilds;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), form.paintCache, event->rect());
}

void TPreviewWindow::selectItem(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    const TTazuPanel* p = form().panel(form().shownState(), slot);
    if (!p)
        return;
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
    selectItem(slot, Qt::LeftButton, Qt::NoModifier);
    emit propertiesRequested();
}

void TPreviewWindow::beginDrag(int)
{
    m_document.beginStep();
}

void TPreviewWindow::dragTo(int slot, const QRect& bounds)
{
    m_document.setBounds(slot, bounds);
}

void TPreviewWindow::DropButton(int slot, int left, int top)
{
    const TTazuPanel* p = form().panel(1, slot);
    if (!p)
        return;
    if (form().grid()) {
        if (form().gridX() > 0)
            left = snap(left, form().gridX());
        if (form().gridY() > 0)
            top = snap(top, form().gridY());
    }
    m_document.setBounds(slot, QRect(left, top, p->Width(), p->Height()));
}

void TPreviewWindow::endDrag()
{
    m_document.endStep();
}

void TPreviewWindow::repaintIfTransparent()
{
    TTazuForm& form = m_document.paintTarget();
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
    if (m_resizing || (width() == form().ClientWidth() && height() == form().ClientHeight()))
        return;
    m_document.setClientSize(width(), height());
}

void TPreviewWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_document.clearSelection();
}

void TPreviewWindow::showFirstUseHint()
{
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedPreviewHint), HelpTopic::PreviewWindow);
}

void TPreviewWindow::mouseMoveEvent(QMouseEvent*)
{
    showFirstUseHint();
}

void TPreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        emit deleteRequested();
    else
        QWidget::keyPressEvent(event);
}

void TPreviewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu takes the release, so a right click on the background clears the selection here.
    if (!childAt(event->pos()))
        m_document.clearSelection();
    emit popupRequested(event->globalPos());
}
