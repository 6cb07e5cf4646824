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
    void matchSize(TSizeMatch match);
    void space(TSpacing spacing);

    // The clipboard: the selected buttons in a format of our own (their project file records)
    // and, as plain text, their PARAM lines. Pasting adds them as new buttons, a grid step away,
    // and selects them.
    void copyButtons();
    void cutButtons();
    void pasteButtons();
    // Plain text on the clipboard that holds a menu (a web page, or the fragment of one); empty
    // when the clipboard holds none, or holds buttons.
    static QString clipboardWebPage();

    // The button order: the selected buttons one place up or down, or to the top or bottom,
    // keeping their own order.
    void moveUp();
    void moveDown();
    void moveToTop();
    void moveToBottom();

signals:
    // The Buttons tab must come to the front (before an in-place rename).
    void buttonsTabWanted();
    // Paste found a menu as text: it opens as a new design.
    void webPagePasted(const QString& page);

private:
    TDocumentHost& m_host;
    TButtonListTab& m_list;
};

inline constexpr const char* ButtonsMimeType = "application/x-quellmark-buttons";
inline constexpr const char* NothingToDeleteMessage =
    "Sorry, I cannot delete because you have no button(s) selected.";
inline constexpr const char* DeleteQuestion = "Are you sure you want to delete the selected button(s)?";
inline constexpr const char* NothingToDuplicateMessage =
    "You must select the button you want to duplicate before pressing the \"Duplicate\" button.";
