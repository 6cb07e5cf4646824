#include "editor/PropertyChange.h"

#include "platform/AppGlobals.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"
#include "publish/WorkingFolders.h"
#include "render/ImageFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

constexpr int Int16Min = std::numeric_limits<qint16>::min();
constexpr int Int16Max = std::numeric_limits<qint16>::max();

// The working copies of an old image or sound name go before the new name is stored, so that a
// later copy (which never replaces) does not find a stale file of the same name. Only plain file
// names are working copies: a typed "../x" reaches nothing outside the folders.
void deleteWorkingCopies(const QString& name)
{
    for (const char* folder : {RequiredFilesFolder, AppletTempFolder}) {
        const QString path = workingCopyPath(workingFolder(folder), name);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

bool isNumeric(TPropertyControl c)
{
    switch (c) {
    case TPropertyControl::ItemWidth:
    case TPropertyControl::ItemHeight:
    case TPropertyControl::ItemX:
    case TPropertyControl::ItemY:
    case TPropertyControl::BorderWidth:
    case TPropertyControl::BorderShading:
    case TPropertyControl::ImageX:
    case TPropertyControl::ImageY:
        return true;
    default:
        return false;
    }
}

bool isColor(TPropertyControl c)
{
    switch (c) {
    case TPropertyControl::BkColor:
    case TPropertyControl::FadeColor:
    case TPropertyControl::BorderColor:
    case TPropertyControl::FontColor:
    case TPropertyControl::FontShadowColor:
    case TPropertyControl::HighlightColor:
    case TPropertyControl::HintTextColor:
    case TPropertyControl::HintBkColor:
    case TPropertyControl::HintBorderColor:
        return true;
    default:
        return false;
    }
}

// A typed number outside a field's range is used as typed, but it must still fit the property
// it goes into: sizes are never negative and 16-bit properties must not wrap around.
int storable(TPropertyControl c, int v)
{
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

TColor colorOf(TPropertyControl c, const TTazuPanel& p)
{
    switch (c) {
    case TPropertyControl::BkColor:
        return p.bkColor();
    case TPropertyControl::FadeColor:
        return p.fadeColor();
    case TPropertyControl::BorderColor:
        return p.borderColor();
    case TPropertyControl::FontColor:
        return p.fontColor();
    case TPropertyControl::FontShadowColor:
        return p.fontShadowColor();
    case TPropertyControl::HighlightColor:
        return p.highlightColor();
    case TPropertyControl::HintTextColor:
        return p.hintTextClr();
    case TPropertyControl::HintBkColor:
        return p.hintBkClr();
    default:
        return p.hintBdrClr();
    }
}

} // namespace

int TPropertyChange::fieldMinimum(TPropertyControl control)
{
    return control == TPropertyControl::ItemX || control == TPropertyControl::ItemY ? -10000 : 0;
}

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

bool TPropertyChange::repaints(TPropertyControl c)
{
    switch (c) {
    case TPropertyControl::ItemX:
    case TPropertyControl::ItemY:
    case TPropertyControl::SoundName:
        return false;
    default:
        return scopeOf(c) == Scope::Edit || scopeOf(c) == Scope::All;
    }
}

bool TPropertyChange::isToggle(TPropertyControl c)
{
    return c == TPropertyControl::FontStyle || c == TPropertyControl::FontAlignment ||
           c == TPropertyControl::HintStyle;
}

TTazuPanel* TPropertyChange::reference(int state) const
{
    if (m_form.selectionList.isEmpty())
        return nullptr;
    return m_form.panel(state, m_form.selectionList.first().toInt());
}

bool TPropertyChange::startChange(bool testUpdating)
{
    if (testUpdating && updatingControls)
        return false;
    if (m_form.selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NoSelectionMessage));
        return false;
    }
    m_form.Setmodified(true);
    return true;
}

