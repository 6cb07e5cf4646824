#pragma once

#include "editor/PropertyChange.h"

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
// Text, Background, Border, Highlight Box and Sound. The page fills its controls from one state
// object and reports what the user does with them; the window runs the change rule.
class TPropertiesPage : public QWidget {
    Q_OBJECT
public:
    TPropertiesPage(int state, QWidget* parent = nullptr);

    int state() const { return m_state; }
    // Shows the state object's values; filling reports nothing.
    void fill(const TTazuPanel& panel);

    // The follow-ups of the change rule on this page.
    void setFadeColorEnabled(bool enabled);
    void setShadingEnabled(bool enabled);
    void showUseShadow(bool on);
    void setHighlightColorEnabled(bool enabled);
    void setImagePositionEnabled(bool enabled);
    void showImageName(const QString& name);
    void showSoundName(const QString& name);
    // Unchecks "Transparent" as the user would, so that its rule runs.
    void uncheckTransparent();

    // A group with its help button at the right edge.
    static QGroupBox* group(QWidget* parent, const QString& title, const QRect& bounds, int helpTopic);
    // Numeric fields show a value outside their range as the nearest bound.
    static void showNumber(TSpinEdit* field, int value);
    static QStringList sizeItems();
    // Link, target frame, status and image name show one blank as an empty field.
    static QString shownText(const QString& text);

signals:
    void numberEdited(TPropertyControl control, const QString& text);
    void textEdited(TPropertyControl control, const QString& text);
    void checkEdited(TPropertyControl control, bool checked);
    void choiceEdited(TPropertyControl control, int value);
    void colorPressed(TPropertyControl control);
    void imageBrowseRequested();
    void soundBrowseRequested();

private:
    void buildText();
    void buildBackground();
    void buildBorder();
    void buildHighlightAndSound();
    void wire();
    void fillBackgroundSwitches(const TTazuPanel& panel);

    int m_state;
    // Set while the page fills its own controls: their change signals report nothing.
    bool m_filling = false;

    // Text
    QPlainTextEdit* m_caption;
    QComboBox* m_fontList;
    QComboBox* m_sizeList;
    QButtonGroup* m_styleButtons;     // ids: plain 0, italic 1, bold 2
    QButtonGroup* m_alignmentButtons; // ids: left 1, centre 2, right 3
    QPushButton* m_fontColor;
    QPushButton* m_shadowColor;
    QCheckBox* m_useShadow;
    // Background
    QLineEdit* m_imageName;
    QToolButton* m_imageBrowse;
    QComboBox* m_imageAlignment;
    TSpinEdit* m_imageX;
    TSpinEdit* m_imageY;
    QPushButton* m_bkColor;
    QPushButton* m_fadeColor;
    QCheckBox* m_gradientFill;
    QCheckBox* m_transparent;
    // Border
    TSpinEdit* m_borderWidth;
    TSpinEdit* m_shading;
    QComboBox* m_borderStyle;
    QPushButton* m_borderColor;
    // Highlight Box
    QCheckBox* m_showHighlight;
    QPushButton* m_highlightColor;
    // Sound
    QLineEdit* m_sound;
    QToolButton* m_soundBrowse;
};
