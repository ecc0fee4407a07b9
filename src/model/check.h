#pragma once
// What a rule says of typed input: accepted, or refused with the message the
// window shows (exclamation icon, OK button) before it puts the last accepted
// value back and returns the focus to the box.

#include <string>
#include <utility>

namespace kv {

struct Check {
    bool ok = true;
    std::string message;  // shown when refused
    std::string title;    // the message box's title; empty: the product name

    static Check accept() { return {}; }
    static Check refuse(std::string message, std::string title = {}) {
        return Check{false, std::move(message), std::move(title)};
    }
    explicit operator bool() const { return ok; }
};

}  // namespace kv
