/*
 * Exercises the contents search, both through TRspFind over a temporary tree played as drive C and
 * directly through TContentSearch on an open file handle. The fixture's search helper runs one
 * whole search and counts how often each file name is reported, so a file found twice shows up as
 * a count of 2. The cases cover text that straddles the read boundaries, case folding limited to A
 * to Z, texts longer than one read, skipping anything but regular files, and a stop flag that ends
 * a search before it reads.
 */
#include "browsers/RspFind.h"
#include "tests/browsers/FindTestTree.h"

#include <QMap>
#include <sys/stat.h>

namespace {

class ContentSearchTest : public FindTestTree {
protected:
    // Searches the tree (as drive C) for `text`; returns how often each file was reported.
    QMap<QString, int> search(const QByteArray& text, bool caseSensitive,
                              const QString& mask = QStringLiteral("*"))
    {
        // Drive C is pointed at the tree's folder c before the search is built; the search itself
        // is given a mask and a text but no folders.
        mapDrives({{'C', "c"}});
        QMap<QString, int> hits;
        TRspFind find;
        find.setFileMask(mask);
        find.setContainingText(QString::fromLatin1(text));
        find.setCaseSensitive(caseSensitive);
        // Hits are counted by bare name, so every file the tests write must have a name unique
        // across the tree.
        find.setOnFileFound([&](TFindThread*, const QString&, const TFindEntry& entry) {
            ++hits[entry.name];
            EXPECT_FALSE(entry.isFolder());
            // The reported size must match what is on disk.
            EXPECT_EQ(entry.size(), QFileInfo(entry.path).size());
        });
        find.Start();
        EXPECT_TRUE(find.waitForFinished(QDeadlineTimer(60000)));
        return hits;
    }
};

QByteArray filler(qsizetype size)
{
    return QByteArray(size, 'x');
}

} // namespace

// Every start offset around the read boundaries, in files just under, at and over one read and
// two reads: each file is reported exactly once.
TEST_F(ContentSearchTest, TextAtEveryOffsetAroundTheChunkBoundaryIsFoundOnce)
{
    const QByteArray text("Hello");
    const qsizetype n = text.size();
    // ChunkSize is 32767 here, as the expected name at32767.bin in TextsLongerThanOneRead shows.
    const int chunk = TContentSearch::ChunkSize;
    QStringList expected;
    for (qsizetype size : {qsizetype(chunk - 1), qsizetype(chunk), qsizetype(chunk + 1), qsizetype(2 * chunk),
                           qsizetype(2 * chunk + 3)}) {
        QList<qsizetype> offsets;
        // For each boundary b, starts run from b-n-2 to b+2. With n = 5 that is b-7 to b+2, so the
        // text ends before b, straddles b by every split, or starts just after it.
        for (qsizetype boundary : {qsizetype(chunk), qsizetype(2 * chunk)})
            for (qsizetype at = boundary - n - 2; at <= boundary + 2; ++at)
                offsets.append(at);
        // The text is also placed at the very end and at the very start of each file.
        offsets.append(size - n);
        offsets.append(0);
        for (qsizetype at : offsets) {
            // Drops starts where the text would not fit. For size chunk-1 and start chunk-2, at+n
            // is chunk+3, which is past the end.
            if (at < 0 || at + n > size)
                continue;
            QByteArray contents = filler(size);
            // The file holds "HELLO" while the search is for "Hello" without case, so every
            // boundary case also exercises folding.
            contents.replace(at, n, "HELLO");
            const QString name = QStringLiteral("s%1_at%2.bin").arg(size).arg(at);
            write(QStringLiteral("c/") + name, contents);
            // The same name can be appended twice. For size chunk, the end offset chunk-5 is also
            // one of the boundary offsets, so the list is deduplicated before comparing.
            expected.append(name);
        }
    }
    // Plain filler over three reads must give no hit.
    write(QStringLiteral("c/none.bin"), filler(3 * chunk));
    // "HELL" ends right after the first boundary and the "O" comes 10 bytes later, so this file
    // must not be reported.
    write(QStringLiteral("c/split.bin"), filler(chunk - 2) + "HELL" + filler(10) + "O");
    // Three matches, at 0, at chunk+5 and at 2*chunk+10, must still give one report.
    write(QStringLiteral("c/twice.bin"), "hello" + filler(chunk) + "hello" + filler(chunk) + "hello");
    expected.append(QStringLiteral("twice.bin"));

    const QMap<QString, int> hits = search(text, false);
    QStringList found = hits.keys();
    found.sort();
    expected.removeDuplicates();
    expected.sort();
    // The lists are joined into strings so a mismatch prints both whole.
    EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    for (auto it = hits.begin(); it != hits.end(); ++it)
        EXPECT_EQ(it.value(), 1) << qPrintable(it.key());
}

// Bytes 32765 to 32769 cross the boundary at 32767, which splits "abcde" after "ab", and the
// search is case-sensitive.
TEST_F(ContentSearchTest, FiveByteTextAtOffset32765)
{
    QByteArray contents = filler(40000);
    contents.replace(32765, 5, "abcde");
    write(QStringLiteral("c/f.bin"), contents);
    EXPECT_EQ(search("abcde", true).value(QStringLiteral("f.bin")), 1);
}

