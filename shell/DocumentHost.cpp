#include "shell/DocumentHost.h"

#include "document/NewApplet.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"

TDocumentHost::TDocumentHost(QWidget* windowParent) : m_windowParent(windowParent)
{
    setDocument(NewAppletDocument());
}

TDocumentHost::~TDocumentHost()
{
    // The windows refer to the document: they go first.
    delete m_properties;
    delete m_preview;
}

TPropertiesWindow& TDocumentHost::properties()
{
    if (!m_properties) {
        m_properties = new TPropertiesWindow(*m_form, *m_preview, m_windowParent);
        m_preview->setPropertiesWindow(m_properties);
        m_properties->updatePropertiesWindow();
    }
    return *m_properties;
}

void TDocumentHost::NewApplet()
{
    setDocument(NewAppletDocument());
}

void TDocumentHost::setDocument(std::unique_ptr<TTazuForm> form)
{
    const bool previewShown = m_preview && m_preview->isVisible();
    QPoint previewPos = m_preview ? m_preview->pos() : QPoint();
    delete m_properties;
    delete m_preview;
    m_properties = nullptr;
    m_preview = nullptr;
    m_form = std::move(form);
    m_preview = new TPreviewWindow(*m_form, m_windowParent);
    if (previewShown) {
        m_preview->move(previewPos);
        m_preview->show();
    }
    emit documentReset();
}
