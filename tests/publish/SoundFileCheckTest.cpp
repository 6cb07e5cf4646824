/*
 * Checks soundFileProblem against sound files built in a temporary folder. auFile writes a 24-byte
 * header of six big-endian 32-bit fields taken from a TAuHeader, followed by a run of data bytes.
 * Each parameterised case either expects the file to pass, meaning an empty message, or expects a
 * message that names the file's path and holds a given fragment. Further tests cover an empty
 * path, a missing path, a folder, a file shorter than a header, and every .au file in the source
 * data folder.
 */
#include "publish/SoundFileCheck.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The defaults form a header that the check accepts. Each case overrides only the fields it tests,
// through designated initialisers, so every failing case differs from a good file in one field.
struct TAuHeader {
    quint32 magic = 0x2E736E64;
    quint32 offset = 24;
    // ALawDeclaredSize sets this to 10 while writing 100 data bytes and still expects no problem,
    // so a declared size below the data present is accepted.
    quint32 declared = 0xFFFFFFFF;
    quint32 encoding = 1;
    quint32 rate = 8000;
    quint32 channels = 1;
};

// Field i lands at byte 4 * i. The default offset of 24 therefore points just past the header, and
// a dataBytes of 0 gives a file that is only a header.
QByteArray auFile(const TAuHeader& h, int dataBytes)
{
    QByteArray bytes(24, '\0');
    const quint32 fields[] = {h.magic, h.offset, h.declared, h.encoding, h.rate, h.channels};
    for (int i = 0; i < 6; ++i)
        qToBigEndian(fields[i], bytes.data() + 4 * i);
    // The data is a run of 0x7F bytes; only its length matters to the cases.
    return bytes + QByteArray(dataBytes, '\x7F');
}

struct TSoundCase {
    const char* name;
    TAuHeader header;
    int dataBytes;
    const char* problem; // a part of the message; nullptr when the file can be played
};

class SoundFileCheck : public ::testing::TestWithParam<TSoundCase> {};

TEST_P(SoundFileCheck, NamesWhyTheScriptCannotPlayIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.au"));
    writeTestFile(path, auFile(GetParam().header, GetParam().dataBytes));
    const QString problem = soundFileProblem(path);
    // A null problem means the file must pass. Otherwise the message must name the path and also
    // hold the fragment.
    if (!GetParam().problem) {
        EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
        return;
    }
    EXPECT_TRUE(problem.contains(path)) << qPrintable(problem);
    EXPECT_TRUE(problem.contains(QLatin1String(GetParam().problem))) << qPrintable(problem);
}

// The last argument names each instance after its case, so the names must be unique and valid as
// test names. LessThanOneFrame writes three data bytes under the header that StereoLinear16
// accepts with eight, and it expects the same message as HeaderOnly.
INSTANTIATE_TEST_SUITE_P(
    Headers, SoundFileCheck,
    ::testing::Values(TSoundCase{"MuLaw", {}, 100, nullptr},
                      TSoundCase{"StereoLinear16", {.encoding = 3, .rate = 44100, .channels = 2}, 8, nullptr},
                      TSoundCase{"ALawDeclaredSize", {.declared = 10, .encoding = 27}, 100, nullptr},
                      TSoundCase{"WaveFile", {.magic = 0x52494646}, 100, "magic number"},
                      TSoundCase{"AdpcmEncoding", {.encoding = 23}, 100, "encoding 23"},
                      TSoundCase{"NoChannels", {.channels = 0}, 100, "0 channels"},
                      TSoundCase{"NineChannels", {.channels = 9}, 100, "9 channels"},
                      TSoundCase{"RateTooLow", {.rate = 2000}, 100, "sample rate of 2000"},
                      TSoundCase{"DataBeyondTheEnd", {.offset = 500}, 100, "starts at byte 500"},
                      TSoundCase{"HeaderOnly", {}, 0, "no sound"},
                      TSoundCase{"LessThanOneFrame", {.encoding = 3, .channels = 2}, 3, "no sound"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileCheckFiles, MissingShortAndUnchosenFiles)
{
    QTemporaryDir dir;
    // An empty path counts as no file chosen and is reported as no problem.
    EXPECT_TRUE(soundFileProblem(QString()).isEmpty());
    EXPECT_TRUE(soundFileProblem(dir.filePath("none.au")).contains(QLatin1String("does not exist")));
    EXPECT_TRUE(soundFileProblem(dir.path()).contains(QLatin1String("not a file")));
    // The file holds four bytes, fewer than the 24-byte header needs.
    writeTestFile(dir.filePath("short.au"), QByteArray(".snd", 4));
    EXPECT_TRUE(soundFileProblem(dir.filePath("short.au")).contains(QLatin1String("too short")));
}

TEST(SoundFileCheckFiles, EverySoundShippedBesideTheProgramPlays)
{
    // QM_SOURCE_DIR must expand to a string literal, since it is joined to "/data" at compile
    // time.
    const QDir data(QStringLiteral(QM_SOURCE_DIR "/data"));
    const QStringList sounds = data.entryList({QStringLiteral("*.au")}, QDir::Files);
    // Fails instead of passing with nothing checked when the folder holds no .au file.
    ASSERT_FALSE(sounds.isEmpty());
    // The message is computed a second time only to print it when the check fails.
    for (const QString& name : sounds)
        EXPECT_TRUE(soundFileProblem(data.filePath(name)).isEmpty())
            << qPrintable(soundFileProblem(data.filePath(name)));
}

} // namespace
