/*
 * Runs each input through the shared project-file round-trip check, printing any fault to stderr
 * before trapping so the crash names it.
 */
#include "fuzz/ProjectFileRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fault = projectRoundTripFault(bytes);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "project file fault: %s\n", qPrintable(fault));
        __builtin_trap();
    }
    return 0;
}
