/*
 * Turns each edit in the button properties window into writes on the selected buttons' state
 * objects. A table maps every control to the property it writes and the kind of input it takes.
 * Each entry point checks that kind, validates or clamps the value and refuses an empty selection.
 * `apply` then opens a document scope, and `forEachTarget` walks the selected slots over the
 * states chosen by the control's scope, with `write` handling the controls that set more than one
 * property. The returned result tells the window which follow-up to do on which pages; the browse
 * buttons run a file dialog first and write both the name and the path.
 */
#include "editor/PropertyChange.h"

#include "platform/AppGlobals.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"
#include "publish/WorkingFolders.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

// Bounds for `storable`, so a typed number stored into a 16-bit property cannot wrap around.
constexpr int Int16Min = std::numeric_limits<qint16>::min();
constexpr int Int16Max = std::numeric_limits<qint16>::max();

// Each entry point returns an empty result when the control's row has a different input kind, so a
// control cannot be written through the wrong path.
enum class Input { Number, Text, Check, Choice, Color };

// What each control writes (the property of its first value), where and how it is entered; in
// the order of TPropertyControl.
struct ControlRow {
    TPropertyControl control;
    TPanelProperty property;
    Input input;
};

// `row()` indexes this array by the enum's value, so the entries must stay in the order of
// `TPropertyControl`.
constexpr ControlRow Controls[] = {
    {TPropertyControl::ItemWidth, TPanelProperty::Width, Input::Number},
    {TPropertyControl::ItemHeight, TPanelProperty::Height, Input::Number},
    {TPropertyControl::ItemX, TPanelProperty::Left, Input::Number},
    {TPropertyControl::ItemY, TPanelProperty::Top, Input::Number},
    {TPropertyControl::BorderWidth, TPanelProperty::borderWidth, Input::Number},
    {TPropertyControl::BorderShading, TPanelProperty::borderShading, Input::Number},
    {TPropertyControl::ImageX, TPanelProperty::imageX, Input::Number},
    {TPropertyControl::ImageY, TPanelProperty::imageY, Input::Number},
    {TPropertyControl::GradientFill, TPanelProperty::fade, Input::Check},
    {TPropertyControl::ImageName, TPanelProperty::imageName, Input::Text},
    {TPropertyControl::ImageAlignment, TPanelProperty::imageStyle, Input::Choice},
    {TPropertyControl::BorderStyle, TPanelProperty::borderStyle, Input::Choice},
    {TPropertyControl::BkColor, TPanelProperty::bkColor, Input::Color},
    {TPropertyControl::FadeColor, TPanelProperty::fadeColor, Input::Color},
    {TPropertyControl::BorderColor, TPanelProperty::borderColor, Input::Color},
    {TPropertyControl::Caption, TPanelProperty::Caption, Input::Text},
    {TPropertyControl::FontSize, TPanelProperty::fontSize, Input::Choice},
    {TPropertyControl::FontName, TPanelProperty::fontName, Input::Choice},
    {TPropertyControl::FontStyle, TPanelProperty::fontStyle, Input::Choice},
    {TPropertyControl::FontAlignment, TPanelProperty::fontAlignment, Input::Choice},
    {TPropertyControl::FontColor, TPanelProperty::fontColor, Input::Color},
    {TPropertyControl::FontShadowColor, TPanelProperty::fontShadowColor, Input::Color},
    {TPropertyControl::UseShadow, TPanelProperty::fontShadow, Input::Check},
    {TPropertyControl::ShowHighlight, TPanelProperty::showHighlight, Input::Check},
    {TPropertyControl::HighlightColor, TPanelProperty::highlightColor, Input::Color},
    {TPropertyControl::Transparent, TPanelProperty::transparentBk, Input::Check},
    {TPropertyControl::SoundName, TPanelProperty::soundName, Input::Text},
    {TPropertyControl::Link, TPanelProperty::link, Input::Text},
    {TPropertyControl::TargetFrame, TPanelProperty::frame, Input::Text},
    {TPropertyControl::Status, TPanelProperty::status, Input::Text},
    {TPropertyControl::HintText, TPanelProperty::hintText, Input::Text},
    {TPropertyControl::HintFont, TPanelProperty::hintFont, Input::Choice},
    {TPropertyControl::HintSize, TPanelProperty::hintSize, Input::Choice},
    {TPropertyControl::HintStyle, TPanelProperty::hintStyle, Input::Choice},
    {TPropertyControl::HintTextColor, TPanelProperty::hintTextClr, Input::Color},
    {TPropertyControl::HintBkColor, TPanelProperty::hintBkClr, Input::Color},
    {TPropertyControl::HintBorderColor, TPanelProperty::hintBdrClr, Input::Color},
};
// This checks only the count, not the order: it catches a control added to the enum without a row
// here.
static_assert(std::size(Controls) == size_t(TPropertyControl::HintBorderColor) + 1);

