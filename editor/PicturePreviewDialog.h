#pragma once

#include <QFileDialog>
#include <QImage>

class QLabel;

// The open dialog for pictures: Qt's own file dialog with a pane beside the file list that shows
// the picked file as the program's decoders draw it, its size in pixels, or why it will not be
// drawn (a name the preview does not draw, such as ".Gif" or ".jpeg", a missing file, the
// decoder's message).
class TPicturePreviewDialog : public QFileDialog {
    Q_OBJECT

public:
    TPicturePreviewDialog(QWidget* parent, const QString& title, const QString& folder,
                          const QString& filter);

    // Runs the dialog; the chosen file, or an empty string when it is cancelled.
    static QString getPicture(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter);

    // What the pane shows now.
    QString sizeText() const;
    QString problemText() const;
    QImage previewed() const { return m_picture; }

private:
    void showPreview(const QString& path);

    QLabel* m_image = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_problem = nullptr;
    QImage m_picture;
};
