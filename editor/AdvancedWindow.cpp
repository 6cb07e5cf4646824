#include "editor/AdvancedWindow.h"

#include "document/TazuForm.h"
#include "editor/ColorPicker.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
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

namespace {

QLabel* centredText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TAdvancedWindow::TAdvancedWindow(TTazuForm& form, QWidget* parent) : QDialog(parent), m_form(form)
{
    setWindowTitle(QStringLiteral("Advanced Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* altGroup = new QGroupBox(QStringLiteral("Alternative HTML"), this);
    altHtmlBox = new QPlainTextEdit(altGroup);
    altHtmlBox->setFixedSize(257, 89);
    altHtmlBox->installEventFilter(this);
    auto* altLayout = new QVBoxLayout(altGroup);
    altLayout->addWidget(centredText(
        QStringLiteral("If you want to display HTML in browsers which do not support Java enter it here."),
        altGroup));
    altLayout->addWidget(altHtmlBox);

    auto* loadGroup = new QGroupBox(QStringLiteral("Loading Message"), this);
    eLoadText = new QLineEdit(loadGroup);
    bLoadBkColor = new QPushButton(QStringLiteral("&Background Color"), loadGroup);
    bLoadFontColor = new QPushButton(QStringLiteral("&Font Color"), loadGroup);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(new QLabel(QStringLiteral("Message"), loadGroup));
    messageRow->addWidget(eLoadText);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(bLoadBkColor);
    colourRow->addWidget(bLoadFontColor);
    auto* loadLayout = new QVBoxLayout(loadGroup);
    loadLayout->addWidget(centredText(
        QStringLiteral("Here you can change the message which is displayed while the Applet is loading."),
        loadGroup));
    loadLayout->addLayout(messageRow);
    loadLayout->addLayout(colourRow);

    chkMenuScript =
        new QCheckBox(QStringLiteral("Add the HTML5 menu script for browsers without Java"), this);
    chkMenuScript->setChecked(appendScriptLine());

    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(altGroup);
    layout->addWidget(loadGroup);
    layout->addWidget(chkMenuScript);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(help, &QPushButton::clicked, this, [] { showHelpTopic(31); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(altHtmlBox, &QPlainTextEdit::textChanged, this, [this] {
        if (updatingControls)
            return;
        m_form.Setmodified(true);
        m_form.SetaltHTML(altHtmlBox->toPlainText());
    });
    connect(eLoadText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (updatingControls)
            return;
        m_form.Setmodified(true);
        m_form.SetloadText(text);
    });
    connect(chkMenuScript, &QCheckBox::toggled, this, [](bool on) {
        if (!updatingControls)
            setAppendScriptLine(on);
    });
    connect(bLoadBkColor, &QPushButton::clicked, this, [this] {
        m_form.Setmodified(true);
        m_form.SetloadBkColor(getColor(m_form, m_form.loadBkColor()));
    });
    connect(bLoadFontColor, &QPushButton::clicked, this, [this] {
        m_form.Setmodified(true);
        m_form.SetloadFontColor(getColor(m_form, m_form.loadFontColor()));
    });
}

void TAdvancedWindow::showEvent(QShowEvent* event)
{
    {
        UpdatingControlsGuard guard;
        altHtmlBox->setPlainText(m_form.altHTML());
        eLoadText->setText(m_form.loadText());
        chkMenuScript->setChecked(appendScriptLine());
    }
    QDialog::showEvent(event);
}

bool TAdvancedWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The box takes one line of HTML: Enter does not break it.
    if (watched == altHtmlBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
