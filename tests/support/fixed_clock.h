#pragma once
// A clock whose today is a fixed day.

#include "model/dates.h"

namespace kv {

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date day) : day_(day) {}
    Date today() const override { return day_; }
    void set(Date day) { day_ = day; }

private:
    Date day_;
};

}  // namespace kv
