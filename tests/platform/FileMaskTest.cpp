/*
 * Tests TFileMask, whose byte-buffer and QString matchers must give the same answer on every row.
 * "*" and "?" are wildcards, letter case is ignored, and brackets are ordinary characters rather
 * than character sets.
 */
#include "platform/FileMask.h"

#include <gtest/gtest.h>

TEST(FileMask, MatchesWildcardsWithoutLetterCase)
{
    struct Case {
        const char* mask;
        const char* name;
        bool expected;
    };
    // "*" may match nothing, as ".exe" shows, and an empty mask matches only an empty name. In the
    // byte path the Ä rows get UTF-8 bytes yet still fold case, and "?" takes the two-byte "ß" as
    // one character.
    const Case table[] = {
        {"*.exe", "IEXPLORE.EXE", true},
        {"Iexplore.exe", "iexplore.EXE", true},
        {"*.exe", "setup.exe.txt", false},
        {"*.exe", ".exe", true},
        {"?.dat", "a.dat", true},
        {"?.dat", "ab.dat", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*ab", "aab", true},
        {"netscape.exe", "netscape.ex", false},
        {"", "", true},
        {"", "a", false},
        {"???", "abc", true},
        {"???", "ab", false},
        {"*.Ä*", "datei.äpfel", true},
        {"Ä?", "äß", true},
        {"[ab]", "a", false},
        {"[ab]", "[AB]", true},
    };
    for (const Case& c : table) {
        const TFileMask mask(QString::fromUtf8(c.mask));
        const QByteArray name(c.name);
        EXPECT_EQ(mask.matches(name.constData(), name.size()), c.expected) << c.mask << " / " << c.name;
        EXPECT_EQ(mask.matches(QString::fromUtf8(c.name)), c.expected) << c.mask << " / " << c.name;
    }
}

TEST(FileMask, OnlyLettersAToZFoldInTheAsciiPath)
{
    // "@" and "`", like "[" and "{", differ only by the bit that separates ASCII upper case from
    // lower case. Only letters may fold, so neither pair may match.
    const QByteArray at("@"), backtick("`"), bracket("["), brace("{");
    EXPECT_FALSE(TFileMask(QStringLiteral("`")).matches(at.constData(), 1));
    EXPECT_FALSE(TFileMask(QStringLiteral("{")).matches(bracket.constData(), 1));
    EXPECT_FALSE(TFileMask(QStringLiteral("@")).matches(backtick.constData(), 1));
    EXPECT_FALSE(TFileMask(QStringLiteral("[")).matches(brace.constData(), 1));
}

// Many stars against a long name that almost matches: a backtracking matcher takes forever here.
TEST(FileMask, ManyStarsDoNotBacktrackExponentially)
{
    const QByteArray name = QByteArray(20000, 'a');
    const TFileMask mask(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_FALSE(mask.matches(name.constData(), name.size()));
    EXPECT_FALSE(mask.matches(QString::fromLatin1(name)));
    // Appending "b" makes the same mask match. This shows the false results above come from real
    // matching, not from giving up on a long name.
    EXPECT_TRUE(mask.matches(QString::fromLatin1(name + "b")));
}
