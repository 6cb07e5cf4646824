#pragma once

#include <QSpinBox>

// A numeric field as the program's forms use it: a typed value applies at once even outside the
// range and is clamped when the field loses the focus; text that is not a whole number counts as
// the minimum; dragging the mouse above or below the field raises or lowers the value from the
// value at the press, one per pixel beyond the edge.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    void setLimits(int minimum, int maximum);
    int minimumLimit() const { return m_min; }
    int maximumLimit() const { return m_max; }
    // True while the field's text is empty (change handlers ignore such a change).
    bool isTextEmpty() const;
    // Shows an empty field with `placeholder` (the values it stands for differ); an empty
    // placeholder shows the value again.
    void showMixed(const QString& placeholder);
    QString placeholderText() const;
    // The value at the last mouse press.
    int dragStart() const { return m_dragStart; }
    void stepBy(int steps) override;

signals:
    // The user changed the field: typed into it, stepped it, dragged it, or left it holding a
    // value outside its limits (clamped). The text as it then stands; filling the field, or the
    // field showing its value again, emits nothing.
    void edited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    bool handleMouse(QEvent* event);
    void clampToLimits();

    int m_min = 0;
    int m_max = 99;
    int m_dragStart = 0;
};
