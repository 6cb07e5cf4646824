/*
 * Builds the document from NewAppletDocument, its history and the preview at once, and the
 * properties window only on first request. Both windows take the main window as parent.
 */
#include "shell/DocumentHost.h"

#include "document/NewApplet.h"
#include "editor/EditHistory.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "shell/WindowPlacement.h"

TDocumentHost::TDocumentHost(QWidget* windowParent)
    : m_windowParent(windowParent), m_document(std::make_unique<TDocument>(NewAppletDocument())),
      m_history(new TEditHistory(*m_document, this))
{
    m_preview = new TPreviewWindow(*m_document, m_windowParent);
}

TDocumentHost::~TDocumentHost()
{
    // The windows and the history listen to the document: they go first.
    delete m_properties;
    delete m_preview;
    // Deleted explicitly because the members, m_document among them, are destroyed before
    // QObject's own cleanup runs.
    delete m_history;
}

void TDocumentHost::showProperties()
{
    TPropertiesWindow& window = properties();
    if (!window.isVisible() && m_preview && m_preview->isVisible())
        placeBeside(window, *m_preview);
    window.show();
    window.raise();
}

TPropertiesWindow& TDocumentHost::properties()
{
    if (!m_properties)
        m_properties = new TPropertiesWindow(*m_document, m_windowParent);
    return *m_properties;
}

void TDocumentHost::NewApplet()
{
    // The same document object is refilled, so the windows and history that hold it stay valid.
    m_document->replace(NewAppletDocument());
}
