#pragma once

#include "platform/AppGlobals.h"
#include "platform/Shell.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A shell that records what would have been opened or started.
class TRecordingShell : public TShell {
public:
    TRecordingShell() { setShell(this); }
    ~TRecordingShell() override { setShell(nullptr); }
    bool open(const QString& path) override
    {
        opened << path;
        return true;
    }
    bool run(const QString& program, const QString& argument, const QString& folder) override
    {
        runs << QStringList{program, argument, folder};
        return true;
    }
    bool openAddress(const QString& address) override
    {
        addresses << address;
        return true;
    }
    bool start(const QString& program, const QStringList& arguments, const QString& folder,
               QString& error) override
    {
        starts << QStringList{program, arguments.join(QLatin1Char('|')), folder};
        error = startError;
        return startError.isEmpty();
    }
    QStringList opened;
    QList<QStringList> runs;
    QStringList addresses;
    QList<QStringList> starts; // program, arguments joined with '|', folder
    QString startError;        // when set, starts fail with it
};

// A program folder with the class file in a temporary folder, and a folder for source files.
class PublishFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("program");
        QDir(root.path()).mkpath("sources");
        setProgramFolder(root.filePath("program"));
        writeTestFile(root.filePath("program/tazubutton.class"), "CLASS");
        writeTestFile(root.filePath("program/tazubutton.js"), "SCRIPT");
    }
    void TearDown() override { setProgramFolder(QString()); }

    // A source file with `bytes` in the sources folder; returns its path.
    QString source(const QString& name, const QByteArray& bytes)
    {
        const QString path = root.filePath("sources/" + name);
        writeTestFile(path, bytes);
        return path;
    }
    QString program(const QString& rel) const { return root.filePath("program/" + rel); }
    static QStringList files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root;
    TRecordingShell shellRecorder;
};
