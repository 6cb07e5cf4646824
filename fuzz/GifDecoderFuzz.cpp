/*
 * Fuzzes the GIF decoder, trapping whenever its success result disagrees with whether a non-null
 * picture came out.
 */
#include "fuzz/FuzzOptions.h"
#include "render/GifDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture;
    QString error;
    if (decodeGif(bytes, picture, error) == picture.isNull())
        __builtin_trap();
    return 0;
}
