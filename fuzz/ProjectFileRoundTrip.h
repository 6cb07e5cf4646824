#pragma once

#include "document/ProjectFileReader.h"
#include "document/ProjectFileWriter.h"

#include <QByteArray>
#include <QString>

// What the project-file fuzzer checks for one input, shared with the test that replays its
// corpus: reading ends with a document or with a reason, and a document that was read, written
// and read again is the same document. Returns the fault, empty when there is none.
inline QString projectRoundTripFault(const QByteArray& bytes)
{
    const TProjectReadResult first = readProjectBytes(bytes);
    if (!first.isProject)
        return first.form || !first.error.isEmpty() ? QStringLiteral("refused file with a result")
                                                    : QString();
    if (!first.form)
        return first.error.isEmpty() ? QStringLiteral("failed without a reason") : QString();
    if (!first.error.isEmpty())
        return QStringLiteral("a document and an error");
    const QStringList written = projectFileLines(*first.form);
    const TProjectReadResult second = readProjectBytes(projectFileBytes(*first.form));
    if (!second.form)
        return QStringLiteral("own file not read back: ") + second.error;
    if (second.layout != TProjectLayout::Current)
        return QStringLiteral("own file not in the current layout");
    const QStringList again = projectFileLines(*second.form);
    if (again != written) {
        for (qsizetype i = 0; i < std::min(again.size(), written.size()); ++i)
            if (again[i] != written[i])
                return QStringLiteral("round trip differs at line %1").arg(i + 1);
        return QStringLiteral("round trip differs in length");
    }
    if (second.form->modified())
        return QStringLiteral("own file reads back modified");
    return {};
}
