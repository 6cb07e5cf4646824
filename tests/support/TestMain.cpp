#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Tests never touch the user's settings.
    QTemporaryDir settingsDir;
    qputenv("QUELLMARK_SETTINGS", settingsDir.filePath("settings.ini").toLocal8Bit());
    // Nor the desktop's list of recent documents.
    qputenv("XDG_DATA_HOME", settingsDir.filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
