#pragma once

#include "editor/AlignCommands.h"

#include <QObject>

class TButtonListTab;
class TDocumentHost;

// The commands on whole buttons: new, delete, duplicate, properties, rename and align. They
// change the document; the list, the preview and the properties window follow it.
class TButtonCommands : public QObject {
    Q_OBJECT
public:
    TButtonCommands(TDocumentHost& host, TButtonListTab& list, QObject* parent = nullptr);

    void newButtonButtonClick();
    void deleteButtonButtonClick();
    void bDuplicateItemClick();
    void propertiesBtnClick();
    void renameButtonClick();
    void align(TAlignEdge edge);

signals:
    // The Buttons tab must come to the front (before an in-place rename).
    void buttonsTabWanted();

private:
    TDocumentHost& m_host;
    TButtonListTab& m_list;
};

inline constexpr const char* NothingToDeleteMessage =
    "Sorry, I cannot delete because you have no button(s) selected.";
inline constexpr const char* DeleteQuestion = "Are you sure you want to delete the selected button(s)?";
inline constexpr const char* NothingToDuplicateMessage =
    "You must select the button you want to duplicate before pressing the \"Duplicate\" button.";
