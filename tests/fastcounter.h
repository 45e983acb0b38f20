#pragma once

// Makes every wait of an animation end at once: each reading of the counter lies
// one millisecond after the previous one. The steady clock is back when it goes.

#include "platform/perfcounter.h"

#include <cstdint>
#include <memory>

class FastCounter {
public:
    FastCounter()
    {
        auto now = std::make_shared<std::int64_t>(0);
        platform::setCounterSource({[now] { return *now += 1'000'000; }, [] { return std::int64_t{1'000'000'000}; }});
    }
    ~FastCounter() { platform::setCounterSource({}); }
    FastCounter(const FastCounter &) = delete;
    FastCounter &operator=(const FastCounter &) = delete;
};
