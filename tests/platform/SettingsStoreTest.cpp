/*
 * Tests TSettingsStore, an INI-file store addressed by registry-like key paths and value names. It
 * also tests the value forms of SettingForms: comma text, the typed binary list form and
 * scrambling. Most tests write through a store in a block and then open another, expecting written
 * values on disk once a store goes away; sync reports whether writing worked. A file that does not
 * parse is expected to be set aside as a numbered .corrupt copy, and the store then starts empty.
 */
#include "platform/SettingsStore.h"
#include "platform/SettingForms.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Each test gets its own settings.ini in a fresh temporary folder.
    QString file() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    // The key path of the mainWindow section, shared by the value names below.
    const QString key = TSettingsStore::keyPath(QStringLiteral("mainWindow"));
};

TEST_F(SettingsStoreTest, KeysKeepTheRegistryPathAndValueNames)
{
    // keyPath puts a fixed prefix before the section and value names, joined by slashes.
    EXPECT_EQ(TSettingsStore::keyPath(QStringLiteral("BrowserWindow"), QStringLiteral("BrowserPaths")),
              QStringLiteral("Software/Kelvara/Quellmark/4/BrowserWindow/BrowserPaths"));
    {
        TSettingsStore store(file());
        store.writeString(key, QStringLiteral("Showed Preview Hint"), QStringLiteral("true"));
    }
    // Another reader of the INI file finds the value under the key path and the value name.
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Software/Kelvara/Quellmark/4/mainWindow/Showed Preview Hint")),
              QVariant(QStringLiteral("true")));
}

