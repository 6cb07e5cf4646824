#pragma once

#include <QByteArray>
#include <atomic>
#include <vector>

// Looks for one text in a file's contents, reading 32767 bytes at a time through one fixed
// buffer. Consecutive reads overlap by the text's length less one byte, so a text that straddles
// two reads is still found, and memory does not grow with the file. Without case sensitivity only
// the letters A to Z are folded. A text longer than a read simply makes the buffer that much
// larger; every text length is accepted.
class TContentSearch {
public:
    static constexpr int ChunkSize = 32767;
    enum class Result { Found, NotFound, Unreadable, Stopped };

    TContentSearch(const QByteArray& text, bool caseSensitive);

    qsizetype textLength() const { return m_text.size(); }
    // Searches the open file `fd` up to `size` bytes; polls `stop` between reads.
    Result search(int fd, qint64 size, const std::atomic<bool>& stop);

private:
    QByteArray m_text; // folded unless case-sensitive
    bool m_caseSensitive;
    std::vector<char> m_buffer;
};