template <typename F> void TPropertyChange::forEachTarget(Scope scope, F&& f)
{
    std::array<bool, 3> states{};
    switch (scope) {
    case Scope::Edit:
        states = m_form.editStates;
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
    // A copy: a dialog or a callback must not change the list being walked.
    const QStringList selection = m_form.selectionList;
    for (const QString& entry : selection)
        for (int s = 1; s <= 3; ++s)
            if (states[s - 1])
                if (TTazuPanel* p = m_form.panel(s, entry.toInt()))
                    f(*p);
}

void TPropertyChange::write(TPropertyControl c, TTazuPanel& p, const Value& v)
{
    switch (c) {
    case TPropertyControl::ItemWidth:
        p.SetWidth(v.number);
        break;
    case TPropertyControl::ItemHeight:
        p.SetHeight(v.number);
        break;
    case TPropertyControl::ItemX:
        p.SetLeft(v.number);
        break;
    case TPropertyControl::ItemY:
        p.SetTop(v.number);
        break;
    case TPropertyControl::BorderWidth:
        p.SetborderWidth(qint16(v.number));
        break;
    case TPropertyControl::BorderShading:
        p.SetborderShading(v.number);
        break;
    case TPropertyControl::ImageX:
        p.SetimageX(qint16(v.number));
        break;
    case TPropertyControl::ImageY:
        p.SetimageY(qint16(v.number));
        break;
    case TPropertyControl::GradientFill:
        p.Setfade(v.checked);
        break;
    case TPropertyControl::ImageName:
        deleteWorkingCopies(p.imageName());
        p.SetimageName(v.text);
        p.SetimagePath(v.text);
        LoadImage(p, QString());
        break;
    case TPropertyControl::ImageAlignment:
        p.SetimageStyle(quint8(v.number));
        break;
    case TPropertyControl::BorderStyle:
        p.SetborderStyle(qint16(v.number / 2 + 1));
        p.Setraised(v.number % 2 == 0);
        break;
    case TPropertyControl::BkColor:
        p.SetbkColor(v.color);
        break;
    case TPropertyControl::FadeColor:
        p.SetfadeColor(v.color);
        break;
    case TPropertyControl::BorderColor:
        p.SetborderColor(v.color);
        break;
    case TPropertyControl::Caption:
        p.SetCaption(v.text);
        p.Setmodified(true);
        break;
    case TPropertyControl::FontSize:
        p.SetfontSize(quint8(v.number));
        break;
    case TPropertyControl::FontName:
        p.SetfontName(quint8(v.number));
        break;
    case TPropertyControl::FontStyle:
        p.SetfontStyle(quint8(v.number));
        break;
    case TPropertyControl::FontAlignment:
        p.SetfontAlignment(quint8(v.number));
        break;
    case TPropertyControl::FontColor:
        p.SetfontColor(v.color);
        break;
    case TPropertyControl::FontShadowColor:
        p.SetfontShadowColor(v.color);
        break;
    case TPropertyControl::UseShadow:
        p.SetfontShadow(v.checked);
        break;
    case TPropertyControl::ShowHighlight:
        p.SetshowHighlight(v.checked);
        break;
    case TPropertyControl::HighlightColor:
        p.SethighlightColor(v.color);
        break;
    case TPropertyControl::Transparent:
        p.SettransparentBk(v.checked);
        if (v.checked)
            p.Setfade(false);
        break;
    case TPropertyControl::SoundName:
        deleteWorkingCopies(p.soundName());
        p.SetsoundName(v.text);
        p.SetsoundPath(v.text);
        break;
    case TPropertyControl::Link:
        p.Setlink(v.text);
        break;
    case TPropertyControl::TargetFrame:
        p.Setframe(v.text);
        break;
    case TPropertyControl::Status:
        p.Setstatus(v.text);
        break;
    case TPropertyControl::HintText:
        p.SethintText(v.text);
        break;
    case TPropertyControl::HintFont:
        p.SethintFont(quint8(v.number));
        break;
    case TPropertyControl::HintSize:
        p.SethintSize(qint16(v.number));
        break;
    case TPropertyControl::HintStyle:
        p.SethintStyle(quint8(v.number));
        break;
    case TPropertyControl::HintTextColor:
        p.SethintTextClr(v.color);
        break;
    case TPropertyControl::HintBkColor:
        p.SethintBkClr(v.color);
        break;
    case TPropertyControl::HintBorderColor:
        p.SethintBdrClr(v.color);
        break;
    }
}

TPropertyChangeResult TPropertyChange::apply(TPropertyControl c, const Value& v)
{
    TPropertyChangeResult result;
    const bool repaint = repaints(c);
    forEachTarget(scopeOf(c), [&](TTazuPanel& p) {
        write(c, p, v);
        if (repaint && c != TPropertyControl::HighlightColor)
            result.repaint << &p;
    });
    // The highlight colour repaints every state of the selected buttons, written or not.
    if (c == TPropertyControl::HighlightColor)
        forEachTarget(Scope::All, [&](TTazuPanel& p) { result.repaint << &p; });
    result.written = true;
    result.value = v.checked;
    result.pages = m_form.editStates;
    switch (c) {
    case TPropertyControl::GradientFill:
        result.followUp = TFollowUp::FadeColorEnabled;
        break;
    case TPropertyControl::BorderStyle:
        result.followUp = TFollowUp::ShadingEnabled;
        result.value = v.number >= 4;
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
    if (!isNumeric(c) || updatingControls)
        return {};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    int number = trimmed.toInt(&ok, 10);
    if (!ok)
        number = fieldMinimum(c);
    if (!startChange(true))
        return {};
    Value v;
    v.number = storable(c, number);
    return apply(c, v);
}

TPropertyChangeResult TPropertyChange::textChanged(TPropertyControl c, const QString& text)
{
    if (updatingControls)
        return {};
    switch (c) {
    case TPropertyControl::Caption:
    case TPropertyControl::Status:
    case TPropertyControl::HintText:
        if (checkCharacters(text))
            return {};
        break;
    case TPropertyControl::ImageName:
    case TPropertyControl::SoundName:
    case TPropertyControl::Link:
    case TPropertyControl::TargetFrame:
        if (checkCharacters2(text))
            return {};
        break;
    default:
        return {};
    }
    if (!startChange(true))
        return {};
    Value v;
    v.text = text;
    return apply(c, v);
}

TPropertyChangeResult TPropertyChange::checkChanged(TPropertyControl c, bool checked)
{
    if (c != TPropertyControl::GradientFill && c != TPropertyControl::UseShadow &&
        c != TPropertyControl::ShowHighlight && c != TPropertyControl::Transparent)
        return {};
    if (!startChange(true))
        return {};
    Value v;
    v.checked = checked;
    return apply(c, v);
}

TPropertyChangeResult TPropertyChange::choiceChanged(TPropertyControl c, int value)
{
    // A list that shows no item (index -1) or a code outside the list has nothing to write.
    int count = 0;
    switch (c) {
    case TPropertyControl::ImageAlignment:
        count = 6;
        break;
    case TPropertyControl::BorderStyle:
        count = 6;
        break;
    case TPropertyControl::FontName:
    case TPropertyControl::HintFont:
    case TPropertyControl::FontStyle:
    case TPropertyControl::HintStyle:
        count = 3;
        break;
    case TPropertyControl::FontAlignment:
        if (value < 1 || value > 3)
            return {};
        count = 4;
        break;
    case TPropertyControl::FontSize:
    case TPropertyControl::HintSize:
        count = 256;
        if (value < 1)
            return {};
        break;
    default:
        return {};
    }
    if (value < 0 || value >= count)
        return {};
    if (!startChange(!isToggle(c)))
        return {};
    Value v;
    v.number = value;
    TPropertyChangeResult result = apply(c, v);
    if (c == TPropertyControl::ImageAlignment) {
        // Only the page whose list changed; the caller knows that page.
        result.followUp = TFollowUp::ImageXYEnabled;
        result.value = value == 0;
        result.pages = {};
    }
    return result;
}

TPropertyChangeResult TPropertyChange::colorPressed(TPropertyControl c, int page)
{
    if (!isColor(c) || page < 1 || page > 3)
        return {};
    if (!startChange(true))
        return {};
    const bool hint = c == TPropertyControl::HintTextColor || c == TPropertyControl::HintBkColor ||
                      c == TPropertyControl::HintBorderColor;
    const TTazuPanel* ref = reference(hint ? 1 : page);
    if (!ref)
        return {};
    Value v;
    // Cancel gives the reference colour back, and the rule goes on with it.
    v.color = colorOf(c, *ref);
    TColor chosen = v.color;
    if (prompts().chooseColor(v.color, chosen))
        v.color = chosen;
    return apply(c, v);
}

TPropertyChangeResult TPropertyChange::browseImage()
{
    if (!startChange(false))
        return {};
    const TTazuPanel* ref = reference(1);
    const QString current = ref ? ref->imagePath() : QString();
    const QString folder = current.isEmpty() ? programFolder() + QStringLiteral("Button Images")
                                             : QFileInfo(current).absolutePath();
    const QString chosen =
        prompts().openFile(QStringLiteral("Open Image"),
                           QStringLiteral("All Compatible Image Files (*.jpg *.gif);;"
                                          "JPEG Image Files (*.jpg);;GIF Image Files (*.gif)"),
                           folder);
    // A cancelled dialog changes nothing in the buttons.
    if (chosen.isEmpty())
        return {};
    TPropertyChangeResult result;
    result.shownName = QFileInfo(chosen).fileName();
    result.pages = m_form.editStates;
    forEachTarget(Scope::Edit, [&](TTazuPanel& p) {
        deleteWorkingCopies(p.imageName());
        p.SetimageName(result.shownName);
        p.SetimagePath(chosen);
        LoadImage(p, QString());
        result.repaint << &p;
    });
    result.written = true;
    result.followUp = TFollowUp::TransparentRule;
    return result;
}

TPropertyChangeResult TPropertyChange::browseSound(int page)
{
    if (page < 1 || page > 3 || !startChange(false))
        return {};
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
    result.pages = m_form.editStates;
    forEachTarget(Scope::Edit, [&](TTazuPanel& p) {
        deleteWorkingCopies(p.soundName());
        p.SetsoundPath(chosen);
        p.SetsoundName(result.shownName);
    });
    result.written = true;
    return result;
}

QString TPropertyChange::browseLink()
{
    const QString chosen = prompts().openFile(
        QString(), QStringLiteral("HTML Files (*.html *.htm);;All Files (*.*)"), QString());
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).fileName();
}
