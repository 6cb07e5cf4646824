/*
 * Checks that TFileMaskSet, which combines several masks, matches a name exactly when one of its
 * nonempty masks matches it alone, for both QString and UTF-8 byte input. The names probe case,
 * wildcards and non-ASCII case pairs such as the Kelvin sign, ß and ẞ, and ï. A second test checks
 * that a search given several masks walks the tree once and finds the union of what searches with
 * each single mask find.
 */
#include "browsers/FileMaskSet.h"
#include "browsers/RspFind.h"
#include "tests/browsers/FindTestTree.h"

#include <algorithm>

namespace {

TEST(FileMaskSet, MatchesExactlyWhatAnyOfItsMasksMatches)
{
    const QStringList masks{QStringLiteral("firefox"),
                            QStringLiteral("Iexplore.exe"),
                            QStringLiteral("*.DAT"),
                            QStringLiteral("a?c"),
                            QString(QChar(0x212A)) + QStringLiteral("onq"),
                            QStringLiteral("stra\u00dfe"),
                            QString()};
    const QStringList names{QStringLiteral("firefox"),
                            QStringLiteral("FIREFOX"),
                            QStringLiteral("FireFox"),
                            QStringLiteral("firefox."),
                            QStringLiteral("firefo"),
                            QStringLiteral("xfirefox"),
                            QStringLiteral("IEXPLORE.EXE"),
                            QStringLiteral("iexplore.ex"),
                            QStringLiteral("x.dat"),
                            QStringLiteral(".DAT"),
                            QStringLiteral("x.dat.gz"),
                            QStringLiteral("abc"),
                            QStringLiteral("a\u00e9c"),
                            QStringLiteral("ac"),
                            QStringLiteral("konq"),
                            QStringLiteral("KONQ"),
                            QString(QChar(0x212A)) + QStringLiteral("onq"),
                            QStringLiteral("STRASSE"),
                            QStringLiteral("stra\u00dfe"),
                            QStringLiteral("STRA\u1e9eE"),
                            QStringLiteral("f\u00efrefox"),
                            QString()};
    const TFileMaskSet set(masks);
    for (const QString& name : names) {
        // The reference skips the empty mask, so the set must treat an empty mask as matching
        // nothing.
        const bool any = std::any_of(masks.begin(), masks.end(), [&](const QString& m) {
            return !m.isEmpty() && TFileMask(m).matches(name);
        });
        const QByteArray bytes = name.toUtf8();
        EXPECT_EQ(set.matches(name), any) << bytes.constData();
        // The byte overload takes an explicit length rather than relying on the terminator.
        EXPECT_EQ(set.matches(bytes.constData(), bytes.size()), any) << bytes.constData();
    }
    // One "*" among the masks makes the set match anything.
    EXPECT_TRUE(TFileMaskSet({QStringLiteral("a"), QStringLiteral("*")}).matches("anything", 8));
    EXPECT_FALSE(TFileMaskSet(QStringList()).matches("anything", 8));
}

class SeveralMasks : public FindTestTree {};

TEST_F(SeveralMasks, OneWalkFindsWhatEachMaskFinds)
{
    // Six of these match a mask, including x/y/A.EXE through a.exe and z/b.TXT through b.txt,
    // which shows that matching ignores case. z/other matches none.
    for (const char* file : {"a.exe", "x/b.txt", "x/y/c.dat", "x/y/A.EXE", "z/b.TXT", "z/other", "z/w/q.dat"})
        write(QString::fromLatin1(file));
    const auto search = [this](const QStringList& masks, QStringList* folders) {
        QStringList hits;
        TRspFind find;
        find.setDelivery(TFindThread::Delivery::WorkerThread);
        find.setFolders({root()});
        find.setFileMasks(masks);
        find.setOnFileFound(
            [&](TFindThread*, const QString&, const TFindEntry& e) { hits << e.path.mid(root().size()); });
        if (folders)
            find.setOnChangeDirectory([&](TFindThread*, const QString& d) { *folders << d; });
        find.Start();
        EXPECT_TRUE(find.waitForFinished(QDeadlineTimer(60000)));
        return hits;
    };
    QStringList folders;
    QStringList together =
        search({QStringLiteral("a.exe"), QStringLiteral("b.txt"), QStringLiteral("*.dat")}, &folders);
    QStringList apart = search({QStringLiteral("a.exe")}, nullptr) +
                        search({QStringLiteral("b.txt")}, nullptr) +
                        search({QStringLiteral("*.dat")}, nullptr);
    together.sort();
    apart.sort();
    EXPECT_EQ(together, apart);
    EXPECT_EQ(together.size(), 6);
    // Every folder is entered once.
    EXPECT_EQ(folders.size(), 5);
    EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()).size(), folders.size());
}

} // namespace
