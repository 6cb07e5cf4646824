#pragma once

#include "document/TazuForm.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;
class TPreviewWindow;
class TPropertiesWindow;

// Owns the one open document and the windows that show it (preview and properties). Replacing
// the document rebuilds both windows; other windows ask the host each time instead of keeping
// pointers across a reset.
class TDocumentHost : public QObject {
    Q_OBJECT
public:
    // `windowParent` is the main window: the preview and properties windows stay above it.
    explicit TDocumentHost(QWidget* windowParent);
    ~TDocumentHost() override;

    TTazuForm& form() const { return *m_form; }
    TPreviewWindow& preview() const { return *m_preview; }
    // The properties window is built when first needed: it is the largest window and most
    // sessions open it late, so start-up does not wait for it.
    TPropertiesWindow& properties();
    bool hasPropertiesWindow() const { return m_properties != nullptr; }

    // A fresh document with defaults and no buttons.
    void NewApplet();
    // Puts `form` in place of the document (a loaded project).
    void setDocument(std::unique_ptr<TTazuForm> form);

signals:
    // The document and its windows were replaced; listeners wire themselves to the new ones.
    void documentReset();

private:
    QWidget* m_windowParent;
    std::unique_ptr<TTazuForm> m_form;
    TPreviewWindow* m_preview = nullptr;
    TPropertiesWindow* m_properties = nullptr;
};
