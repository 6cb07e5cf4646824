/*
 * Shows a fixed-size dialog that edits the alternate HTML, the loading message and its two
 * colours, and also the menu-script setting. Each edit goes to the document through `setApplet` as
 * it happens. `showEvent` refills the fields from the document every time the dialog opens. While
 * it does, `m_filling` mutes the change handlers, so refilling writes nothing back. The two colour
 * buttons show swatches, which are redrawn whenever a document change touches either loading
 * colour.
 */
#include "editor/AdvancedWindow.h"

#include "document/Document.h"
#include "editor/ColorPicker.h"
#include "editor/ColorSwatch.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "publish/HtmlFragment.h"
#include "publish/ScriptLine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// This builds a word-wrapped, centred label, owned by `parent`, for the explanatory text of a
// group.
QLabel* centredText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TAdvancedWindow::TAdvancedWindow(TDocument& document, QWidget* parent) : QDialog(parent), m_document(document)
{
    setWindowTitle(QStringLiteral("Advanced Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* altGroup = new QGroupBox(QStringLiteral("Alternative HTML"), this);
    m_altHtml = new QPlainTextEdit(altGroup);
    // The size the design gives is the least; the field takes the width of its group.
    m_altHtml->setMinimumSize(257, 89);
    // The filter swallows Enter in this box.
    m_altHtml->installEventFilter(this);
    auto* altLayout = new QVBoxLayout(altGroup);
    altLayout->addWidget(centredText(
        QStringLiteral("If you want to display HTML in browsers which do not support Java enter it here."),
        altGroup));
    altLayout->addWidget(m_altHtml);

    auto* loadGroup = new QGroupBox(QStringLiteral("Loading Message"), this);
    m_loadText = new QLineEdit(loadGroup);
    m_loadBkColor = new QPushButton(QStringLiteral("&Background Color"), loadGroup);
    m_loadFontColor = new QPushButton(QStringLiteral("&Font Color"), loadGroup);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(new QLabel(QStringLiteral("Message"), loadGroup));
    messageRow->addWidget(m_loadText);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_loadBkColor);
    colourRow->addWidget(m_loadFontColor);
    auto* loadLayout = new QVBoxLayout(loadGroup);
    loadLayout->addWidget(centredText(
        QStringLiteral("Here you can change the message which is displayed while the Applet is loading."),
        loadGroup));
    loadLayout->addLayout(messageRow);
    loadLayout->addLayout(colourRow);

    m_menuScript = new QCheckBox(QStringLiteral("Add the HTML5 menu script for browsers without Java"), this);
    // This is only the first value; fill reads the setting again each time the dialog is shown.
    m_menuScript->setChecked(appendScriptLine());

    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(altGroup);
    layout->addWidget(loadGroup);
    layout->addWidget(m_menuScript);
    layout->addLayout(bottom);
    // The dialog takes exactly its layout's size and cannot be resized, in line with the
    // fixed-size window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every control gets a fixed object name, so code can look it up by name.
    const std::pair<QWidget*, const char*> names[] = {{m_altHtml, "altHtml"},
                                                      {m_loadText, "loadText"},
                                                      {m_loadBkColor, "loadBkColor"},
                                                      {m_loadFontColor, "loadFontColor"},
                                                      {m_menuScript, "menuScript"},
                                                      {help, "help"},
                                                      {close, "close"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    connect(help, &QPushButton::clicked, this, [] { showHelpTopic(HelpTopic::AdvancedOptions); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_altHtml, &QPlainTextEdit::textChanged, this, [this] {
        // The alternate HTML is stored on every change, with no character check.
        if (!m_filling)
            m_document.setApplet(TFormProperty::altHTML, TPropertyValue::of(m_altHtml->toPlainText()));
    });
    // The loading message stands inside a PARAM value, which "|" and a double quote would break;
    // the alternate HTML stands between the tags and takes anything.
    connect(m_loadText, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Updates from fill must not be written back as edits.
        if (m_filling)
            return;
        // Rejected text stays in the field but is not stored, so the document keeps the last
        // accepted value; typing a double quote shows the message and stores nothing.
        if (forbiddenCharacter(text, TTextRule::Value)) {
            prompts().message(forbiddenCharacterMessage(TTextRule::Value));
            return;
        }
        m_document.setApplet(TFormProperty::loadText, TPropertyValue::of(text));
    });
    connect(m_menuScript, &QCheckBox::toggled, this, [this](bool on) {
        // This setting is stored through setAppendScriptLine rather than in the document.
        if (!m_filling)
            setAppendScriptLine(on);
    });
    // This connects one colour button; `property` is captured by value, so each button edits its
    // own property.
    auto colour = [this](QPushButton* button, TFormProperty property) {
        connect(button, &QPushButton::clicked, this, [this, property] {
            // The picker opens at the document's current colour; if it returns nothing, nothing
            // changes. The swatch is redrawn by the changed signal, not here.
            if (const auto chosen = pickColor(TColor(m_document.form().value(property).number)))
                m_document.setApplet(property, TPropertyValue::of(*chosen));
        });
    };
    colour(m_loadBkColor, TFormProperty::loadBkColor);
    colour(m_loadFontColor, TFormProperty::loadFontColor);
    connect(&m_document, &TDocument::changed, this, [this](const TChange& change) {
        // Only changes to the two loading colours redraw the swatches.
        if (change.touches(TFormProperty::loadBkColor) || change.touches(TFormProperty::loadFontColor))
            showSwatches();
    });
    // This draws the first swatches before any change arrives.
    showSwatches();
}

void TAdvancedWindow::showSwatches()
{
    const TTazuForm& form = m_document.form();
    for (const auto& [button, color] :
         {std::pair{m_loadBkColor, form.loadBkColor()}, std::pair{m_loadFontColor, form.loadFontColor()}}) {
        button->setIcon(colorSwatch(color));
        button->setIconSize(QSize(SwatchWidth, SwatchHeight));
    }
}

void TAdvancedWindow::fill()
{
    // std::exchange saves the previous flag, so a nested fill restores it and does not clear it
    // early.
    const bool was = std::exchange(m_filling, true);
    m_altHtml->setPlainText(m_document.form().altHTML());
    m_loadText->setText(m_document.form().loadText());
    // setChecked can fire toggled, which m_filling mutes.
    m_menuScript->setChecked(appendScriptLine());
    m_filling = was;
}

void TAdvancedWindow::showEvent(QShowEvent* event)
{
    // The document may have changed while the dialog was hidden, so the fields are refilled before
    // the base shows it.
    fill();
    QDialog::showEvent(event);
}

bool TAdvancedWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The box takes one line of HTML: Enter does not break it.
    if (watched == m_altHtml && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true drops the key before the box sees it, so no line break is typed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    // All other events and keys take the normal path.
    return QDialog::eventFilter(watched, event);
}
