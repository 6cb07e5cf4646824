/*
 * Tests addToRecentDocuments on a recently-used.xbel file kept in a fresh temporary XDG_DATA_HOME,
 * reading it back as raw bytes or through an XML parser. SetUp points the variable at the
 * temporary folder and TearDown puts the earlier value back.
 */
#include "platform/RecentDocuments.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

class RecentDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder must exist before the environment points at it.
        ASSERT_TRUE(dir.isValid());
        previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previous); }

    QByteArray listBytes() const
    {
        QFile f(recentDocumentsFile());
        // A missing list reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The hrefs of every bookmark, read with an XML parser so a malformed list fails the test.
    QStringList hrefs() const
    {
        QXmlStreamReader xml(listBytes());
        QStringList out;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("bookmark"))
                out << xml.attributes().value("href").toString();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return out;
    }

    QTemporaryDir dir;
    QByteArray previous;
};

TEST_F(RecentDocumentsTest, CreatesTheListAndAddsEachFileOnce)
{
    // The repeated path is not added again and keeps its first place. Spaces become %20, while &
    // stays as it is in the href.
    addToRecentDocuments("/designs/My Menu & more.qmf");
    addToRecentDocuments("/designs/other.qmf");
    addToRecentDocuments("/designs/My Menu & more.qmf");
    EXPECT_EQ(recentDocumentsFile(), dir.filePath("recently-used.xbel"));
    EXPECT_EQ(hrefs(),
              (QStringList{"file:///designs/My%20Menu%20&%20more.qmf", "file:///designs/other.qmf"}));
}

TEST_F(RecentDocumentsTest, KeepsOtherProgramsEntriesAndLeavesAStrangeFileAlone)
{
    const QByteArray others =
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" "
        "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
        "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <bookmark href=\"file:///home/x/letter.odt\" added=\"2026-01-01T00:00:00Z\"/>\n"
        "</xbel>\n";
    {
        QFile f(recentDocumentsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(others);
    }
    addToRecentDocuments("/d/a.qmf");
    EXPECT_EQ(hrefs(), (QStringList{"file:///home/x/letter.odt", "file:///d/a.qmf"}));
    // The other program's entries stay byte for byte up to the closing tag, so the new bookmark is
    // placed before it.
    EXPECT_TRUE(listBytes().startsWith(others.left(others.indexOf("</xbel>"))));

    const QByteArray strange[] = {
        "not a bookmark list",
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n</xbel>\n",
    };
    // Neither a file that is not XML nor an xbel root without the namespaces of the file above is
    // touched; both stay byte for byte as written.
    for (const QByteArray& bytes : strange) {
        {
            QFile f(recentDocumentsFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        addToRecentDocuments("/d/b.qmf");
        EXPECT_EQ(listBytes(), bytes);
    }
}

} // namespace
