/*
 * Runs the button commands of the designer: create, delete, duplicate, cut, copy, paste, reorder,
 * rename, show properties, align, match sizes and space evenly. Every change goes through the
 * document held by m_host; the list tab only serves the rename, which needs its in-place editor.
 * Most commands act on the document's selection list and do nothing, or show a message, when it is
 * empty. Cut runs copy before it deletes, and paste reads back what copy wrote under
 * ButtonsMimeType. Paste falls back to emitting webPagePasted when the clipboard holds a menu as
 * plain text.
 */
#include "shell/ButtonCommands.h"

#include "document/ProjectFileReader.h"
#include "document/ProjectFileWriter.h"
#include "editor/PropertiesWindow.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"
#include "publish/ImportHtml.h"
#include "shell/ButtonListTab.h"
#include "shell/DocumentHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TButtonCommands::TButtonCommands(TDocumentHost& host, TButtonListTab& list, QObject* parent)
    : QObject(parent), m_host(host), m_list(list)
{
}

void TButtonCommands::newButtonButtonClick()
{
    // createButton answers a negative slot when it adds no button; the message then shown is the
    // button-limit one.
    if (m_host.document().createButton() < 0)
        prompts().message(QString::fromLatin1(MaxButtonsMessage));
}

void TButtonCommands::deleteButtonButtonClick()
{
    TDocument& document = m_host.document();
    if (document.form().selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NothingToDeleteMessage));
        return;
    }
    if (prompts().question(QString::fromLatin1(DeleteQuestion), false) != TPrompts::Answer::Yes)
        return;
    // One Scope spans the whole loop, so the deletions of all selected buttons fall under it
    // together.
    TDocument::Scope scope(document);
    // The loop walks a copy of the selection, so any change deleteButton makes to the live list
    // cannot disturb it.
    for (const QString& entry : QStringList(document.form().selectionList))
        document.deleteButton(entry.toInt());
}

namespace {

// The selected buttons in button order.
QList<int> selectedInOrder(const TTazuForm& form)
{
    // The result follows buttonOrder, not the order of selecting: with order "3","1","2" and
    // selection "2","3", it is [3, 2].
    QList<int> found;
    for (const QString& entry : std::as_const(form.buttonOrder))
        if (form.selectionList.contains(entry))
            found << entry.toInt();
    return found;
}

} // namespace

void TButtonCommands::copyButtons()
{
    const TTazuForm& form = m_host.form();
    const QList<int> selected = selectedInOrder(form);
    // With nothing selected the clipboard keeps what it held.
    if (selected.isEmpty())
        return;
    // Two formats go on the clipboard together: the project records, which paste reads back, and
    // the PARAM lines as plain text joined by CR LF. The clipboard takes ownership of the
    // QMimeData.
    auto* data = new QMimeData;
    data->setData(QLatin1String(ButtonsMimeType), buttonRecordsText(form, selected).toUtf8());
    data->setText(buttonParamLines(form, selected).join(QStringLiteral("\r\n")));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TButtonCommands::cutButtons()
{
    TDocument& document = m_host.document();
    if (document.form().selectionList.isEmpty())
        return;
    // Copy must come first: once the buttons are deleted, nothing is selected any more to copy.
    copyButtons();
    TDocument::Scope scope(document, {QStringLiteral("Cut Buttons")});
    for (const QString& entry : QStringList(document.form().selectionList))
        document.deleteButton(entry.toInt());
}

QString TButtonCommands::clipboardWebPage()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Our own button format rules out a web page, so a paste of copied buttons is never taken as
    // text; text without a menu gives an empty result too.
    if (!data || data->hasFormat(QLatin1String(ButtonsMimeType)) || !data->hasText())
        return {};
    const QString text = data->text();
    return TImportHtml::menuCount(TImportHtml::textBytes(text)) > 0 ? text : QString();
}

void TButtonCommands::pasteButtons()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Without our format the text may still be a page holding a menu; otherwise the paste does
    // nothing.
    if (!data->hasFormat(QLatin1String(ButtonsMimeType))) {
        if (const QString page = clipboardWebPage(); !page.isEmpty())
            emit webPagePasted(page);
        return;
    }
    TButtonRecordsResult read = readButtonRecords(data->data(QLatin1String(ButtonsMimeType)));
    // A records text that fails to read, or that holds no buttons, adds nothing and shows no
    // message.
    if (!read.error.isEmpty() || read.buttons.empty())
        return;
    TDocument& document = m_host.document();
    const TTazuForm& form = document.form();
    // The limit is checked for the whole paste before anything is added: with 3 buttons, 2 pasted
    // and MaxButtons 4, nothing is pasted.
    if (form.buttonCount() + int(read.buttons.size()) > TTazuForm::MaxButtons) {
        prompts().message(QString::fromLatin1(MaxButtonsMessage));
        return;
    }
    // A grid step away from the copied ones, so that the copies show.
    const int dx = form.grid() && form.gridX() > 0 ? form.gridX() : 10;
    const int dy = form.grid() && form.gridY() > 0 ? form.gridY() : 10;
    // Each state of each button moves by the same step, so the states stay lined up with each
    // other.
    for (auto& states : read.buttons)
        for (auto& p : states)
            p->SetBounds(p->Left() + dx, p->Top() + dy, p->Width(), p->Height());
    QStringList pasted;
    {
        TDocument::Scope scope(document, {read.buttons.size() == 1 ? QStringLiteral("Paste Button")
                                                                   : QStringLiteral("Paste Buttons")});
        // addButtons returns the new slots, which become the selection once the block has closed
        // the Scope.
        for (int slot : document.addButtons(std::move(read.buttons)))
            pasted << QString::number(slot);
    }
    document.setSelection(pasted);
}

