/*
 * Tests TVersionResource on images built by PeFixture. It covers reading the version block of an
 * executable, looking up values by backslash path, and treating damaged or partial images as
 * having no resource. fromImage takes a whole executable, fromBlock a bare version block and
 * fromFile a path. size() is the block length, and 0 means no resource was found.
 */
#include "platform/VersionResource.h"
#include "tests/platform/PeFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pefixture;

TEST(VersionResource, ReadsTranslationAndFileVersionOfAnExecutable)
{
    const TVersionResource r = TVersionResource::fromImage(executable());
    ASSERT_GT(r.size(), 0u);
    // size() is the length of the block alone, not of the section or the image.
    EXPECT_EQ(r.size(), quint32(versionBlock({}).size()));
    const auto t = r.translations();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].language, 0x0409);
    EXPECT_EQ(t[0].codePage, 0x04B0);
    EXPECT_EQ(r.stringValue(t[0], QStringLiteral("FileVersion")), QStringLiteral("6.0.2800.1106"));
    EXPECT_EQ(r.stringValue(t[0], QStringLiteral("CompanyName")), QStringLiteral("Kelvara"));
    EXPECT_EQ(r.fileVersion(), QStringLiteral("6.0.2800.1106"));

    QByteArray raw;
    // query returns raw value bytes. Here that is the translation pair in little-endian order; for
    // the root path "\\" it is the 52-byte fixed part, starting with the signature versionBlock
    // wrote.
    ASSERT_TRUE(r.query(QStringLiteral("\\VarFileInfo\\Translation"), raw));
    EXPECT_EQ(raw, QByteArray("\x09\x04\xB0\x04", 4));
    ASSERT_TRUE(r.query(QStringLiteral("\\"), raw));
    ASSERT_EQ(raw.size(), 52);
    EXPECT_EQ(raw.left(4), QByteArray("\xBD\x04\xEF\xFE", 4));
    // Keys are compared without letter case, as the system does.
    EXPECT_TRUE(r.query(QStringLiteral("\\stringfileinfo\\040904b0\\fileversion"), raw));
    // No string table carries this key, so the lookup fails.
    EXPECT_FALSE(r.query(QStringLiteral("\\StringFileInfo\\04070000\\FileVersion"), raw));
}

TEST(VersionResource, FirstTranslationChoosesTheStringTable)
{
    VersionSpec spec;
    // Only the first pair has a string table here; fileVersion still finds it because the first
    // translation chooses the table.
    spec.translations = {{0x0407, 0x04E4}, {0x0409, 0x04B0}};
    spec.tableKey = QStringLiteral("040704E4");
    spec.fileVersion = QStringLiteral("4.78");
    const TVersionResource r = TVersionResource::fromImage(executable(spec));
    ASSERT_EQ(r.translations().size(), 2);
    EXPECT_EQ(r.fileVersion(), QStringLiteral("4.78"));
}

TEST(VersionResource, MissingPiecesReadAsAbsent)
{
    VersionSpec noTranslation;
    noTranslation.translations.clear();
    // Without a translation there is no key to look under, so fileVersion is null even though the
    // string table is present.
    const TVersionResource a = TVersionResource::fromImage(executable(noTranslation));
    EXPECT_GT(a.size(), 0u);
    EXPECT_TRUE(a.translations().isEmpty());
    EXPECT_TRUE(a.fileVersion().isNull());

    VersionSpec noVersion;
    noVersion.fileVersion = QString();
    const TVersionResource b = TVersionResource::fromImage(executable(noVersion));
    EXPECT_GT(b.size(), 0u);
    EXPECT_TRUE(b.fileVersion().isNull());

    VersionSpec otherTable;
    otherTable.tableKey = QStringLiteral("041104B0");
    // A table whose key matches no translation is not used.
    EXPECT_TRUE(TVersionResource::fromImage(executable(otherTable)).fileVersion().isNull());

    // With withResource false the section is kept but the data directory is left empty.
    EXPECT_EQ(TVersionResource::fromImage(executable(versionBlock({}), false)).size(), 0u);
}

// Damaged images of every kind read as "no version resource" and never crash.
TEST(VersionResource, DamagedImagesHaveNoResource)
{
    const QByteArray good = executable();
    struct Damage {
        const char* what;
        qsizetype at;
        quint32 value;
    };
    // Each case overwrites four bytes at one offset of a sound image. Together the cases hit the
    // headers, the resource directory, the data entry and the block header.
    const Damage table[] = {
        {"no MZ", 0, 0x0000},
        {"PE offset past the end", 0x3C, 0x7fffffff},
        {"PE offset wraps", 0x3C, 0xfffffffe},
        {"bad PE signature", PeOffset, 0x00004550 ^ 1},
        {"unknown optional magic", OptionalOffset, 0x1234},
        {"no data directories", OptionalOffset + 92, 0},
        {"resource RVA outside every section", OptionalOffset + 96 + 16, 0x90000},
        {"section raw pointer past the end", SectionTableOffset + 20, 0x7ffffff0},
        {"root directory claims many entries", RsrcFileOffset + 0x0C, 0xffffffff},
        {"type entry points outside", RsrcFileOffset + 0x14, 0x8fffff00},
        {"type entry points at itself", RsrcFileOffset + 0x14, 0x80000000},
        {"language entry is a directory", RsrcFileOffset + 0x30 + 0x14, 0x80000030},
        {"data RVA outside", DataEntryOffset, 0xfffffff0},
        {"data size huge", DataEntryOffset + 4, 0x7fffffff},
        {"block length zero", BlockOffset, 0},
        {"block length past the data", BlockOffset, 0xffff},
    };
    for (const Damage& d : table) {
        QByteArray image = good;
        put32(image, d.at, d.value);
        const TVersionResource r = TVersionResource::fromImage(image);
        EXPECT_EQ(r.size(), 0u) << d.what;
        EXPECT_TRUE(r.fileVersion().isNull()) << d.what;
    }
    // The cuts end the image inside the DOS header, the PE header, the section table, the resource
    // directory and the block.
    for (qsizetype cut : {qsizetype(0), qsizetype(2), qsizetype(63), PeOffset + 10, SectionTableOffset + 20,
                          RsrcFileOffset + 0x20, BlockOffset + 30})
        EXPECT_EQ(TVersionResource::fromImage(good.left(cut)).size(), 0u) << "cut at " << cut;
}

TEST(VersionResource, DamagedChildNodesStopTheLookupOnly)
{
    QByteArray block = versionBlock({});
    // Break the length of the first child (StringFileInfo): the string table is lost, the
    // block itself stays readable.
    const qsizetype firstChild = 40 + 52; // header and "VS_VERSION_INFO" padded to 40, fixed info
    // 0xfff0 claims far more than the block holds. fromBlock reads the block without any PE
    // wrapping.
    put16(block, firstChild, 0xfff0);
    const TVersionResource r = TVersionResource::fromBlock(block);
    EXPECT_GT(r.size(), 0u);
    EXPECT_TRUE(r.fileVersion().isNull());
}

TEST(VersionResource, FromFileReadsRegularFilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("tool.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(executable());
    f.close();
    EXPECT_EQ(TVersionResource::fromFile(f.fileName()).fileVersion(), QStringLiteral("6.0.2800.1106"));
    // A folder and a missing path both read as no resource.
    EXPECT_EQ(TVersionResource::fromFile(dir.path()).size(), 0u);
    EXPECT_EQ(TVersionResource::fromFile(dir.filePath(QStringLiteral("missing.exe"))).size(), 0u);
}
