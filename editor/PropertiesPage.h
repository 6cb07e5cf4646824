#pragma once

#include <QRect>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TSpinEdit;
class TTazuPanel;

// One state page of the button properties window with the groups that stand on every page:
// Text, Background, Border, Highlight Box and Sound. The window wires the controls to the change
// rule; the page fills them from one state object.
class TPropertiesPage : public QWidget {
    Q_OBJECT
public:
    TPropertiesPage(int state, QWidget* parent = nullptr);

    int state() const { return m_state; }
    // Shows the state object's values (the caller raises updatingControls).
    void fill(const TTazuPanel& panel);
    // The background switches: "Transparent" and what it disables.
    void fillBackgroundSwitches(const TTazuPanel& panel);
    // The image "X:" and "Y:" fields are enabled exactly when the alignment shows "Free".
    void enableImagePosition();

    // A group with its help button at the right edge.
    static QGroupBox* group(QWidget* parent, const QString& title, const QRect& bounds, int helpTopic);
    // Numeric fields show a value outside their range as the nearest bound.
    static void showNumber(TSpinEdit* field, int value);
    static QStringList sizeItems();
    // Link, target frame, status and image name show one blank as an empty field.
    static QString shownText(const QString& text);

    // Text
    QPlainTextEdit* captionEdit;
    QComboBox* fontList;
    QComboBox* sizeList;
    QButtonGroup* styleButtons;     // ids: plain 0, italic 1, bold 2
    QButtonGroup* alignmentButtons; // ids: left 1, centre 2, right 3
    QPushButton* fontColor;
    QPushButton* shadowColor;
    QCheckBox* useShadow;
    // Background
    QLineEdit* imageEdit;
    QToolButton* imageBrowse;
    QComboBox* imageAlignment;
    TSpinEdit* imageX;
    TSpinEdit* imageY;
    QPushButton* bkColor;
    QPushButton* fadeColor;
    QCheckBox* gradientFill;
    QCheckBox* transparent;
    // Border
    TSpinEdit* borderWidth;
    TSpinEdit* shading;
    QComboBox* borderStyle;
    QPushButton* borderColor;
    // Highlight Box
    QCheckBox* showHighlight;
    QPushButton* highlightColor;
    // Sound
    QLineEdit* soundEdit;
    QToolButton* soundBrowse;

private:
    void buildText();
    void buildBackground();
    void buildBorder();
    void buildHighlightAndSound();

    int m_state;
};
