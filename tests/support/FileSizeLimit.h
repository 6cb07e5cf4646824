#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file this process writes can grow beyond `bytes`: writes past that fail as
// they do on a full disk, for the superuser too. The signal such a write raises is ignored, so
// that the write itself reports the failure.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        rlimit lower = m_previous;
        lower.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~TFileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};