TEST_F(SettingsStoreTest, EveryFormReadsBackInALaterRun)
{
    // Entries with blanks, quotes, a comma and an empty string: the cases the comma text must
    // quote.
    const QStringList paths{QStringLiteral("/home/a b/x.qmf"), QStringLiteral("say \"hi\",now"), QString(),
                            QStringLiteral("plain")};
    {
        TSettingsStore store(file());
        store.writeString(key, QStringLiteral("s"), QStringLiteral("false"));
        // Plain strings that look like other stored forms must read back exactly as written, not
        // as an integer, a list or binary data.
        store.writeString(key, QStringLiteral("tricky"), QStringLiteral("dword:0000000a"));
        store.writeString(key, QStringLiteral("escaped"), QStringLiteral("sz:x"));
        store.writeString(key, QStringLiteral("at"), QStringLiteral("@ByteArray(no)"));
        store.writeInteger(key, QStringLiteral("Left"), -12);
        store.writeStringList(key, QStringLiteral("MRUList"), paths);
        // An empty list reads back as an empty list, not as a missing value.
        store.writeStringList(key, QStringLiteral("none"), {});
        store.writeEncryptedString(key, QStringLiteral("es"), QStringLiteral("/usr/bin/firefox"));
        store.writeEncryptedInteger(key, QStringLiteral("ei"), 1000);
        store.writeEncryptedStringList(key, QStringLiteral("el"), paths);
        EXPECT_TRUE(store.sync());
    }
    TSettingsStore store(file());
    EXPECT_EQ(store.readString(key, QStringLiteral("s")), QStringLiteral("false"));
    EXPECT_EQ(store.readString(key, QStringLiteral("tricky")), QStringLiteral("dword:0000000a"));
    EXPECT_EQ(store.readString(key, QStringLiteral("escaped")), QStringLiteral("sz:x"));
    EXPECT_EQ(store.readString(key, QStringLiteral("at")), QStringLiteral("@ByteArray(no)"));
    EXPECT_EQ(store.readInteger(key, QStringLiteral("Left")), -12);
    EXPECT_EQ(store.readStringList(key, QStringLiteral("MRUList")), paths);
    EXPECT_EQ(store.readStringList(key, QStringLiteral("none")), QStringList());
    EXPECT_EQ(store.readEncryptedString(key, QStringLiteral("es")), QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(store.readEncryptedInteger(key, QStringLiteral("ei")), 1000);
    EXPECT_EQ(store.readEncryptedStringList(key, QStringLiteral("el")), paths);
    // A name never written reads as no value, not as an empty string.
    EXPECT_FALSE(store.readString(key, QStringLiteral("missing")).has_value());
    // corruptCopy stays empty when the file parsed.
    EXPECT_TRUE(store.corruptCopy().isEmpty());
    // Encrypted values are not stored as plain text.
    EXPECT_FALSE(readFile(file()).contains("firefox"));
}

TEST_F(SettingsStoreTest, AValueOfAnotherFormRestoresNothing)
{
    // Each reader returns no value when the stored form differs. A scrambled value counts as a
    // form of its own, so readString does not return it and readEncryptedInteger does not read a
    // plain list.
    TSettingsStore store(file());
    store.writeString(key, QStringLiteral("string"), QStringLiteral("12"));
    store.writeInteger(key, QStringLiteral("integer"), 12);
    store.writeStringList(key, QStringLiteral("list"), {QStringLiteral("a")});
    store.writeEncryptedInteger(key, QStringLiteral("secret"), 12);

    for (const char* name : {"integer", "list", "secret"})
        EXPECT_FALSE(store.readString(key, QLatin1String(name))) << name;
    for (const char* name : {"string", "list", "secret"})
        EXPECT_FALSE(store.readInteger(key, QLatin1String(name))) << name;
    for (const char* name : {"string", "integer", "secret"})
        EXPECT_FALSE(store.readStringList(key, QLatin1String(name))) << name;
    // A scrambled value only reads back as the type it was written as.
    EXPECT_FALSE(store.readEncryptedString(key, QStringLiteral("secret")));
    EXPECT_FALSE(store.readEncryptedStringList(key, QStringLiteral("secret")));
    EXPECT_FALSE(store.readEncryptedInteger(key, QStringLiteral("list")));
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseIsKeptAndTheStoreStartsFromDefaults)
{
    const QString hint = QStringLiteral("Showed Preview Hint");
    {
        TSettingsStore store(file());
        store.writeStringList(key, QStringLiteral("MRUList"), {QStringLiteral("/home/a/x.qmf")});
        store.writeString(key, hint, QStringLiteral("true"));
        store.writeEncryptedString(key, QStringLiteral("browser"), QStringLiteral("/usr/bin/firefox"));
    }
    const QByteArray good = readFile(file());
    ASSERT_TRUE(good.endsWith('\n'));
    // The fixed seed makes the 700 random bytes the same in every run.
    QRandomGenerator rng(1402);
    QByteArray noise(700, Qt::Uninitialized);
    for (char& b : noise)
        b = char(rng.bounded(256));
    QByteArray withNul = good;
    // The NUL goes just before the first "true", inside the hint's value.
    withNul.insert(good.indexOf("true"), '\0');
    // Cutting 30 bytes past the start of the MRUList entry ends the file inside that entry's
    // value.
    const qsizetype list = good.indexOf("MRUList");
    ASSERT_GT(list, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a broken section header", good + "[unterminated\n"},
        {"random bytes", noise},
        {"cut inside a value", good.left(list + 30)},
        {"cut inside a name", good.left(good.indexOf("Showed") + 4)},
        {"a NUL byte", withNul},
        {"binary data of no stored form", good + "[Software]\nx=@ByteArray(not a stored form)\n"},
        {"a line that is not a value", good + "just words\n"},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        // Removing the previous case's copy lets every case expect the unnumbered .corrupt name.
        QFile::remove(file() + QStringLiteral(".corrupt"));
        {
            TSettingsStore store(file());
            // The name of the copy is reported as soon as the store is opened.
            EXPECT_EQ(store.corruptCopy(), file() + QStringLiteral(".corrupt")) << c.name;
            // Nothing of the damaged file is taken, and nothing is written before it is needed.
            EXPECT_FALSE(store.readStringList(key, QStringLiteral("MRUList"))) << c.name;
            EXPECT_FALSE(store.readString(key, hint)) << c.name;
            EXPECT_FALSE(store.readEncryptedString(key, QStringLiteral("browser"))) << c.name;
            EXPECT_EQ(readFile(file()), c.bytes) << c.name;
            // The first write replaces the damaged file. After the store closes, the copy holds
            // exactly the damaged bytes and the new file holds only this value.
            store.writeString(key, QStringLiteral("Showed State Hint"), QStringLiteral("true"));
        }
        EXPECT_EQ(readFile(file() + QStringLiteral(".corrupt")), c.bytes) << c.name;
        // Reopening finds the rewritten file sound, so no further copy is made.
        TSettingsStore again(file());
        EXPECT_TRUE(again.corruptCopy().isEmpty()) << c.name << ": " << qPrintable(readFile(file()));
        EXPECT_EQ(again.readString(key, QStringLiteral("Showed State Hint")), QStringLiteral("true"))
            << c.name;
        EXPECT_FALSE(again.readString(key, hint)) << c.name;
    }

    // An earlier copy is not replaced: the next one is numbered.
    writeFile(noise);
    {
        TSettingsStore store(file());
        EXPECT_EQ(store.corruptCopy(), file() + QStringLiteral(".corrupt.1"));
        store.writeInteger(key, QStringLiteral("Left"), 1);
    }
    EXPECT_EQ(readFile(file() + QStringLiteral(".corrupt")), cases[std::size(cases) - 1].bytes);
    EXPECT_EQ(readFile(file() + QStringLiteral(".corrupt.1")), noise);

    // The program's own file, and an empty one, are not damaged.
    for (const QByteArray& fine : {good, QByteArray()}) {
        writeFile(fine);
        TSettingsStore store(file());
        EXPECT_TRUE(store.corruptCopy().isEmpty()) << fine.constData();
    }
}

TEST_F(SettingsStoreTest, AnUnwritableStoreLosesValuesSilently)
{
    // A plain file where the store's folder should be: nothing can be created below it.
    writeFile("not a folder");
    // blocked lies below a regular file, so neither its folder nor the file itself can be created.
    const QString blocked = file() + QStringLiteral("/quellmark.ini");
    {
        TSettingsStore store(blocked);
        store.writeInteger(key, QStringLiteral("Left"), 3);
        // The write is not refused when made; only sync reports the failure, and the value is gone
        // for the next store.
        EXPECT_FALSE(store.sync());
    }
    TSettingsStore store(blocked);
    EXPECT_FALSE(store.readInteger(key, QStringLiteral("Left")));
}

// A list and its exact comma text, checked in both directions.
struct CommaCase {
    QStringList list;
    const char* text;
};

TEST(SettingFormsTest, CommaTextQuotesOnlyWhatNeedsIt)
{
    // An entry is quoted only when it has a blank, comma or quote, or is empty. A quote inside is
    // doubled, as q"q becomes "q""q", and backslashes stay as they are.
    const CommaCase cases[] = {
        {{}, ""},
        {{QStringLiteral("a"), QStringLiteral("b")}, "a,b"},
        {{QStringLiteral("a b")}, "\"a b\""},
        {{QStringLiteral("x,y"), QStringLiteral("q\"q")}, "\"x,y\",\"q\"\"q\""},
        {{QString(), QStringLiteral("z")}, "\"\",z"},
        {{QStringLiteral("C:\\Program Files\\Netscape\\netscape.exe")},
         "\"C:\\Program Files\\Netscape\\netscape.exe\""},
    };
    for (const CommaCase& c : cases) {
        EXPECT_EQ(toCommaText(c.list), QLatin1String(c.text));
        EXPECT_EQ(fromCommaText(QLatin1String(c.text)), c.list) << c.text;
    }
    // Older writers separated unquoted entries by blanks as well.
    EXPECT_EQ(fromCommaText(QStringLiteral("a b,c")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(SettingFormsTest, StringListBinaryFormHasTypeCodeAndByteCount)
{
    // The form is a four-byte little-endian type code 7, then a four-byte byte count, then the
    // text. The count is 7 for the comma text "a b",c, making 15 bytes in all.
    const QByteArray data = encodeStringList({QStringLiteral("a b"), QStringLiteral("c")});
    EXPECT_EQ(data, QByteArray("\x07\x00\x00\x00\x07\x00\x00\x00\"a b\",c", 15));

    QByteArray wrongCode = data;
    wrongCode[0] = 1;
    QByteArray wrongCount = data;
    wrongCount[4] = 9;
    // A wrong type code, a count that disagrees with the text, a header cut short and empty input
    // all read as no list.
    for (const QByteArray& bad : {wrongCode, wrongCount, data.left(6), QByteArray()})
        EXPECT_FALSE(decodeStringList(bad));
}

TEST(SettingFormsTest, ScrambledDataThatWasAlteredReadsAsNothing)
{
    const QByteArray scrambled = scrambleValue(StringTypeCode, "secret path");
    EXPECT_FALSE(scrambled.contains("secret"));
    EXPECT_EQ(unscrambleValue(StringTypeCode, scrambled), QByteArray("secret path"));
    // Flipping one bit of the last byte, or keeping only the first 10 bytes, makes the value
    // unreadable. An empty value reads back as an empty array, not as nothing.
    QByteArray altered = scrambled;
    altered[altered.size() - 1] = char(altered.back() ^ 1);
    EXPECT_FALSE(unscrambleValue(StringTypeCode, altered));
    EXPECT_FALSE(unscrambleValue(StringTypeCode, scrambled.left(10)));
    EXPECT_EQ(unscrambleValue(StringTypeCode, scrambleValue(StringTypeCode, {})), QByteArray());
}

} // namespace

namespace {

// Lists of awkward entries survive the comma text, and arbitrary bytes never decode to
// something that was not written.
TEST(SettingFormsTest, RandomListsRoundTripAndRandomBytesAreRefused)
{
    // The fixed seed makes the 500 rounds the same in every run.
    QRandomGenerator rng(20261212);
    // The alphabet mixes blank, comma, quote, tab, backslash, slash, non-ASCII letters and a
    // newline, so each quoting rule is exercised.
    const QString alphabet = QStringLiteral("ab ,\"\t\\/é€x\n");
    for (int round = 0; round < 500; ++round) {
        QStringList list;
        // Up to four entries of up to five characters each, so empty entries and empty lists occur
        // too.
        const int entries = int(rng.bounded(5));
        for (int e = 0; e < entries; ++e) {
            QString entry;
            const int length = int(rng.bounded(6));
            for (int c = 0; c < length; ++c)
                entry += alphabet[int(rng.bounded(int(alphabet.size())))];
            list << entry;
        }
        ASSERT_EQ(fromCommaText(toCommaText(list)), list) << qPrintable(toCommaText(list));
        ASSERT_EQ(decodeStringList(encodeStringList(list)), list);
        ASSERT_EQ(
            unscrambleValue(StringListTypeCode, scrambleValue(StringListTypeCode, encodeStringList(list))),
            encodeStringList(list));

        QByteArray noise(int(rng.bounded(40)), Qt::Uninitialized);
        for (char& b : noise)
            b = char(rng.bounded(256));
        // Random input of up to 39 bytes never passes as a scrambled string.
        EXPECT_FALSE(unscrambleValue(StringTypeCode, noise));
        // Only noise shorter than the 8-byte header, or with a first byte other than 7, is
        // required to fail decoding; other noise is left unchecked.
        if (noise.size() < 8 || noise[0] != 7) {
            EXPECT_FALSE(decodeStringList(noise));
        }
    }
}

} // namespace

TEST_F(SettingsStoreTest, WritingWhatIsStoredLeavesTheFileAlone)
{
    const QStringList recent{QStringLiteral("/home/a/menu.qmf")};
    {
        TSettingsStore store(file());
        store.writeInteger(key, QStringLiteral("Left"), 40);
        store.writeStringList(key, QStringLiteral("MRUList"), recent);
        store.writeString(key, QStringLiteral("dword:00000001"), QStringLiteral("dword:00000001"));
    }
    // A comment only survives while nobody rewrites the file.
    const QByteArray marked = readFile(file()) + "; untouched\n";
    writeFile(marked);
    {
        // Writing the same values again leaves the file, and the comment appended to it, byte for
        // byte as it was.
        TSettingsStore store(file());
        store.writeInteger(key, QStringLiteral("Left"), 40);
        store.writeStringList(key, QStringLiteral("MRUList"), recent);
        store.writeString(key, QStringLiteral("dword:00000001"), QStringLiteral("dword:00000001"));
    }
    EXPECT_EQ(readFile(file()), marked);
    {
        TSettingsStore store(file());
        // A changed value rewrites the file. The comment is dropped, while every stored value is
        // kept.
        store.writeInteger(key, QStringLiteral("Left"), 41);
    }
    EXPECT_FALSE(readFile(file()).contains("; untouched"));
    EXPECT_EQ(TSettingsStore(file()).readInteger(key, QStringLiteral("Left")), 41);
    EXPECT_EQ(TSettingsStore(file()).readStringList(key, QStringLiteral("MRUList")), recent);
}
