#pragma once

#include <QGroupBox>

class QToolButton;

// A group of controls with a help button at the right end of its title line, opening `topic`.
class THelpGroup : public QGroupBox {
    Q_OBJECT
public:
    THelpGroup(const QString& title, int topic, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_help;
};
