#pragma once

#include "document/ProjectFileReader.h"
#include "document/ProjectFileWriter.h"
#include "publish/HtmlFragment.h"
#include "publish/ImportHtml.h"
#include "publish/ScriptLine.h"

#include <QByteArray>
#include <QString>

// What the page-import fuzzer checks for one input, shared with the test that replays its
// corpus: importing ends with a document or with a reason; every imported document saves to a
// project file that opens to the same fragment; and a document whose fragment reads back (no
// note says otherwise) gives a fragment that imports without any message to the same document
// and the same fragment. Returns the fault, empty when there is none.
inline QString importRoundTripFault(const QByteArray& page)
{
    overrideAppendScriptLine(true);
    const TImportResult first = TImportHtml::fromBytes(page);
    if (!first.form)
        return first.error.isEmpty() ? QStringLiteral("no document and no reason") : QString();
    if (!first.error.isEmpty())
        return QStringLiteral("a document and an error");
    auto firstDifference = [](const QStringList& a, const QStringList& b) {
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                return QStringLiteral("line %1").arg(i + 1);
        return QStringLiteral("the number of lines");
    };

    const QStringList fragment = BuildHtml(*first.form);
    const TProjectReadResult saved = readProjectBytes(projectFileBytes(*first.form));
    if (!saved.form)
        return QStringLiteral("own project file not read: ") + saved.error;
    const QStringList fromFile = BuildHtml(*saved.form);
    if (fromFile != fragment)
        return QStringLiteral("the project file changes the fragment at ") +
               firstDifference(fromFile, fragment);
    if (!first.readsBack)
        return first.messages.isEmpty() ? QStringLiteral("not read back, without a note") : QString();

    const TImportResult second = TImportHtml::fromText(fragment.join(QStringLiteral("\r\n")));
    if (!second.form)
        return QStringLiteral("own fragment not imported: ") + second.error;
    if (!second.messages.isEmpty())
        return QStringLiteral("own fragment imports with a message: ") + second.messages.front().toString();
    const QStringList again = BuildHtml(*second.form);
    if (again != fragment)
        return QStringLiteral("the fragment differs at ") + firstDifference(again, fragment);
    const QStringList a = projectFileLines(*first.form);
    const QStringList b = projectFileLines(*second.form);
    if (a != b)
        return QStringLiteral("the document differs at project file ") + firstDifference(b, a);
    return {};
}