namespace {

// The order with the selected buttons moved: each one place toward the start (`by` -1) or the end
// (+1) past an unselected neighbour, or all to the start or the end keeping their own order.
QStringList reordered(const TTazuForm& form, int by, bool all)
{
    QStringList order = form.buttonOrder;
    // The rules hold for any selection; an empty one leaves the order as it is.
    const auto selected = [&](const QString& entry) { return form.selectionList.contains(entry); };
    if (all) {
        QStringList chosen;
        QStringList rest;
        for (const QString& entry : std::as_const(order))
            (selected(entry) ? chosen : rest) << entry;
        // For example order A B C D with B and D selected gives B D A C toward the start and A C B
        // D toward the end.
        return by < 0 ? chosen + rest : rest + chosen;
    }
    if (by < 0) {
        // Sweeping from the start, a selected entry swaps with the unselected one before it; with
        // A B C D and B, C selected, B passes A, then C passes A as well, giving B C A D. A
        // selected entry at the start, or right behind another selected one that could not move,
        // stays where it is.
        for (qsizetype i = 1; i < order.size(); ++i)
            if (selected(order[i]) && !selected(order[i - 1]))
                order.swapItemsAt(i, i - 1);
    } else {
        // The mirror sweep from the end, so a run of selected entries moves one place down
        // together.
        for (qsizetype i = order.size() - 2; i >= 0; --i)
            if (selected(order[i]) && !selected(order[i + 1]))
                order.swapItemsAt(i, i + 1);
    }
    return order;
}

} // namespace

void TButtonCommands::moveUp()
{
    m_host.document().setButtonOrder(reordered(m_host.form(), -1, false));
}

void TButtonCommands::moveDown()
{
    m_host.document().setButtonOrder(reordered(m_host.form(), 1, false));
}

void TButtonCommands::moveToTop()
{
    m_host.document().setButtonOrder(reordered(m_host.form(), -1, true));
}

void TButtonCommands::moveToBottom()
{
    m_host.document().setButtonOrder(reordered(m_host.form(), 1, true));
}

void TButtonCommands::bDuplicateItemClick()
{
    TDocument& document = m_host.document();
    if (document.form().selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NothingToDuplicateMessage));
        return;
    }
    // The source is the last entry of the selection list, which the list tab appends to as rows
    // are chosen.
    const int source = document.form().selectionList.last().toInt();
    // The Scope opens before createButton, so creating the button and copying its properties fall
    // under one "Duplicate Button" Scope.
    TDocument::Scope scope(document, {QStringLiteral("Duplicate Button")});
    const int target = document.createButton();
    if (target < 0) {
        prompts().message(QString::fromLatin1(MaxButtonsMessage));
        return;
    }
    // Everything but the place, which the new-button placement chose, and the name in the list.
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* from = document.panel(s, source);
        if (!from)
            continue;
        for (int i = 0; i < PanelPropertyCount; ++i) {
            const auto property = TPanelProperty(i);
            if (property != TPanelProperty::Left && property != TPanelProperty::Top &&
                property != TPanelProperty::itemName)
                document.setButton(target, s, property, from->value(property));
        }
    }
}

void TButtonCommands::propertiesBtnClick()
{
    // With no selection the properties window is neither updated nor shown.
    if (m_host.form().selectionList.isEmpty())
        return;
    m_host.properties().updatePropertiesWindow();
    m_host.showProperties();
}

void TButtonCommands::renameButtonClick()
{
    if (!m_list.hasSelectedRows())
        return;
    // The tab is brought forward first so that the list showing the in-place editor is visible.
    emit buttonsTabWanted();
    m_list.editFirstSelected();
}

void TButtonCommands::align(TAlignEdge edge)
{
    // The alignment commands act on the document as a whole, through the functions of the editor's
    // align commands.
    alignButtons(m_host.document(), edge);
}

void TButtonCommands::matchSize(TSizeMatch match)
{
    matchSizes(m_host.document(), match);
}

void TButtonCommands::space(TSpacing spacing)
{
    spaceEvenly(m_host.document(), spacing);
}
