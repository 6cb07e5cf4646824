#pragma once

#include "document/Document.h"

#include <QString>
#include <array>

// The controls of the button properties window that write into the selected buttons. The
// instances of a control on the three pages share one entry.
enum class TPropertyControl {
    ItemWidth,
    ItemHeight,
    ItemX,
    ItemY,
    BorderWidth,
    BorderShading,
    ImageX,
    ImageY,
    GradientFill,
    ImageName,
    ImageAlignment,
    BorderStyle,
    BkColor,
    FadeColor,
    BorderColor,
    Caption,
    FontSize,
    FontName,
    FontStyle,
    FontAlignment,
    FontColor,
    FontShadowColor,
    UseShadow,
    ShowHighlight,
    HighlightColor,
    Transparent,
    SoundName,
    Link,
    TargetFrame,
    Status,
    HintText,
    HintFont,
    HintSize,
    HintStyle,
    HintTextColor,
    HintBkColor,
    HintBorderColor,
};

// What the window does after a change besides what the document announces.
enum class TFollowUp {
    None,
    FadeColorEnabled,      // "&Fade Color" enabled = value, on `pages`
    ShadingEnabled,        // "Shading" enabled = value, on `pages`
    UseShadow,             // "Use Shadow" checked = value and "Font &Shadow Color" enabled = value
    HighlightColorEnabled, // the highlight "Color" button enabled = value, on `pages`
    ImageXYEnabled,        // image "X:" and "Y:" enabled = value, on `pages`
    Refill,                // fill the whole window again
    TransparentRule,       // uncheck the "On Load" page's "Transparent" box (its own rule runs)
};

struct TPropertyChangeResult {
    // True when the rule ran to its end (the values were written; an equal value changes
    // nothing in the document).
    bool written = false;
    TFollowUp followUp = TFollowUp::None;
    bool value = false;
    // The pages (states 1..3) the follow-up and `shownName` apply to.
    std::array<bool, 3> pages{};
    // A file chosen by a browse button: its name, shown in the field of each page in `pages`.
    QString shownName;
};

// The one rule by which every control of the button properties window writes into the document:
// the character checks, the empty selection, the colour and file dialogs, the write into the
// selected buttons' state objects in the control's scope and the extra steps. It touches no
// widget: the document announces what changed, and the result says which follow-up the window
// does.
class TPropertyChange {
public:
    explicit TPropertyChange(TDocument& document) : m_document(document) {}

    // A numeric field's text changed.
    TPropertyChangeResult numberChanged(TPropertyControl control, const QString& text);
    // A text field (caption, image, sound, link, target frame, status, hint) changed.
    TPropertyChangeResult textChanged(TPropertyControl control, const QString& text);
    // A check box changed.
    TPropertyChangeResult checkChanged(TPropertyControl control, bool checked);
    // A list or toggle-button group chose `value`: the list index, the size shown, the style
    // code (plain 0, italic 1, bold 2) or the alignment code (1, 2, 3).
    TPropertyChangeResult choiceChanged(TPropertyControl control, int value);
    // A colour button on the page of state `page` was pressed.
    TPropertyChangeResult colorPressed(TPropertyControl control, int page);
    // The image browse button; the sound browse button on the page of state `page`.
    TPropertyChangeResult browseImage();
    TPropertyChangeResult browseSound(int page);
    // The link browse button: the chosen file's name without folder, empty when cancelled.
    static QString browseLink();

    // The minimum a numeric field gives for text that is not a whole number.
    static int fieldMinimum(TPropertyControl control);

    static constexpr const char* NoSelectionMessage = "You do not have any buttons selected.";

private:
    enum class Scope { Edit, All, First, Second };

    // Writes `value`; typed numbers and texts (mergeable) make one undo step per burst.
    TPropertyChangeResult apply(TPropertyControl control, const TPropertyValue& value, bool mergeable = false);
    bool startChange();
    void write(TPropertyControl control, int slot, int state, const TPropertyValue& value);
    template <typename F> void forEachTarget(Scope scope, F&& f);
    const TTazuPanel* reference(int state) const;
    static Scope scopeOf(TPropertyControl control);

    TDocument& m_document;
};
