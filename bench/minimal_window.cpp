// The yardstick for bench/startup.sh: the least a Qt Widgets program does to show one window
// with a line of text, paint it and exit.
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class TPaintedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TPaintedLabel window(QStringLiteral("Quellmark"));
    window.resize(583, 321);
    window.show();
    return QApplication::exec();
}
