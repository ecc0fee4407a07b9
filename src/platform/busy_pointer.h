#pragma once
// The hourglass: the program-wide wait pointer while a long step runs.

namespace kv {

class BusyPointer {
public:
    BusyPointer() = default;
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() { set(false); }

    // true shows the hourglass, false the normal pointer again. Repeated calls
    // with the same flag change nothing, so one false always undoes the wait.
    void set(bool busy);
    bool busy() const { return busy_; }

private:
    bool busy_ = false;
};

}  // namespace kv
