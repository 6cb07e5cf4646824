#pragma once

#include "document/TazuPanel.h"

#include <QList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class TSpinEdit;

// Showing a property of several selected buttons in one control: the value they share, or, where
// they differ, that they differ ("(mixed)" in an empty field, no item in a list, a partly checked
// box, no toggle down, a split swatch). `panels` are the state objects shown, the reference
// (first-selected) button's first; a filling control reports nothing (the callers guard it).
namespace MixedValues {

inline constexpr const char* MixedText = "(mixed)";

// Whether the panels differ in `property`.
bool differ(const QList<const TTazuPanel*>& panels, TPanelProperty property);

// A number field; values outside its limits show as the nearest limit.
void showNumber(TSpinEdit* field, const QList<const TTazuPanel*>& panels, TPanelProperty property);
// A text field; `blankIsEmpty`: one blank shows as an empty field.
void showText(QLineEdit* field, const QList<const TTazuPanel*>& panels, TPanelProperty property,
              bool blankIsEmpty);
void showText(QPlainTextEdit* field, const QList<const TTazuPanel*>& panels);
// A list whose item index is `index(value)` (-1: none).
void showChoice(QComboBox* list, const QList<const TTazuPanel*>& panels, TPanelProperty property,
                int (*index)(const QComboBox*, qint64));
void showCheck(QCheckBox* box, const QList<const TTazuPanel*>& panels, TPanelProperty property);
// Toggle buttons of a group whose ids are the property's values.
void showToggles(QButtonGroup* group, const QList<const TTazuPanel*>& panels, TPanelProperty property);
void showColor(QPushButton* button, const QList<const TTazuPanel*>& panels, TPanelProperty property);

// Writes a text field's text through `write` as it is typed, and once more when the field is
// left after showing differing values: what it then holds goes to every selected button. Nothing
// is written while `filling` (the caller's guard, living as long as `context`) is true.
void onTextTyped(QObject* context, QLineEdit* field, const bool& filling,
                 std::function<void(const QString&)> write);

// List indexes for the property values.
int itemIndex(const QComboBox* list, qint64 value);    // the value is the index
int itemWithText(const QComboBox* list, qint64 value); // the value is the item's text (sizes)

} // namespace MixedValues
