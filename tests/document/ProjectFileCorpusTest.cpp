#include "fuzz/ProjectFileRoundTrip.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every seed of the project-file fuzzer, and every input it kept, reads to a document or ends
// with a reason, and a document read from it survives writing and reading again unchanged.
TEST(ProjectFileCorpus, EveryInputReadsCleanlyAndRoundTrips)
{
    const QDir dir(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/project_file"));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_GE(files.size(), 5) << "no corpus in " << qPrintable(dir.path());
    int documents = 0;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(projectRoundTripFault(bytes), QString()) << qPrintable(name);
        if (readProjectBytes(bytes).form)
            ++documents;
    }
    EXPECT_GE(documents, 5) << "the seeds themselves must load";
}

} // namespace
