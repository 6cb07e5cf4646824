#include "editor/HelpGroup.h"

#include "platform/Help.h"

#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

THelpGroup::THelpGroup(const QString& title, int topic, QWidget* parent) : QGroupBox(title, parent)
{
    m_help = new QToolButton(this);
    m_help->setText(QStringLiteral("?"));
    m_help->setToolTip(QStringLiteral("Help"));
    m_help->setAutoRaise(true);
    m_help->setFocusPolicy(Qt::NoFocus);
    m_help->setProperty("helpTopic", topic);
    connect(m_help, &QToolButton::clicked, this, [topic] { showHelpTopic(topic); });
}

void THelpGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // On the title line, at the right end: as tall as the title's text, wide enough for its mark.
    const int side = std::max(m_help->minimumSizeHint().height(), fontMetrics().height());
    m_help->setGeometry(width() - side - 3, 0, side, side);
}
