/*
 * Extends Qt's widget-based open dialog with a preview pane placed beside its file list. The
 * constructor builds the pane's three labels and connects currentChanged to showPreview.
 * showPreview asks RenderBridge::previewPicture for the image and an error text, then refreshes
 * the scaled picture, its size in pixels and the problem line. m_picture keeps the last decoded
 * image for previewed(). getPicture runs one dialog modally and returns its first selected file.
 */
#include "editor/PicturePreviewDialog.h"

#include "editor/RenderBridge.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Side of the square preview label; paneImage fits every picture inside it.
constexpr int PreviewSide = 200;

// The picture scaled to fit the pane, over a chequer that shows its transparent pixels.
QPixmap paneImage(const QImage& picture)
{
    // Keeps the aspect ratio and never enlarges: a 400x100 picture becomes 200x50, while a 50x30
    // one is scaled to 200x120 and then bounded back to 50x30.
    const QSize size =
        picture.size().scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio).boundedTo(picture.size());
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const int square = 8;
    // x and y are multiples of 8, so the parity of (x + y) / 8 alternates the squares: the square
    // at (8,0) is grey and the one at (8,8) is white.
    for (int y = 0; y < size.height(); y += square)
        for (int x = 0; x < size.width(); x += square)
            painter.fillRect(x, y, square, square,
                             ((x + y) / square) % 2 ? QColor(204, 204, 204) : Qt::white);
    // The picture is drawn over the whole canvas, so its alpha blends over the chequer.
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    painter.end();
    return QPixmap::fromImage(canvas);
}

} // namespace

TPicturePreviewDialog::TPicturePreviewDialog(QWidget* parent, const QString& title, const QString& folder,
                                             const QString& filter)
    : QFileDialog(parent, title, folder, filter)
{
    // The platform's dialog has no room for a pane of ours.
    setOption(QFileDialog::DontUseNativeDialog);
    // Only one existing file can be picked, so an accepted dialog holds a single path in
    // selectedFiles.
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);

    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(pane);
    m_image->setFixedSize(PreviewSide, PreviewSide);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFrameShape(QFrame::StyledPanel);
    m_size = new QLabel(pane);
    m_problem = new QLabel(pane);
    m_problem->setWordWrap(true);
    m_problem->setFixedWidth(PreviewSide);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_image);
    column->addWidget(m_size);
    column->addWidget(m_problem);
    column->addStretch();
    // The widget-based dialog lays itself out on a grid. The pane goes into a new column on the
    // right that spans every row; any other layout gets the pane appended.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
    else
        layout()->addWidget(pane);

    connect(this, &QFileDialog::currentChanged, this, &TPicturePreviewDialog::showPreview);
    // When the starting location names a file, its preview shows before the user picks anything.
    const QFileInfo start(folder);
    if (start.isFile())
        showPreview(start.absoluteFilePath());
}

QString TPicturePreviewDialog::getPicture(QWidget* parent, const QString& title, const QString& folder,
                                          const QString& filter)
{
    TPicturePreviewDialog dialog(parent, title, folder, filter);
    // A cancel and an accept with nothing selected both return an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TPicturePreviewDialog::sizeText() const
{
    return m_size->text();
}

QString TPicturePreviewDialog::problemText() const
{
    return m_problem->text();
}

void TPicturePreviewDialog::showPreview(const QString& path)
{
    QString problem;
    // A folder on the way to the picture is no picture and no problem.
    m_picture =
        path.isEmpty() || QFileInfo(path).isDir() ? QImage() : RenderBridge::previewPicture(path, problem);
    // A null image from a folder, an empty path or a failed decode clears the picture and the size
    // text, so only the problem line says anything.
    m_image->setPixmap(m_picture.isNull() ? QPixmap() : paneImage(m_picture));
    m_size->setText(m_picture.isNull() ? QString()
                                       : tr("%1 x %2 pixels").arg(m_picture.width()).arg(m_picture.height()));
    m_problem->setText(problem);
}
