/*
 * Looks for one byte string in an open file, a chunk at a time. The constructor folds the text
 * once and sizes one buffer. Search reads each chunk in behind the bytes carried from the last
 * read, folds it, tests it with memmem and carries the tail forward.
 */
#include "browsers/ContentSearch.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Branch-free so that the compiler can fold many bytes per instruction.
inline void foldAscii(char* data, qsizetype length)
{
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        // Subtracting 'A' wraps every byte outside A to Z to 26 or more, so only capitals get 1 <<
        // 5 = 32 added: 'C' (67) becomes 'c' (99), while '@' (64) wraps to 255 and stays as it is.
        bytes[i] = static_cast<unsigned char>(c + ((static_cast<unsigned char>(c - 'A') < 26u) << 5));
    }
}

} // namespace

TContentSearch::TContentSearch(const QByteArray& text, bool caseSensitive)
    : m_text(text), m_caseSensitive(caseSensitive)
{
    if (!caseSensitive)
        foldAscii(m_text.data(), m_text.size());
    m_buffer.resize(size_t(ChunkSize) + size_t(qMax<qsizetype>(m_text.size(), 1)));
}

TContentSearch::Result TContentSearch::search(int fd, qint64 size, const std::atomic<bool>& stop)
{
    const qsizetype n = m_text.size();
    // An empty text counts as found in any file.
    if (n == 0)
        return Result::Found;
    char* buffer = m_buffer.data();
    qsizetype carried = 0;
    qint64 remaining = size;
    while (remaining > 0) {
        if (stop.load(std::memory_order_relaxed))
            return Result::Stopped;
        const qsizetype want = qsizetype(qMin<qint64>(remaining, ChunkSize));
        ssize_t got = ::read(fd, buffer + carried, size_t(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result::Unreadable;
        if (got == 0)
            break;
        remaining -= got;
        if (!m_caseSensitive)
            foldAscii(buffer + carried, got);
        const qsizetype filled = carried + got;
        if (filled >= n && ::memmem(buffer, size_t(filled), m_text.constData(), size_t(n)))
            return Result::Found;
        // Keeps the last n-1 bytes, so a match cut by the read boundary completes next time: with
        // n = 5 and 100 bytes filled, 4 bytes move to the front.
        carried = qMin(filled, n - 1);
        std::memmove(buffer, buffer + filled - carried, size_t(carried));
    }
    return Result::NotFound;
}
