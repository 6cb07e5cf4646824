#include "fuzz/ImportHtmlRoundTrip.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every seed of the page-import fuzzer, and every input it kept, imports to a document or ends
// with a reason; the document saves and opens to the same fragment, and one whose fragment reads
// back comes back from that fragment unchanged, without a message.
TEST(ImportHtmlCorpus, EveryInputImportsCleanlyAndRoundTrips)
{
    const QDir dir(QStringLiteral(QM_SOURCE_DIR "/fuzz/corpus/import_html"));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_GE(files.size(), 10) << "no corpus in " << qPrintable(dir.path());
    int exact = 0;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(importRoundTripFault(bytes), QString()) << qPrintable(name);
        const TImportResult r = TImportHtml::fromBytes(bytes);
        if (r.form && r.messages.isEmpty())
            ++exact;
    }
    resetAppendScriptLine();
    EXPECT_GE(exact, 8) << "the template fragments themselves must import without a message";
}

} // namespace
