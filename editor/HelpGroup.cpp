#include "editor/HelpGroup.h"

#include "platform/Help.h"

#include <QResizeEvent>
#include <QToolButton>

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
    const QSize size = m_help->sizeHint().boundedTo(QSize(20, 20));
    m_help->setGeometry(width() - size.width() - 3, 1, size.width(), size.height());
}