// No bounds check is done; `c` must be a declared enumerator.
const ControlRow& row(TPropertyControl c)
{
    return Controls[size_t(c)];
}

// The working copies of an old image or sound name go before the new name is stored, so that a
// later copy (which never replaces) does not find a stale file of the same name. Only plain file
// names are working copies: a typed "../x" reaches nothing outside the folders.
void deleteWorkingCopies(const QString& name)
{
    DeleteWorkingCopies(name);
}

// A typed number outside a field's range is used as typed, but it must still fit the property
// it goes into: sizes are never negative and 16-bit properties must not wrap around.
int storable(TPropertyControl c, int v)
{
    // Examples: ItemWidth -5 gives 0 and 40000 gives 32767; ItemX -40000 gives -32768;
    // BorderShading passes through unchanged.
    switch (c) {
    case TPropertyControl::ItemWidth:
    case TPropertyControl::ItemHeight:
    case TPropertyControl::BorderWidth:
        return std::clamp(v, 0, Int16Max);
    case TPropertyControl::BorderShading:
        return v;
    default:
        return std::clamp(v, Int16Min, Int16Max);
    }
}

// How many entries a list or toggle group has, and whether `value` is one of them.
bool validChoice(TPropertyControl c, int value)
{
    // The default is false, so a control without a list or group never passes. For example,
    // FontSize 0 is rejected and 255 is accepted.
    switch (c) {
    case TPropertyControl::ImageAlignment:
        return value >= 0 && value < ImagePlacement::Count;
    case TPropertyControl::BorderStyle:
        return value >= 0 && value < BorderStyleCount;
    case TPropertyControl::FontName:
    case TPropertyControl::HintFont:
        return value >= 0 && value < FontFace::Count;
    case TPropertyControl::FontStyle:
    case TPropertyControl::HintStyle:
        return value >= 0 && value < FontStyle::Count;
    case TPropertyControl::FontAlignment:
        return value >= TextAlignment::Left && value <= TextAlignment::Right;
    case TPropertyControl::FontSize:
    case TPropertyControl::HintSize:
        return value >= 1 && value < 256;
    default:
        return false;
    }
}

} // namespace

// Only X and Y accept negative positions. `numberChanged` uses this for text that does not parse:
// "12a" on ItemX becomes -10000, and on BorderWidth it becomes 0.
int TPropertyChange::fieldMinimum(TPropertyControl control)
{
    return control == TPropertyControl::ItemX || control == TPropertyControl::ItemY ? -10000 : 0;
}

// Edit reaches the states the form marks for editing. All makes the dimensions reach every state.
// First limits link, target and hint to state 1. Second limits the status message to state 2.
TPropertyChange::Scope TPropertyChange::scopeOf(TPropertyControl c)
{
    switch (c) {
    case TPropertyControl::ItemWidth:
    case TPropertyControl::ItemHeight:
    case TPropertyControl::ItemX:
    case TPropertyControl::ItemY:
        return Scope::All;
    case TPropertyControl::Link:
    case TPropertyControl::TargetFrame:
    case TPropertyControl::HintText:
    case TPropertyControl::HintFont:
    case TPropertyControl::HintSize:
    case TPropertyControl::HintStyle:
    case TPropertyControl::HintTextColor:
    case TPropertyControl::HintBkColor:
    case TPropertyControl::HintBorderColor:
        return Scope::First;
    case TPropertyControl::Status:
        return Scope::Second;
    default:
        return Scope::Edit;
    }
}

