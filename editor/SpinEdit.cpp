/*
 * Builds the field on a QSpinBox with a wide range of its own, and applies m_min and m_max itself
 * when stepping, dragging and leaving the field; filters on both the box and its line edit pass
 * mouse presses and moves to handleMouse.
 */
#include "editor/SpinEdit.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // The box itself accepts any whole number; the field's own limits apply on leaving it.
    setRange(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
    setLimits(0, 99);
    // Mouse events over the text reach the line edit, not the box.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(this, &QSpinBox::editingFinished, this, &TSpinEdit::clampToLimits);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit edited(cleanText()); });
}

void TSpinEdit::setLimits(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    // E.g. value 150 with new limits 0..99 becomes 99; edited is not emitted.
    if (value() < m_min || value() > m_max)
        setValue(std::clamp(value(), m_min, m_max));
}

bool TSpinEdit::isTextEmpty() const
{
    return cleanText().trimmed().isEmpty();
}

void TSpinEdit::showMixed(const QString& placeholder)
{
    lineEdit()->setPlaceholderText(placeholder);
    if (!placeholder.isEmpty())
        lineEdit()->clear();
}

QString TSpinEdit::placeholderText() const
{
    return lineEdit()->placeholderText();
}

void TSpinEdit::clampToLimits()
{
    if (isTextEmpty())
        return;
    const int clamped = std::clamp(value(), m_min, m_max);
    // Typed 150 with limits 0..99 becomes 99 on leaving and emits "99".
    if (clamped != value()) {
        setValue(clamped);
        emit edited(cleanText());
    }
}

void TSpinEdit::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, m_min, m_max));
    emit edited(cleanText());
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    clampToLimits();
}

int TSpinEdit::valueFromText(const QString& text) const
{
    // An emptied field keeps its value: it shows it again when left.
    if (text.trimmed().isEmpty())
        return value();
    bool ok = false;
    const int v = locale().toInt(text.trimmed(), &ok);
    // Text that passes validate but not toInt, e.g. "1.5" or "1-2", becomes the minimum.
    return ok ? v : m_min;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // Digits, signs and the decimal separator may be typed.
    const QChar decimal = locale().decimalPoint().at(0);
    for (const QChar c : std::as_const(input))
        if (!c.isDigit() && c != u'-' && c != u'+' && c != decimal)
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == this || watched == lineEdit()) && handleMouse(event))
        return true;
    return QSpinBox::eventFilter(watched, event);
}

bool TSpinEdit::handleMouse(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Returns false so the press still reaches the box.
        m_dragStart = value();
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton))
        return false;
    // Taken from the global position, since the event may come from the line edit.
    const int y = mapFromGlobal(mouse->globalPosition().toPoint()).y();
    int v;
    // Press at 10: y = -5 gives 15; with height 20, y = 27 gives 3; inside the box, normal
    // selection goes on.
    if (y < 0)
        v = m_dragStart - y;
    else if (y > height())
        v = m_dragStart + height() - y;
    else
        return false;
    setValue(std::clamp(v, m_min, m_max));
    emit edited(cleanText());
    return true;
}
