/*
 * Runs each input through the shared page-import round-trip check, printing any fault to stderr
 * before trapping so the crash names it.
 */
#include "fuzz/ImportHtmlRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fault = importRoundTripFault(bytes);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "page import fault: %s\n", qPrintable(fault));
        __builtin_trap();
    }
    return 0;
}