const TTazuPanel* TPropertyChange::reference(int state) const
{
    // A negative slot means there is no reference button; callers then get nullptr and write
    // nothing.
    const int slot = m_document.reference();
    return slot < 0 ? nullptr : m_document.panel(state, slot);
}

bool TPropertyChange::startChange()
{
    // Entry points call this only after their own input checks, so rejected input never shows the
    // no-selection message.
    if (m_document.form().selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NoSelectionMessage));
        return false;
    }
    return true;
}

template <typename F> void TPropertyChange::forEachTarget(Scope scope, F&& f)
{
    // Every value starts false; each `Scope` case then sets the states it reaches.
    std::array<bool, 3> states{};
    switch (scope) {
    case Scope::Edit:
        states = m_document.form().editStates;
        break;
    case Scope::All:
        states = {true, true, true};
        break;
    case Scope::First:
        states = {true, false, false};
        break;
    case Scope::Second:
        states = {false, true, false};
        break;
    }
    // A copy: a dialog or a listener must not change the list being walked.
    const QStringList selection = m_document.form().selectionList;
    for (const QString& entry : selection) {
        const int slot = entry.toInt();
        // States are counted from 1. A slot with no panel in a state is skipped, so `f` only ever
        // sees existing panels.
        for (int s = 1; s <= 3; ++s)
            if (states[s - 1] && m_document.panel(s, slot))
                f(slot, s);
    }
}

void TPropertyChange::write(TPropertyControl c, int slot, int s, const TPropertyValue& v)
{
    // The old image or sound name is read before `setButton` replaces it; reversing these steps
    // would delete the new name's working copies instead. A typed name is stored as both name and
    // path.
    TDocument& d = m_document;
    switch (c) {
    case TPropertyControl::ImageName:
        deleteWorkingCopies(d.panel(s, slot)->imageName());
        d.setButton(slot, s, TPanelProperty::imageName, v);
        d.setButton(slot, s, TPanelProperty::imagePath, v);
        break;
    case TPropertyControl::SoundName:
        deleteWorkingCopies(d.panel(s, slot)->soundName());
        d.setButton(slot, s, TPanelProperty::soundName, v);
        d.setButton(slot, s, TPanelProperty::soundPath, v);
        break;
    case TPropertyControl::BorderStyle:
        // The list index encodes two properties: `borderKindOfIndex` and `raisedOfIndex` split it
        // into the border kind and the raised flag.
        d.setButton(slot, s, TPanelProperty::borderStyle,
                    TPropertyValue::of(borderKindOfIndex(int(v.number))));
        d.setButton(slot, s, TPanelProperty::raised, TPropertyValue::of(raisedOfIndex(int(v.number))));
        break;
    case TPropertyControl::Transparent:
        d.setButton(slot, s, TPanelProperty::transparentBk, v);
        // Turning transparency on clears the gradient fill in the same state; turning it off
        // leaves the fill as it was.
        if (v.number != 0)
            d.setButton(slot, s, TPanelProperty::fade, TPropertyValue::of(false));
        break;
    default:
        d.setButton(slot, s, row(c).property, v);
        break;
    }
}

