#pragma once

// A write cut short, as on a full disk: `write` runs with the process's file size
// limit at `bytes`, so that a write beyond it fails with EFBIG (SIGXFSZ ignored
// instead of ending the process); the limit and the signal's handling are put
// back afterwards. None when the limit cannot be set.

#include <QString>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace filesizelimit {

inline std::optional<QString> writtenWithin(rlim_t bytes, const std::function<QString()> &write)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return std::nullopt;
    const rlimit saved = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::signal(SIGXFSZ, previous);
        return std::nullopt;
    }
    const QString result = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return result;
}

} // namespace filesizelimit
