#pragma once

#include "document/Document.h"

#include <QObject>
#include <memory>

class QWidget;
class TEditHistory;
class TPreviewWindow;
class TPropertiesWindow;

// Owns the document of the run, its undo history and the windows that edit it: the preview and
// the button properties window. The windows live as long as the host and follow the document through its
// announcements, also when a new design replaces the open one.
class TDocumentHost : public QObject {
    Q_OBJECT
public:
    // `windowParent` is the main window: the preview and properties windows stay above it.
    explicit TDocumentHost(QWidget* windowParent);
    ~TDocumentHost() override;

    TDocument& document() const { return *m_document; }
    TEditHistory& history() const { return *m_history; }
    const TTazuForm& form() const { return m_document->form(); }
    TPreviewWindow& preview() const { return *m_preview; }
    // The properties window is built when first needed: it is the largest window and most
    // sessions open it late, so start-up does not wait for it.
    TPropertiesWindow& properties();
    // Shows the properties window in front, the first time beside the preview.
    void showProperties();
    bool hasPropertiesWindow() const { return m_properties != nullptr; }

    // A fresh design with defaults and no buttons.
    void NewApplet();

private:
    QWidget* m_windowParent;
    std::unique_ptr<TDocument> m_document;
    TEditHistory* m_history;
    TPreviewWindow* m_preview = nullptr;
    TPropertiesWindow* m_properties = nullptr;
};
