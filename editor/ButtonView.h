#pragma once

#include "render/HitTest.h"

#include <QWidget>

class TPreviewWindow;
class TTazuPanel;

// Shows one state of one button in the preview by copying its paint cache, and turns mouse
// input on it into selection, dragging and edge resizing.
class TButtonView : public QWidget {
    Q_OBJECT
public:
    TButtonView(TPreviewWindow& preview, int slot, int state);

    int slot() const { return m_slot; }
    int state() const { return m_state; }
    // The state object, or nullptr once the button is gone.
    const TTazuPanel* panel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Mode { Idle, Pressed, Moving, Resizing };

    void hover(const QPoint& pos);
    QRect resizedGeometry(const QPoint& delta) const;

    TPreviewWindow& m_preview;
    int m_slot;
    int m_state;
    Mode m_mode = Mode::Idle;
    THitZone m_zone = THitZone::Inside;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
};
