#include "editor/PreviewWindow.h"

#include "editor/ButtonView.h"
#include "editor/FirstUseHint.h"
#include "editor/PropertiesWindow.h"
#include "editor/RenderBridge.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"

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

} // namespace

TPreviewWindow::TPreviewWindow(TTazuForm& form, QWidget* parent) : QWidget(parent, Qt::Tool), m_form(form)
{
    setWindowTitle(QStringLiteral("Applet Preview"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_form.setEditStates({true, false, false});
    {
        UpdatingControlsGuard guard;
        resize(m_form.ClientWidth(), m_form.ClientHeight());
    }
    syncButtons();
}

TPreviewWindow::~TPreviewWindow() = default;

void TPreviewWindow::setPropertiesWindow(TPropertiesWindow* window)
{
    m_properties = window;
}

TButtonView* TPreviewWindow::view(int slot, int state) const
{
    return m_views.value(viewKey(slot, state), nullptr);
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
    for (const QString& entry : std::as_const(m_form.buttonOrder)) {
        const int slot = entry.toInt();
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = m_form.panel(s, slot);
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
}

void TPreviewWindow::repaintButton(int slot)
{
    syncButtons();
    for (int s = 1; s <= 3; ++s)
        if (TButtonView* v = view(slot, s))
            v->update();
}

void TPreviewWindow::repaintApplet()
{
    update();
}

void TPreviewWindow::paintPanel(QPainter& painter, TTazuPanel& panel)
{
    if (panel.transparentBk() && RenderBridge::paintApplet(m_form))
        ++m_cacheRebuilds;
    if (RenderBridge::paintButton(panel, m_form))
        ++m_cacheRebuilds;
    painter.drawImage(QPoint(0, 0), panel.paintCache);
}

void TPreviewWindow::paintEvent(QPaintEvent* event)
{
    if (RenderBridge::paintApplet(m_form))
        ++m_cacheRebuilds;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_form.paintCache, event->rect());
}

void TPreviewWindow::setSelected(int slot, bool selected)
{
    for (int s = 1; s <= 3; ++s)
        if (TTazuPanel* p = m_form.panel(s, slot)) {
            p->Setselected(selected);
            p->Setmodified(true);
            if (TButtonView* v = view(slot, s))
                v->update();
        }
    const QString name = QString::number(slot);
    if (selected)
        m_form.selectionList.append(name);
    else
        m_form.selectionList.removeOne(name);
    UpdatingControlsGuard guard;
    const int position = int(m_form.buttonOrder.indexOf(name));
    if (position >= 0)
        emit listRowSelected(position, selected);
}

void TPreviewWindow::SelectOneItem(int slot)
{
    setSelected(slot, true);
}

void TPreviewWindow::UnselectOneItem(int slot)
{
    setSelected(slot, false);
}

void TPreviewWindow::UnselectAll()
{
    const qsizetype count = m_form.selectionList.size();
    for (qsizetype i = 0; i < count && !m_form.selectionList.isEmpty(); ++i)
        UnselectOneItem(m_form.selectionList.first().toInt());
}

void TPreviewWindow::refreshProperties()
{
    if (m_properties)
        m_properties->updatePropertiesWindow();
}

void TPreviewWindow::selectItem(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    const TTazuPanel* p = m_form.panel(m_form.shownState(), slot);
    if (!p)
        return;
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (p->selected())
            UnselectOneItem(slot);
        else
            SelectOneItem(slot);
        return;
    }
    UnselectAll();
    SelectOneItem(slot);
    refreshProperties();
}

void TPreviewWindow::ItemDblClick(int slot)
{
    selectItem(slot, Qt::LeftButton, Qt::NoModifier);
    emit propertiesRequested();
}

void TPreviewWindow::DropButton(int slot, int left, int top)
{
    if (m_form.grid()) {
        if (m_form.gridX() > 0)
            left = snap(left, m_form.gridX());
        if (m_form.gridY() > 0)
            top = snap(top, m_form.gridY());
    }
    for (int s = 1; s <= 3; ++s)
        if (TTazuPanel* p = m_form.panel(s, slot)) {
            p->SetLeft(left);
            p->SetTop(top);
            if (p->transparentBk())
                p->Setmodified(true);
        }
    repaintButton(slot);
}

void TPreviewWindow::SetSizeXY(int slot, int left, int top, int width, int height)
{
    for (int s = 1; s <= 3; ++s)
        if (TTazuPanel* p = m_form.panel(s, slot)) {
            p->SetWidth(width);
            p->SetHeight(height);
            p->SetLeft(left);
            p->SetTop(top);
        }
    syncButtons();
    const TTazuPanel* first = m_form.panel(1, slot);
    if (!m_properties || !first)
        return;
    UpdatingControlsGuard guard;
    m_properties->eItemWidth->setValue(first->Width());
    m_properties->eItemHeight->setValue(first->Height());
    m_properties->itemXEdit->setValue(first->Left());
    m_properties->itemYEdit->setValue(first->Top());
}

void TPreviewWindow::repaintIfTransparent()
{
    for (const QString& entry : std::as_const(m_form.buttonOrder))
        for (int s = 1; s <= 3; ++s) {
            const int slot = entry.toInt();
            TTazuPanel* p = m_form.panel(s, slot);
            if (p && p->transparentBk()) {
                p->Setmodified(true);
                if (TButtonView* v = view(slot, s))
                    v->update();
            }
        }
}

void TPreviewWindow::SetClientSize(int width, int height)
{
    resize(width, height);
    // A hidden window hears of its new size only when shown; the document must know now.
    FormResize(width, height);
}

void TPreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize(width(), height());
}

void TPreviewWindow::FormResize(int width, int height)
{
    if (width == m_form.ClientWidth() && height == m_form.ClientHeight())
        return;
    // The document's size is the window's whatever fills the controls.
    m_form.SetClientSize(width, height);
    if (updatingControls)
        return;
    UpdatingControlsGuard guard;
    emit appletResized(width, height);
    m_form.Setmodified(true);
    update();
    repaintIfTransparent();
}

void TPreviewWindow::mouseReleaseEvent(QMouseEvent*)
{
    UnselectAll();
}

void TPreviewWindow::showFirstUseHint()
{
    TFirstUseHint::showOnce(QString::fromLatin1(ShowedPreviewHint), 48);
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
        UnselectAll();
    emit popupRequested(event->globalPos());
}
