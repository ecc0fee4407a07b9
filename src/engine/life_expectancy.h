#pragma once
// Expected age at death from a built-in table of remaining years by age, and
// the required minimum distribution that the same table gives.

#include <array>

namespace kv {

struct Engine;

// Rows 1..95 of remaining years, row k standing for age k + 19 (20 to 114);
// index 0 is unused. Ages 20 to 69 hold single-life expectancies, ages 70 to
// 114 the uniform distribution periods of the federal RMD rules (2011).
inline constexpr int kLifeExpRows = 95;
using LifeExpTable = std::array<double, kLifeExpRows + 1>;

// Loads the 95 remaining-year values into a table.
void fillLifeExpectancyTable(LifeExpTable& table);

// The built-in table that the lookups read. It is complete from the start, so
// no lookup can ever see an unfilled (all-zero) table.
const LifeExpTable& lifeExpTable();

// Expected age at death: 82.4 itself below age 20, age + 1.9 from age 100,
// otherwise age + the remaining years of the age's whole-year row. Always
// above the age, so the remaining years never reach 0.
double lifeExpectancyAge(double age);

// The required distribution of the step: when age > 70 or the 72(t) method is
// Minimum Distribution, distPayment := trunc(balance / remaining years), stored
// as a float. In every case a negative or non-finite distPayment becomes 0.
void calcRmd(Engine& e, double age, double balance);

}  // namespace kv