TPropertyChangeResult TPropertyChange::apply(TPropertyControl c, const TPropertyValue& v, bool mergeable)
{
    TPropertyChangeResult result;
    {
        // A mergeable edit gets a burst key built from the control's number, for example "button
        // 15" for Caption, so bursts of different controls get different keys. Other edits pass
        // -1.
        const int key = mergeable ? m_document.burstKey(QStringLiteral("button %1").arg(int(c))) : -1;
        // The inner block ends the document scope before the result is built and returned.
        TDocument::Scope scope(m_document, {QString(), key});
        forEachTarget(scopeOf(c), [&](int slot, int s) { write(c, slot, s, v); });
    }
    // Set even when no selected slot had a panel in the targeted states, since the rule still ran
    // to its end.
    result.written = true;
    // For a check box this is its new state. BorderStyle replaces it below with whether the chosen
    // kind is Bump.
    result.value = v.number != 0;
    // The pages are the edit states even for All-, First- or Second-scope controls; the follow-up
    // is reported for these pages.
    result.pages = m_document.form().editStates;
    switch (c) {
    case TPropertyControl::GradientFill:
        result.followUp = TFollowUp::FadeColorEnabled;
        break;
    case TPropertyControl::BorderStyle:
        result.followUp = TFollowUp::ShadingEnabled;
        result.value = borderKindOfIndex(int(v.number)) == BorderKind::Bump;
        break;
    case TPropertyControl::UseShadow:
        result.followUp = TFollowUp::UseShadow;
        break;
    case TPropertyControl::ShowHighlight:
        result.followUp = TFollowUp::HighlightColorEnabled;
        break;
    case TPropertyControl::Transparent:
        result.followUp = TFollowUp::Refill;
        break;
    case TPropertyControl::ImageName:
        result.followUp = TFollowUp::TransparentRule;
        break;
    default:
        break;
    }
    return result;
}

TPropertyChangeResult TPropertyChange::numberChanged(TPropertyControl c, const QString& text)
{
    // Empty or blank text writes nothing and shows no message. Example: "  40000 " on ItemWidth
    // trims, parses and stores 32767.
    if (row(c).input != Input::Number)
        return {};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    int number = trimmed.toInt(&ok, 10);
    if (!ok)
        number = fieldMinimum(c);
    if (!startChange())
        return {};
    return apply(c, TPropertyValue::of(storable(c, number)), true);
}

TPropertyChangeResult TPropertyChange::textChanged(TPropertyControl c, const QString& text)
{
    if (row(c).input != Input::Text)
        return {};
    // Caption, status and hint text use the caption character rule; image, sound, link and frame
    // names use the value rule. The character check runs before the selection check.
    const TTextRule rule =
        c == TPropertyControl::Caption || c == TPropertyControl::Status || c == TPropertyControl::HintText
            ? TTextRule::Caption
            : TTextRule::Value;
    if (forbiddenCharacter(text, rule)) {
        prompts().message(forbiddenCharacterMessage(rule));
        return {};
    }
    if (!startChange())
        return {};
    return apply(c, TPropertyValue::of(text), true);
}

TPropertyChangeResult TPropertyChange::checkChanged(TPropertyControl c, bool checked)
{
    // Check boxes are not mergeable, so each toggle gets no burst key.
    if (row(c).input != Input::Check || !startChange())
        return {};
    return apply(c, TPropertyValue::of(checked));
}

TPropertyChangeResult TPropertyChange::choiceChanged(TPropertyControl c, int value)
{
    // A list that shows no item (index -1) or a code outside the list has nothing to write.
    if (row(c).input != Input::Choice || !validChoice(c, value) || !startChange())
        return {};
    // For ImageAlignment the general pages are dropped. The value is true only when the alignment
    // is Free, which enables the image X and Y fields.
    TPropertyChangeResult result = apply(c, TPropertyValue::of(value));
    if (c == TPropertyControl::ImageAlignment) {
        // Only the page whose list changed; the caller knows that page.
        result.followUp = TFollowUp::ImageXYEnabled;
        result.value = value == ImagePlacement::Free;
        result.pages = {};
    }
    return result;
}

