// An optimised build must work out the figures the tested build does. The
// engine keeps its balances in single precision and reads them back as
// doubles; GCC 12's straight-line vectorizer, given two such stores side by
// side, went on with the unrounded doubles. The project's compiler options
// switch that vectorizer off, and this file is compiled fully optimised
// without sanitizers, so that it fails whenever they do not.

#include <iomanip>

#include <gtest/gtest.h>

namespace {

struct Balances {
    float taxable = 0, taxDef = 0;
    double lastTaxable = 0, lastTaxDef = 0;
};

// The engine's pattern: two rows rounded into the running balances, which are
// then remembered as doubles.
[[gnu::noinline]] void takeBalances(Balances& b, const double* rows, int i) {
    b.taxable = static_cast<float>(rows[i]);
    b.taxDef = static_cast<float>(rows[i + 8]);
    b.lastTaxable = b.taxable;
    b.lastTaxDef = b.taxDef;
}

TEST(OptimisedRounding, BalancesReadBackAreTheRoundedOnes) {
    const double values[][2] = {{-11988505.304827694, -6273425.6961863805},
                                {0.1, 1.0 / 3.0},
                                {123456789.123, -0.000123456789}};
    for (const auto& v : values) {
        double rows[16] = {};
        rows[1] = v[0];
        rows[9] = v[1];
        Balances b;
        takeBalances(b, rows, 1);
        EXPECT_EQ(b.lastTaxable, static_cast<double>(static_cast<float>(v[0])))
            << std::setprecision(17) << v[0];
        EXPECT_EQ(b.lastTaxDef, static_cast<double>(static_cast<float>(v[1])))
            << std::setprecision(17) << v[1];
        EXPECT_NE(b.lastTaxable, v[0]);
    }
}

}  // namespace
