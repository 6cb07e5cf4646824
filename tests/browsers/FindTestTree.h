/*
 * Base gtest fixture: gives each test a temporary folder with helpers to lay out files, and lets
 * mapDrives point drive letters at its folders through QUELLMARK_DRIVES. SetUp records that
 * variable and TearDown restores it, so a mapping never outlives its test.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable strings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A temporary folder that plays one or more drives, with helpers to lay out files.
class FindTestTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedDrives = qgetenv("QUELLMARK_DRIVES");
        // Both the value and whether it is set are kept, so an unset variable is unset again
        // rather than left empty.
        m_hadDrives = qEnvironmentVariableIsSet("QUELLMARK_DRIVES");
    }
    void TearDown() override
    {
        if (m_hadDrives)
            qputenv("QUELLMARK_DRIVES", m_savedDrives);
        else
            qunsetenv("QUELLMARK_DRIVES");
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString root() const { return m_dir.path(); }

    // The ASSERTs here only leave this helper, not the calling test.
    void write(const QString& relative, const QByteArray& contents = "x")
    {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(full);
        ASSERT_EQ(f.write(contents), contents.size());
    }
    void mkdir(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // Maps each letter to a folder of the tree: {{'C', "c"}, {'D', "d"}}.
    void mapDrives(std::initializer_list<std::pair<char, const char*>> drives)
    {
        QStringList items;
        for (const auto& [letter, folder] : drives) {
            mkdir(QString::fromLatin1(folder));
            items.append(
                QStringLiteral("%1=%2").arg(QLatin1Char(letter)).arg(path(QString::fromLatin1(folder))));
        }
        qputenv("QUELLMARK_DRIVES", items.join(QLatin1Char(',')).toLocal8Bit());
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedDrives;
    bool m_hadDrives = false;
};