TPropertyChangeResult TPropertyChange::colorPressed(TPropertyControl c, int page)
{
    if (row(c).input != Input::Color || page < 1 || page > 3 || !startChange())
        return {};
    // First-scope colours (the hint colours) are written only in state 1, so the dialog starts
    // from state 1 whatever page was pressed.
    const TTazuPanel* ref = reference(scopeOf(c) == Scope::First ? 1 : page);
    if (!ref)
        return {};
    // The dialog starts from the reference button's colour. Cancel changes nothing: with several
    // buttons or all states it would otherwise write one colour over colours that differed.
    const TColor current = TColor(ref->value(row(c).property).number);
    // Starting `chosen` at the current colour gives the dialog a defined result before it runs.
    TColor chosen = current;
    if (!prompts().chooseColor(current, chosen))
        return {};
    return apply(c, TPropertyValue::of(chosen));
}

TPropertyChangeResult TPropertyChange::browseImage()
{
    if (!startChange())
        return {};
    // The image is browsed from the reference's state-1 path. Without a path the dialog opens in
    // the program's "Button Images" folder.
    const TTazuPanel* ref = reference(1);
    const QString current = ref ? ref->imagePath() : QString();
    const QString folder = current.isEmpty() ? programFolder() + QStringLiteral("Button Images")
                                             : QFileInfo(current).absolutePath();
    const QString chosen =
        prompts().openPicture(QStringLiteral("Open Image"),
                              QStringLiteral("All Compatible Image Files (*.jpg *.gif);;"
                                             "JPEG Image Files (*.jpg);;GIF Image Files (*.gif)"),
                              folder);
    // A cancelled dialog changes nothing in the buttons.
    if (chosen.isEmpty())
        return {};
    TPropertyChangeResult result;
    // Unlike a typed image name, a browsed file stores its bare file name as the name and the full
    // chosen path as the path.
    result.shownName = QFileInfo(chosen).fileName();
    result.pages = m_document.form().editStates;
    {
        // No burst key is given here, so this write is not merged with typed edits.
        TDocument::Scope scope(m_document);
        forEachTarget(Scope::Edit, [&](int slot, int s) {
            deleteWorkingCopies(m_document.panel(s, slot)->imageName());
            m_document.setButton(slot, s, TPanelProperty::imageName, TPropertyValue::of(result.shownName));
            m_document.setButton(slot, s, TPanelProperty::imagePath, TPropertyValue::of(chosen));
        });
    }
    result.written = true;
    // The image browse asks the window to run its transparency rule; the sound browse below has no
    // follow-up.
    result.followUp = TFollowUp::TransparentRule;
    return result;
}

TPropertyChangeResult TPropertyChange::browseSound(int page)
{
    if (page < 1 || page > 3 || !startChange())
        return {};
    // The sound reference comes from the pressed page's state, since sounds are written in the
    // edit states.
    const TTazuPanel* ref = reference(page);
    const QString current = ref ? ref->soundPath() : QString();
    const QString folder =
        current.isEmpty() ? programFolder() + QStringLiteral("Sounds") : QFileInfo(current).absolutePath();
    const QString chosen = prompts().openFile(QStringLiteral("Open Sound File"),
                                              QStringLiteral("Au Sound Files (*.au)"), folder);
    if (chosen.isEmpty())
        return {};
    TPropertyChangeResult result;
    result.shownName = QFileInfo(chosen).fileName();
    result.pages = m_document.form().editStates;
    {
        TDocument::Scope scope(m_document);
        forEachTarget(Scope::Edit, [&](int slot, int s) {
            deleteWorkingCopies(m_document.panel(s, slot)->soundName());
            m_document.setButton(slot, s, TPanelProperty::soundPath, TPropertyValue::of(chosen));
            m_document.setButton(slot, s, TPanelProperty::soundName, TPropertyValue::of(result.shownName));
        });
    }
    result.written = true;
    return result;
}

QString TPropertyChange::browseLink()
{
    // The link browse checks no selection and writes nothing; the caller puts the returned name
    // into the link field, whose change then goes through `textChanged`.
    const QString chosen = prompts().openFile(
        QString(), QStringLiteral("HTML Files (*.html *.htm);;All Files (*.*)"), QString());
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).fileName();
}
