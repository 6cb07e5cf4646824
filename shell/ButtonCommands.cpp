#include "shell/ButtonCommands.h"

#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "editor/RenderBridge.h"
#include "platform/AppGlobals.h"
#include "platform/Prompts.h"
#include "shell/ButtonListTab.h"
#include "shell/DocumentHost.h"

#include <QListWidget>

namespace {

// The properties a duplicate takes from its source, state by state; position and name stay.
void copyState(const TTazuPanel& from, TTazuPanel& to)
{
    to.SetbkColor(from.bkColor());
    to.SetborderColor(from.borderColor());
    to.SetfadeColor(from.fadeColor());
    to.SetborderWidth(from.borderWidth());
    to.SetborderStyle(from.borderStyle());
    to.Setraised(from.raised());
    to.SetborderShading(from.borderShading());
    to.Setfade(from.fade());
    to.SetimageName(from.imageName());
    to.SetimageStyle(from.imageStyle());
    to.SetimageX(from.imageX());
    to.SetimageY(from.imageY());
    to.SetfontName(from.fontName());
    to.SetfontSize(from.fontSize());
    to.SetfontStyle(from.fontStyle());
    to.SetfontColor(from.fontColor());
    to.SetfontShadowColor(from.fontShadowColor());
    to.SetfontShadow(from.fontShadow());
    to.SetfontAlignment(from.fontAlignment());
    to.SethintText(from.hintText());
    to.SethintFont(from.hintFont());
    to.SethintSize(from.hintSize());
    to.SethintStyle(from.hintStyle());
    to.SethintBkClr(from.hintBkClr());
    to.SethintBdrClr(from.hintBdrClr());
    to.SethintTextClr(from.hintTextClr());
    to.Setlink(from.link());
    to.Setframe(from.frame());
    to.Setstatus(from.status());
    to.SetsoundName(from.soundName());
    to.SetitemLink(from.itemLink());
    to.SetimagePath(from.imagePath());
    to.Setstate(from.state());
    to.SetsoundPath(from.soundPath());
    to.SetCaption(from.Caption());
    to.SetWidth(from.Width());
    to.SetHeight(from.Height());
    to.SethighlightColor(from.highlightColor());
    to.SetshowHighlight(from.showHighlight());
    to.SettransparentBk(from.transparentBk());
}

} // namespace

TButtonCommands::TButtonCommands(TDocumentHost& host, TButtonListTab& list, QObject* parent)
    : QObject(parent), m_host(host), m_list(list)
{
}

void TButtonCommands::newButtonButtonClick()
{
    if (m_host.form().CreateMenuItem() >= 0)
        m_host.preview().syncButtons();
}

void TButtonCommands::deleteButtonButtonClick()
{
    TTazuForm& form = m_host.form();
    if (form.selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NothingToDeleteMessage));
        return;
    }
    if (prompts().question(QString::fromLatin1(DeleteQuestion), false) != TPrompts::Answer::Yes)
        return;
    const qsizetype count = form.selectionList.size();
    for (qsizetype i = 0; i < count && !form.selectionList.isEmpty(); ++i) {
        const int slot = form.selectionList.first().toInt();
        UpdatingControlsGuard guard;
        const int position = int(form.buttonOrder.indexOf(QString::number(slot)));
        if (position >= 0)
            m_list.removeRow(position);
        form.DeleteItem(slot);
        // A slot without a button (not expected) must still leave the selection.
        form.selectionList.removeAll(QString::number(slot));
    }
    m_host.preview().syncButtons();
}

void TButtonCommands::bDuplicateItemClick()
{
    TTazuForm& form = m_host.form();
    if (form.selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NothingToDuplicateMessage));
        return;
    }
    const int source = form.selectionList.last().toInt();
    if (form.CreateMenuItem() < 0)
        return;
    const int target = form.buttonOrder.last().toInt();
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* from = form.panel(s, source);
        TTazuPanel* to = form.panel(s, target);
        if (!from || !to)
            continue;
        copyState(*from, *to);
        const QString error = RenderBridge::loadImage(*to, QString());
        to->Setmodified(true);
        if (!error.isEmpty())
            prompts().message(error);
    }
    m_host.preview().syncButtons();
    m_host.preview().repaintButton(target);
}

void TButtonCommands::propertiesBtnClick()
{
    if (m_host.form().selectionList.isEmpty())
        return;
    TPropertiesWindow& properties = m_host.properties();
    properties.updatePropertiesWindow();
    properties.show();
    properties.raise();
}

void TButtonCommands::RenameItem1Click()
{
    if (m_list.ItemListBox->selectedItems().isEmpty())
        return;
    if (showButtonsTab)
        showButtonsTab();
    m_list.editFirstSelected();
}

void TButtonCommands::align(TAlignEdge edge)
{
    const QList<int> moved = alignButtons(m_host.form(), edge);
    for (int slot : moved)
        m_host.preview().repaintButton(slot);
}
