/*
 * Helpers that put one property of the selected state objects into a Qt control. Each first asks
 * differ whether the panels disagree, then shows either the first panel's value or that control's
 * mixed display. The show functions read panels.first(), so callers pass at least one panel.
 * onTextTyped is the write-back side for line edits and is guarded by the caller's filling flag,
 * held by reference.
 */
#include "editor/MixedValues.h"

#include "editor/ColorSwatch.h"
#include "editor/SpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace MixedValues {

namespace {

QString mixed()
{
    return QString::fromLatin1(MixedText);
}

} // namespace

bool differ(const QList<const TTazuPanel*>& panels, TPanelProperty property)
{
    // Fewer than two panels cannot differ; each of the others is compared with the first by
    // TPropertyValue equality.
    if (panels.size() < 2)
        return false;
    const TPropertyValue first = panels.first()->value(property);
    return std::any_of(panels.begin() + 1, panels.end(),
                       [&](const TTazuPanel* p) { return !(p->value(property) == first); });
}

void showNumber(TSpinEdit* field, const QList<const TTazuPanel*>& panels, TPanelProperty property)
{
    if (differ(panels, property)) {
        field->showMixed(mixed());
        return;
    }
    // An empty mixed text clears any earlier mixed display before the value is set.
    field->showMixed(QString());
    const int value = int(panels.first()->value(property).number);
    // Clamped into the field's limits: a stored 5000 in a field limited to 1..1000 shows as 1000.
    field->setValue(std::clamp(value, field->minimumLimit(), field->maximumLimit()));
}

void showText(QLineEdit* field, const QList<const TTazuPanel*>& panels, TPanelProperty property,
              bool blankIsEmpty)
{
    const bool differs = differ(panels, property);
    field->setPlaceholderText(differs ? mixed() : QString());
    QString text = differs ? QString() : panels.first()->value(property).text;
    // Building the fragment once wrote one blank for an empty text; such a field shows it empty.
    if (blankIsEmpty && text == QLatin1String(" "))
        text.clear();
    field->setText(text);
}

void showText(QPlainTextEdit* field, const QList<const TTazuPanel*>& panels)
{
    const bool differs = differ(panels, TPanelProperty::Caption);
    field->setPlaceholderText(differs ? mixed() : QString());
    // CRLF line breaks in the caption become LF for the plain-text editor; the replace works on a
    // copy, leaving the panel's caption as it is.
    field->setPlainText(
        differs ? QString()
                : QString(panels.first()->Caption()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void showChoice(QComboBox* list, const QList<const TTazuPanel*>& panels, TPanelProperty property,
                int (*index)(const QComboBox*, qint64))
{
    if (differ(panels, property)) {
        // Index -1 leaves the combo box with no current item.
        list->setCurrentIndex(-1);
        return;
    }
    // A value outside the list leaves the list as it was.
    if (const int i = index(list, panels.first()->value(property).number); i >= 0)
        list->setCurrentIndex(i);
}

void showCheck(QCheckBox* box, const QList<const TTazuPanel*>& panels, TPanelProperty property)
{
    const bool differs = differ(panels, property);
    // Tristate is on only while the values differ, so once they agree a click cannot return the
    // box to the partial state.
    box->setTristate(differs);
    box->setCheckState(differs                                       ? Qt::PartiallyChecked
                       : panels.first()->value(property).number != 0 ? Qt::Checked
                                                                     : Qt::Unchecked);
}

void showToggles(QButtonGroup* group, const QList<const TTazuPanel*>& panels, TPanelProperty property)
{
    if (differ(panels, property)) {
        // No button down: the exclusive group lets none be checked only while it is not exclusive.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    if (QAbstractButton* b = group->button(int(panels.first()->value(property).number)))
        b->setChecked(true);
}

void showColor(QPushButton* button, const QList<const TTazuPanel*>& panels, TPanelProperty property)
{
    // The swatch shows the first colour and the first different one found; any further colours do
    // not show, and the "mixed" property records whether a second was found.
    const TColor first = TColor(panels.first()->value(property).number);
    std::optional<TColor> second;
    for (const TTazuPanel* p : panels)
        if (TColor(p->value(property).number) != first) {
            second = TColor(p->value(property).number);
            break;
        }
    button->setIcon(colorSwatch(first, second));
    button->setIconSize(QSize(SwatchWidth, SwatchHeight));
    button->setProperty("mixed", second.has_value());
}

int itemIndex(const QComboBox* list, qint64 value)
{
    // Values outside 0..count-1 give -1, which showChoice takes as leaving the list unchanged.
    return value >= 0 && value < list->count() ? int(value) : -1;
}

int itemWithText(const QComboBox* list, qint64 value)
{
    // Finds the item whose text is the value in decimal, so 12 finds the item "12"; findText gives
    // -1 when there is none.
    return list->findText(QString::number(value));
}

void onTextTyped(QObject* context, QLineEdit* field, const bool& filling,
                 std::function<void(const QString&)> write)
{
    // Both lambdas hold `filling` by reference, so the flag has to outlive these connections on
    // `context`.
    QObject::connect(field, &QLineEdit::textChanged, context, [&filling, write](const QString& t) {
        if (!filling)
            write(t);
    });
    QObject::connect(field, &QLineEdit::editingFinished, context, [&filling, field, write] {
        // The placeholder is non-empty only while the values differed, so this extra write on
        // leaving happens just for a field that showed "(mixed)" and now holds text; an empty
        // field writes nothing.
        if (!filling && !field->placeholderText().isEmpty() && !field->text().isEmpty())
            write(field->text());
    });
}

} // namespace MixedValues
