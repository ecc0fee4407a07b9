#pragma once
// Tables of texts typed into a box and what leaving the box must give.

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "calculators/calc_checks.h"

namespace kv {

struct BoxCase {
    const char* text;
    bool ok;
    const char* message;  // "" when accepted
    const char* shown;    // the box's text afterwards
};

// Runs `leave` on every case with the same value in force.
template <typename Leave>
void expectBoxCases(Leave leave, double inForce, std::initializer_list<BoxCase> cases) {
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.text + "\"");
        const BoxCheck r = leave(c.text, inForce);
        EXPECT_EQ(static_cast<bool>(r.check), c.ok);
        EXPECT_EQ(r.check.message, c.message);
        EXPECT_EQ(r.text, c.shown);
    }
}

}  // namespace kv
