#pragma once

#include "editor/PropertyChange.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TSpinEdit;
class TTazuPanel;

// One state page of the button properties window with the groups that stand on every page:
// Text, Background, Border, Highlight Box and Sound. The page shows one state of the selected
// buttons (where they differ, that they differ) and reports what the user does with its
// controls; the window runs the change rule.
class TPropertiesPage : public QWidget {
    Q_OBJECT
public:
    TPropertiesPage(int state, QWidget* parent = nullptr);

    int state() const { return m_state; }
    // Shows the state objects of the selected buttons, the reference (first-selected) button's
    // first; filling reports nothing.
    void fill(const QList<const TTazuPanel*>& panels);
    // Adds a group of the window's own below the common groups.
    void addGroup(QWidget* group);

    // The follow-ups of the change rule on this page.
    void setFadeColorEnabled(bool enabled);
    void setShadingEnabled(bool enabled);
    void showUseShadow(bool on);
    void setHighlightColorEnabled(bool enabled);
    void setImagePositionEnabled(bool enabled);
    void showImageName(const QString& name);
    void showSoundName(const QString& name);
    // Says under the image and the sound why the shown button's picture will not be drawn or its
    // sound not played (the decoder's message, a missing file, a sound the menu cannot play).
    void showFileProblems(const TTazuPanel& shown);
    // Unchecks "Transparent" as the user would, so that its rule runs.
    void uncheckTransparent();

    static QStringList sizeItems();

signals:
    void numberEdited(TPropertyControl control, const QString& text);
    void textEdited(TPropertyControl control, const QString& text);
    void checkEdited(TPropertyControl control, bool checked);
    void choiceEdited(TPropertyControl control, int value);
    void colorPressed(TPropertyControl control);
    void imageBrowseRequested();
    void soundBrowseRequested();
    // A number field was left: the window shows what the document holds again.
    void numberLeft();

private:
    // The last file checked for showFileProblems and what was wrong with it.
    struct TFileCheck {
        QString key;
        QString problem;
    };
    TFileCheck m_imageChecked; // an empty key: nothing checked yet
    TFileCheck m_soundChecked;
    QWidget* buildText();
    QWidget* buildBackground();
    QWidget* buildBorder();
    QWidget* buildHighlightAndSound();
    void wire();
    void fillBackgroundSwitches(const QList<const TTazuPanel*>& panels);

    int m_state;
    // Set while the page fills its own controls: their change signals report nothing.
    bool m_filling = false;
    QVBoxLayout* m_layout;

    QLabel* m_imageProblem;
    QLabel* m_soundProblem;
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
