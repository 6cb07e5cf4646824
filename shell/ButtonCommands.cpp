#include "shell/ButtonCommands.h"

#include "editor/PropertiesWindow.h"
#include "platform/Prompts.h"
#include "shell/ButtonListTab.h"
#include "shell/DocumentHost.h"

TButtonCommands::TButtonCommands(TDocumentHost& host, TButtonListTab& list, QObject* parent)
    : QObject(parent), m_host(host), m_list(list)
{
}

void TButtonCommands::newButtonButtonClick()
{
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
    TDocument::Scope scope(document);
    for (const QString& entry : QStringList(document.form().selectionList))
        document.deleteButton(entry.toInt());
}

void TButtonCommands::bDuplicateItemClick()
{
    TDocument& document = m_host.document();
    if (document.form().selectionList.isEmpty()) {
        prompts().message(QString::fromLatin1(NothingToDuplicateMessage));
        return;
    }
    const int source = document.form().selectionList.last().toInt();
    TDocument::Scope scope(document);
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
    if (m_host.form().selectionList.isEmpty())
        return;
    TPropertiesWindow& properties = m_host.properties();
    properties.updatePropertiesWindow();
    properties.show();
    properties.raise();
}

void TButtonCommands::renameButtonClick()
{
    if (!m_list.hasSelectedRows())
        return;
    emit buttonsTabWanted();
    m_list.editFirstSelected();
}

void TButtonCommands::align(TAlignEdge edge)
{
    alignButtons(m_host.document(), edge);
}
