#pragma once
// What a distribution year keeps back for the years after it: the future
// event withdrawals at their present value (unless borrowing is Flexible) and,
// from 60 under the tax-deferred withdrawal policy, the bracket room of the
// later years. Every year looks ahead to all the years after it, so these
// sums are the longest loops of a projection.
//
// Inside a projection each later year's amounts are worked out once and kept
// by the year's place in the schedule, and each step's sums are kept from one
// projection to the next while their inputs stay. The sums themselves are
// always added up term by term in the same order, so a kept sum is the very
// value the loop gives.

#include "engine/engine.h"

namespace kv {

struct DistYear;
struct RoomYear;

// While a distribution year looks ahead at the years after it, each of those
// is a whole year, however short the year looking ahead is: the events and
// deductions of a later year are evaluated over its full length.
class WholeYearLookAhead {
public:
    explicit WholeYearLookAhead(Engine& e) : e_(e), stepYearFraction_(e.st.yearFraction) {
        e_.st.yearFraction = 1;
    }
    ~WholeYearLookAhead() { e_.st.yearFraction = stepYearFraction_; }
    WholeYearLookAhead(const WholeYearLookAhead&) = delete;
    WholeYearLookAhead& operator=(const WholeYearLookAhead&) = delete;

private:
    Engine& e_;
    double stepYearFraction_;
};

// Takes into the step's three reserves the event amounts of the years after
// it, each discounted by g a year: withdrawals always, deposits too when
// keepDeposits. Returns the time of the last later year it looked at, which
// the caller evaluates once more for the scratch values it leaves.
float addEventReserves(Engine& e, DistYear& y, double g, bool keepDeposits);

// The bracket room of the years after the step at its present value,
// discounted by g a year, for the filing status and the policy's bracket top.
double laterYearsRoom(Engine& e, const DistYear& y, double g, int status, double top);

// What the later-years reserve needs of the year ending t years after the
// plan date (a whole year).
RoomYear roomYearOf(const Engine& e, double t, int status, double top);

}  // namespace kv