// Only A to Z fold: characters that differ from each other by the same bit stay apart.
TEST_F(ContentSearchTest, CaseFoldingTouchesLettersOnly)
{
    struct Case {
        const char* contents;
        const char* text;
        bool caseSensitive;
        bool found;
    };
    // '@' and '`', and '[' and '{', differ only by the 0x20 bit that separates A from a, as do the
    // bytes 0xC4 and 0xE4. None of these are in A to Z, so folding must not join them. The last
    // row shows that a text longer than the file is never found.
    const Case table[] = {
        {"say HELLO there", "Hello", false, true},
        {"say HELLO there", "Hello", true, false},
        {"say Hello there", "Hello", true, true},
        {"at @ sign", "`", false, false},
        {"back ` tick", "@", false, false},
        {"bracket [", "{", false, false},
        {"brace {", "[", false, false},
        {"upper \xC4", "\xE4", false, false},
        {"lower \xE4", "\xC4", false, false},
        {"mixed ZzZ", "zZz", false, true},
        {"short", "shorter", false, false},
    };
    for (const Case& c : table) {
        // Each row runs as if it were its own test: QUELLMARK_DRIVES is put back, and the file is
        // rewritten from scratch because write truncates it.
        FindTestTree::TearDown();
        write(QStringLiteral("c/f.bin"), QByteArray(c.contents));
        const QMap<QString, int> hits = search(QByteArray(c.text), c.caseSensitive);
        EXPECT_EQ(hits.contains(QStringLiteral("f.bin")), c.found) << c.contents << " / " << c.text;
    }
}

// Texts as long as a read or longer are searched with a larger buffer, not refused.
TEST_F(ContentSearchTest, TextsLongerThanOneRead)
{
    // The first and last bytes differ from the q's between them, so only the full text can match,
    // not a shifted run of q's.
    QByteArray text(TContentSearch::ChunkSize + 5000, 'q');
    text[0] = 'S';
    text[text.size() - 1] = 'E';
    // A match at 30000 runs to 67766, so it crosses both the first and the second read boundary.
    for (qsizetype at :
         {qsizetype(0), qsizetype(1), qsizetype(30000), qsizetype(TContentSearch::ChunkSize)}) {
        QByteArray contents = filler(200000);
        contents.replace(at, text.size(), text);
        write(QStringLiteral("c/at%1.bin").arg(at), contents);
    }
    // This file holds all of the text but its last byte, which is followed by 'x', so it must not
    // be reported.
    QByteArray almost = filler(200000);
    almost.replace(100, text.size() - 1, text.left(text.size() - 1));
    write(QStringLiteral("c/almost.bin"), almost);
    const QMap<QString, int> hits = search(text, true);
    // QMap keys come back sorted, so the names appear in string order. almost.bin and the folder
    // must both be absent.
    EXPECT_EQ(hits.keys().join(QLatin1Char(' ')).toStdString(), "at0.bin at1.bin at30000.bin at32767.bin");
}

// Pipes, folders and links to them are never opened for a contents search (a pipe would block).
TEST_F(ContentSearchTest, OnlyRegularFilesAreSearched)
{
    write(QStringLiteral("c/real.txt"), "needle");
    // The folder's name holds the text, but only contents count.
    mkdir(QStringLiteral("c/needle.dir"));
    // Reading a FIFO with no writer would block, so the search must never open it.
    ASSERT_EQ(::mkfifo(path(QStringLiteral("c/pipe.txt")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::symlink(path(QStringLiteral("c/pipe.txt")).toLocal8Bit().constData(),
                        path(QStringLiteral("c/link-to-pipe.txt")).toLocal8Bit().constData()),
              0);
    ASSERT_EQ(::symlink(path(QStringLiteral("c/real.txt")).toLocal8Bit().constData(),
                        path(QStringLiteral("c/link-to-real.txt")).toLocal8Bit().constData()),
              0);
    const QMap<QString, int> hits = search("needle", false);
    // A link to a regular file is followed and reported under the link's own name. The link to the
    // pipe is not.
    EXPECT_EQ(hits.keys().join(QLatin1Char(' ')).toStdString(), "link-to-real.txt real.txt");
}

TEST(ContentSearchStop, StopEndsTheReadOfALargeFile)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("big.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Resizing an empty file gives 4 MiB of zero bytes, which cannot contain "needle".
    ASSERT_TRUE(f.resize(qint64(4) << 20));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TContentSearch search("needle", false);
    // The stop flag is already set before the search starts.
    std::atomic<bool> stop{true};
    EXPECT_EQ(search.search(f.handle(), f.size(), stop), TContentSearch::Result::Stopped);
    EXPECT_EQ(f.pos(), 0);
    stop = false;
    // The same object is used again with the flag cleared and reads the whole file to NotFound, so
    // a stopped search leaves it usable.
    EXPECT_EQ(search.search(f.handle(), f.size(), stop), TContentSearch::Result::NotFound);
}
