// One distribution year: the draw primitive, the withdrawal order before and
// from 60, tax gross-ups and the 10% penalty, borrowing and debt repayment,
// event reserves, the tax-deferred withdrawal policy and the Roth conversion.

#include <cmath>
#include <limits>
#include <vector>

#include "distribution_fixture.h"

namespace kv {
namespace {

// ---------------------------------------------------------------------------
// extractDist

TEST(ExtractDistTest, TakesWhatIsWantedDownToTheReserve) {
    const struct {
        const char* name;
        float source;
        double other, goal, reserve;
        double taken, sourceAfter, reserveAfter;
    } cases[] = {
        {"limited by the reserve", 300, 500, 1000, 100, 200, 100, 100},
        {"a negative reserve counts as 0 and is cleared", 300, 500, 1000, -50, 300, 0, 0},
        {"a negative amount obtained counts as 0", 5000, -20, 1000, 0, 1000, 4000, 0},
        {"the goal already met", 5000, 1000, 1000, 0, 0, 5000, 0},
        {"a source at its reserve gives nothing", 100, 0, 1000, 100, 0, 100, 100},
        {"a source below its reserve is not topped up", 50, 0, 1000, 100, 0, 50, 100},
        {"a negative source gives nothing", -10, 0, 1000, 0, 0, -10, 0},
    };
    for (const auto& c : cases) {
        float source = c.source;
        double reserve = c.reserve;
        EXPECT_DOUBLE_EQ(extractDist(source, c.other, c.goal, reserve), c.taken) << c.name;
        EXPECT_FLOAT_EQ(source, static_cast<float>(c.sourceAfter)) << c.name;
        EXPECT_DOUBLE_EQ(reserve, c.reserveAfter) << c.name;

        double wide = c.source;
        reserve = c.reserve;
        EXPECT_DOUBLE_EQ(extractDist(wide, c.other, c.goal, reserve), c.taken) << c.name;
    }
}

TEST(ExtractDistTest, ARunningBalanceKeepsSinglePrecision) {
    float source = 1000000.0f;
    double reserve = 0;
    EXPECT_DOUBLE_EQ(extractDist(source, 0, 0.3, reserve), 0.3);
    EXPECT_EQ(source, static_cast<float>(1000000.0 - 0.3));
    double wide = 1000000.0;
    extractDist(wide, 0, 0.3, reserve);
    EXPECT_EQ(wide, 1000000.0 - 0.3);
}

// ---------------------------------------------------------------------------
// Withdrawal order

using DistributionTest = DistributionFixture;

struct Draws {
    double taxable, taxDef, taxFree;
};

TEST_F(DistributionTest, FromSixtyTakesTaxableThenTaxDeferredThenTaxFree) {
    const struct {
        double need;
        Draws expected;
    } cases[] = {
        {3000, {3000, 0, 0}},
        {7000, {4000, 3000, 0}},
        {10000, {4000, 5000, 1000}},
    };
    for (const auto& c : cases) {
        startAt(61, 1);  // the step ends at 62
        setBalances(4000, 5000, 20000);
        doc.plan.goalIncome = c.need;
        run();
        const ResultsTable& r = e.res;
        EXPECT_FLOAT_EQ(r.resTime[1], 1);
        EXPECT_NEAR(r.resTaxableChg[1], c.expected.taxable, 1e-3) << c.need;
        EXPECT_NEAR(r.resTaxDefChg[1], c.expected.taxDef, 1e-3) << c.need;
        EXPECT_NEAR(r.resTaxFreeChg[1], c.expected.taxFree, 1e-3) << c.need;
        EXPECT_NEAR(r.resTotal[1], 29000 - c.need, 1e-3) << c.need;
        EXPECT_FALSE(r.resPenalty[1]);
        EXPECT_NEAR(r.resShortfall[1], 0, 1e-6);
    }
}

// Before 60: taxable money, the age-55 set-aside, the tax-free money other than
// the Roth earnings, then tax-deferred money and the Roth earnings with the 10%
// penalty. Without tax the penalty is drawn grossed up by 0.1 / 0.9.
TEST_F(DistributionTest, BeforeSixtyTakesPenaltyFreeMoneyFirst) {
    const struct {
        double need;
        Draws expected;  // the categories' distributions, penalty included
        double tax;      // here only the penalty
        float taxableAfter;
    } cases[] = {
        {1500, {1500, 0, 0}, 0, 500},
        {4000, {2000, 2000, 0}, 0, 0},
        {7000, {2000, 3000, 2000}, 0, 0},
        // 2,000 from tax-deferred money: penalty 200, drawn as 200 / 0.9.
        {10000, {2000, 3000 + 2000 + 200 / 0.9, 3000}, 200 / 0.9, 0},
        // All 7,000 tax-deferred and 1,000 Roth earnings: penalty 800, which
        // nothing is left to pay, so 800 / 0.9 is borrowed.
        {16000, {2000, 10000, 4000}, 800 / 0.9, static_cast<float>(-800 / 0.9)},
    };
    for (const auto& c : cases) {
        startAt(56, 1);  // the step ends at 57
        setBalances(2000, 10000, 4000);
        e.st.rothEarnings = 1000;
        e.st.rothShare = 0.25f;
        doc.alg.early401kOn = true;
        doc.alg.early401kAmt = 3000;
        doc.plan.goalIncome = c.need;
        run();
        const ResultsTable& r = e.res;
        EXPECT_NEAR(r.resTaxableChg[1], c.expected.taxable, 1e-3) << c.need;
        EXPECT_NEAR(r.resTaxDefChg[1], c.expected.taxDef, 1e-3) << c.need;
        EXPECT_NEAR(r.resTaxFreeChg[1], c.expected.taxFree, 1e-3) << c.need;
        EXPECT_NEAR(r.resTax[1], c.tax, 1e-3) << c.need;
        EXPECT_NEAR(r.resPenaltyAmt[1], c.tax, 1e-3) << c.need;
        EXPECT_EQ(r.resPenalty[1], c.tax > 0) << c.need;
        EXPECT_NEAR(r.resTaxable[1], c.taxableAfter, 1e-3) << c.need;
        EXPECT_EQ(e.st.borrowed, c.taxableAfter < 0) << c.need;
        EXPECT_FLOAT_EQ(doc.alg.early401kAmt, 3000) << "the setting is restored";
    }
}

TEST_F(DistributionTest, TheSetAsideJoinsTaxDeferredMoneyAtSixty) {
    startAt(59, 2);  // steps end at 60 and 61
    setBalances(0, 10000, 0);
    doc.alg.early401kOn = true;
    doc.alg.early401kAmt = 3000;
    doc.plan.goalIncome = 1000;
    run();
    // From 60 the set-aside is ordinary tax-deferred money: no penalty, and the
    // tax-deferred column shows the whole 9,000 left.
    EXPECT_FALSE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resTaxDef[1], 9000, 1e-3);
    EXPECT_NEAR(e.res.resTaxDef[2], 8000, 1e-3);
}

TEST_F(DistributionTest, WithoutTheAgeRuleNothingIsSetAside) {
    startAt(50, 1);  // retired before the year of the 55th birthday
    setBalances(0, 10000, 0);
    doc.alg.early401kOn = true;
    doc.alg.early401kAmt = 3000;
    doc.plan.goalIncome = 1000;
    run();
    // The 1,000 comes from tax-deferred money with a 100 penalty, 100 / 0.9 drawn.
    EXPECT_TRUE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resTaxDefChg[1], 1000 + 100 / 0.9, 1e-3);
}

TEST_F(DistributionTest, ANegativeSetAsideSetsNothingAside) {
    // Setting aside -3,000 would lend the tax-deferred balance money it does
    // not have; the whole 10,000 is drawn, its penalty is borrowed.
    startAt(56, 1);
    setBalances(0, 10000, 0);
    doc.alg.early401kOn = true;
    doc.alg.early401kAmt = -3000;
    doc.plan.goalIncome = 10000;
    run();
    EXPECT_NEAR(e.res.resTaxDef[1], 0, 1e-3);
    EXPECT_NEAR(e.res.resTaxable[1], -1000 / 0.9, 1e-3);
    EXPECT_TRUE(e.st.borrowed);
    EXPECT_FLOAT_EQ(doc.alg.early401kAmt, -3000) << "the setting itself is kept";
}

TEST_F(DistributionTest, AnEventThatEmptiesTheTaxFreeBalanceStillMovesTheMoney) {
    EventFields f;
    f.name = "Tuition";
    f.taxFree = -5000;
    f.start = f.end = makeDate(2011, 6, 30);
    ASSERT_TRUE(doc.events.appendEvent(f));
    startAt(61, 1);
    setBalances(0, 0, 5000);
    run();
    EXPECT_NEAR(e.res.resTaxFree[1], 0, 1e-6);
    EXPECT_NEAR(e.res.resTaxFreeChg[1], 5000, 1e-6);
    EXPECT_NEAR(e.res.resTotal[1], 0, 1e-6);
}

TEST_F(DistributionTest, ForcedBorrowingLeavesTaxDeferredMoneyAloneBeforeSixty) {
    startAt(57, 1);
    setBalances(0, 10000, 3000);
    e.st.rothEarnings = 3000;
    doc.alg.forceBorrow = true;
    doc.plan.goalIncome = 5000;
    run();
    EXPECT_NEAR(e.res.resTaxDefChg[1], 0, 1e-6);
    EXPECT_NEAR(e.res.resTaxFreeChg[1], 0, 1e-6) << "Roth earnings are not touched either";
    EXPECT_FALSE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resTaxable[1], -5000, 1e-3);
    EXPECT_TRUE(e.st.borrowed);
    EXPECT_TRUE(e.solver.borrowedTaxablePost);
}

TEST_F(DistributionTest, GenericIncomeAboveTheNeedGoesToTaxableMoney) {
    startAt(61, 1);
    setBalances(1000, 0, 0);
    doc.plan.goalIncome = 10000;
    addGenericIncome(15000);
    run();
    EXPECT_NEAR(e.res.resTaxable[1], 6000, 1e-3);
    EXPECT_NEAR(e.res.resTaxableChg[1], -5000, 1e-3)
        << "money put in shows as a negative distribution";
    EXPECT_NEAR(e.res.resShortfall[1], 0, 1e-6);
}

// ---------------------------------------------------------------------------
// Tax and penalty

// A need of 10,000 from tax-deferred money at a flat 20%: the tax of 2,000 is
// drawn grossed up, 2,000 + 2,000 x 0.2 / 0.8 = 2,500, which is 20% of 12,500.
TEST_F(DistributionTest, TaxFromSixtyIsGrossedUpByTheMarginalRate) {
    flatTax(0.2f);
    startAt(61, 1);
    setBalances(0, 100000, 0);
    doc.plan.goalIncome = 10000;
    run();
    EXPECT_NEAR(e.res.resTax[1], 2500, 1e-2);
    EXPECT_NEAR(e.res.resTaxDefChg[1], 12500, 1e-2);
    EXPECT_NEAR(e.res.resTaxDef[1], 87500, 1e-2);
    EXPECT_NEAR(e.res.resTaxableIncome[1], 12500, 1e-2);
    EXPECT_FALSE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resShortfall[1], 0, 1e-2);
}

// The same at 58: tax 2,500 as above on 12,500, penalty 1,250; the penalty is
// drawn grossed up by 20% + 10%: extra = 1,250 x 0.3 / 0.7 = 535.71, of which
// 178.57 is penalty and 357.14 tax. In all 14,285.71 is drawn, 30% of which
// (4,285.71) goes to tax and penalty, leaving the 10,000 needed.
TEST_F(DistributionTest, PenaltyBeforeSixtyIsGrossedUpByTheMarginalRatePlusTen) {
    flatTax(0.2f);
    startAt(57, 1);
    setBalances(0, 100000, 0);
    doc.plan.goalIncome = 10000;
    run();
    const double drawn = 10000 / 0.7;
    EXPECT_NEAR(e.res.resTaxDefChg[1], drawn, 1e-2);
    EXPECT_NEAR(e.res.resTax[1], drawn - 10000, 1e-2) << "tax and penalty together";
    EXPECT_NEAR(e.res.resPenaltyAmt[1], 0.1 * drawn, 1e-2);
    EXPECT_NEAR(e.res.resTaxableIncome[1], drawn, 1e-2);
    EXPECT_TRUE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resShortfall[1], 0, 1e-2);
    EXPECT_NEAR(e.res.resTaxDef[1], 100000 - drawn, 1e-2);
}

TEST_F(DistributionTest, ATaxOfOneIsNotPaid) {
    flatTax(0.5f);
    startAt(61, 1);
    setBalances(0, 100000, 0);
    doc.plan.goalIncome = 2;  // 2 drawn, taxed exactly 1
    run();
    EXPECT_EQ(e.res.resTax[1], 1) << "shown in the row";
    EXPECT_EQ(e.res.resTaxDefChg[1], 2) << "but nothing drawn for it";
    EXPECT_EQ(e.res.resShortfall[1], -1);
    EXPECT_FALSE(e.st.borrowed);
}

// Rates of 100% or more (90% and more for the penalty's gross-up) can only come
// from a damaged tax table. The gross-up then adds nothing instead of dividing
// by zero or turning negative; every number stays finite.
TEST_F(DistributionTest, RatesOfOneOrMoreNeverMakeInfiniteOrUndefinedAmounts) {
    for (const float rate : {0.9f, 1.0f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        flatTax(rate);
        startAt(55, 8);  // through 60 and beyond
        setBalances(1000, 50000, 2000);
        e.st.rothEarnings = 1500;
        doc.plan.goalIncome = 8000;
        run();
        for (int row = 1; row <= 8; ++row) {
            const ResultsTable& r = e.res;
            for (const double v :
                 {r.resTotal[row], r.resTaxable[row], r.resTaxDef[row], r.resTaxFree[row],
                  static_cast<double>(r.resTax[row]), static_cast<double>(r.resPenaltyAmt[row]),
                  r.resShortfall[row], r.resTaxableIncome[row], r.resRothBasis[row]}) {
                EXPECT_TRUE(std::isfinite(v)) << "rate " << rate << " row " << row;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Growth, borrowing and debt repayment

TEST_F(DistributionTest, ADebtGrowsAtTheBorrowingRate) {
    setReturns(5, 3);
    startAt(61, 1);
    setBalances(-1000, 0, 0);
    run();
    EXPECT_NEAR(e.res.resTaxable[1], -1000 * 1.08 / 1.03, 1e-3);
    EXPECT_TRUE(e.solver.borrowedTaxablePost) << "below -10 and falling";
    EXPECT_FALSE(e.st.borrowed) << "no shortfall this year";
}

TEST_F(DistributionTest, DebtIsRepaidThroughTheNeedUnlessBorrowingIsFlexible) {
    const struct {
        float level;
        float taxable;
        double taxableAfter, taxDefDrawn;
    } cases[] = {
        {1, -5000, 0, 15000},  // repaid: the need grows by 5,000
        {0, -5000, 0, 15000},
        {-1, -5000, -5000 * 1.08, 10000},  // Flexible: the debt stays and grows
        {1, -0.5f, -0.5 * 1.08, 10000},    // only balances below -1 are repaid
    };
    for (const auto& c : cases) {
        startAt(61, 1);
        setBalances(c.taxable, 20000, 0);
        doc.alg.borrowLevel = c.level;
        doc.plan.goalIncome = 10000;
        run();
        EXPECT_NEAR(e.res.resTaxable[1], c.taxableAfter, 1e-3) << c.level << " " << c.taxable;
        EXPECT_NEAR(e.res.resTaxDefChg[1], c.taxDefDrawn, 1e-3) << c.level << " " << c.taxable;
        EXPECT_NEAR(e.res.resShortfall[1], 0, 1e-3);
    }
}

TEST_F(DistributionTest, AShortfallOfMoreThanTenIsBorrowed) {
    for (const double need : {1010.0, 1010.5}) {
        startAt(61, 1);
        setBalances(1000, 0, 0);
        doc.plan.goalIncome = need;
        run();
        const bool borrows = need > 1010;
        EXPECT_NEAR(e.res.resShortfall[1], 1000 - need, 1e-9);
        EXPECT_NEAR(e.res.resTaxable[1], borrows ? 1000 - need : 0, 1e-6) << need;
        EXPECT_EQ(e.st.borrowed, borrows) << need;
        EXPECT_EQ(e.solver.borrowedTaxablePost, borrows) << need;
    }
}

TEST_F(DistributionTest, BorrowingFlagsFollowFallingBalances) {
    const struct {
        float last, now;
        bool alreadySet, expected;
    } cases[] = {
        {-20, -30, false, true},   // below -10 and falling
        {-30, -20, false, false},  // rising
        {-30, -20, true, true},    // rising, but already flagged
        {0, -10, false, false},    // not below -10
        {0, -10.5f, false, true},
    };
    for (const auto& c : cases) {
        SolverState& s = e.solver;
        s.lastTaxDefBal = c.last;
        s.borrowedTaxDefPost = c.alreadySet;
        s.lastTaxableBal = s.lastTaxFreeBal = 0;
        s.borrowedTaxablePost = s.borrowedTaxFreePost = false;
        e.st.taxDefBal = c.now;
        e.st.taxableBal = e.st.taxFreeBal = 0;
        checkBorrowingPost(e);
        EXPECT_EQ(s.borrowedTaxDefPost, c.expected) << c.last << " -> " << c.now;
        EXPECT_FALSE(s.borrowedTaxablePost);
        EXPECT_FALSE(s.borrowedTaxFreePost);
        EXPECT_EQ(s.lastTaxDefBal, c.now);
    }
}

// A taxable-account withdrawal of 10,000 three years after this step (and,
// in two cases, a deposit of 5,000 two years after it), with g = 1.05: under
// levels 0 and 1 the withdrawal's present value 10,000 / 1.05^3 = 8,638.38
// stays in the 21,000 of taxable money and the rest of the need comes from
// tax-deferred money; under level 1 the deposit's 5,000 / 1.05^2 lowers it.
TEST_F(DistributionTest, FutureEventWithdrawalsAreKeptBack) {
    const double kept = 10000 / std::pow(1.05, 3);
    const struct {
        float level;
        bool deposit;
        double taxableDrawn;
    } cases[] = {
        {0, false, 21000 - kept},
        {1, false, 21000 - kept},
        {-1, false, 20000},
        {0, true, 21000 - kept},                               // level 0 ignores deposits
        {1, true, 21000 - (kept - 5000 / std::pow(1.05, 2))},  // level 1 counts them
    };
    for (const auto& c : cases) {
        doc.events = FinancialEvents{};
        EventFields f;
        f.name = "Withdrawal";
        f.taxable = -10000;
        f.start = f.end = makeDate(2014, 6, 30);  // in the step ending 4 years on
        ASSERT_TRUE(doc.events.appendEvent(f));
        if (c.deposit) {
            f.name = "Deposit";
            f.taxable = 5000;
            f.start = f.end = makeDate(2013, 6, 30);
            ASSERT_TRUE(doc.events.appendEvent(f));
        }
        setReturns(5, 0);
        startAt(61, 10);
        setBalances(21000, 100000, 0);
        doc.alg.borrowLevel = c.level;
        doc.plan.goalIncome = 20000;
        run();
        EXPECT_NEAR(e.res.resTaxableChg[1], c.taxableDrawn, 1e-2) << c.level << c.deposit;
        EXPECT_NEAR(e.res.resTaxDefChg[1], 20000 - c.taxableDrawn, 1e-2) << c.level << c.deposit;
    }
}

// A distribution year shorter than a year (the first one of a schedule
// aligned to calendar years) still looks ahead over whole later years: a
// later event is reserved exactly once, at its present value, however short
// the year looking ahead is. Events between the ends of two shortened windows
// were missed, and events inside one counted once for every quarter.
TEST_F(DistributionTest, LaterYearsAreWholeYearsWhateverTheStepLooksAheadFrom) {
    setReturns(5, 0);
    startAt(62, 10);
    doc.alg.borrowLevel = 0;
    const struct {
        const char* name;
        Date start, end;
        double reserved;  // present value at g = 1.05
        double within;    // a day's proration more or less where the event ends in a later year
    } cases[] = {
        // Ten months and a half after the step: in the later year ending 15 months on.
        {"one-time, between the ends of two quarter windows", makeDate(2011, 12, 15),
         makeDate(2011, 12, 15), 10000 / 1.05, 0.5},
        // In the quarter before the later year's end.
        {"one-time, in the last quarter of a later year", makeDate(2013, 2, 15), makeDate(2013, 2, 15),
         10000 / std::pow(1.05, 2), 0.5},
        // A yearly 10,000 over the later year ending 15 months on and the one
        // after it up to 45 days before that year's end.
        {"period event ending inside a later year", makeDate(2011, 4, 1), makeDate(2013, 2, 15),
         10000 / 1.05 + 10000 * (1 - 45 / 365.0) / std::pow(1.05, 2), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.events = FinancialEvents{};
        EventFields f;
        f.name = "Withdrawal";
        f.taxable = -10000;
        f.start = c.start;
        f.end = c.end;
        f.inflAdj = true;
        ASSERT_TRUE(doc.events.appendEvent(f));
        for (const double stepLength : {0.25, 1.0}) {
            SCOPED_TRACE(stepLength);
            // A first step of a quarter year ends on 1 April 2011; its later
            // years end on 1 April of 2012, 2013, ...
            e.st.yearFraction = stepLength;
            DistYear y;
            y.partialYr = stepLength;
            y.yrsSinceDistStart = 0.25;
            y.yrsSinceBegin = 0.25;
            y.age = 62.25;
            y.remainingYears = 9.75;
            repayDebtAndReserveEvents(e, y);
            EXPECT_NEAR(y.reserveTaxable, c.reserved, c.within);
            EXPECT_EQ(e.st.yearFraction, stepLength) << "the step keeps its own length";
        }
    }
}

// The same for the later years' bracket room that the withdrawal policy keeps
// back from 60 on: their deductions are those of whole years.
TEST_F(DistributionTest, BracketRoomOfLaterYearsIsThatOfWholeYears) {
    setReturns(5, 0);
    startAt(62, 10);
    doc.tax.fedBrackets[kFilingSingle][1] = 10000;
    doc.tax.stdDeduction[kFilingSingle] = 5000;
    doc.alg.tdWithdrawMin = 1;
    double reserved[2] = {};
    int k = 0;
    for (const double stepLength : {0.25, 1.0}) {
        e.st.yearFraction = stepLength;
        DistYear y;
        y.partialYr = stepLength;
        y.filingStatus = kFilingSingle;
        y.yrsSinceDistStart = 0.25;
        y.yrsSinceBegin = 0.25;
        y.age = 62.25;
        y.remainingYears = 3;
        reserveForLaterYears(e, y);
        reserved[k++] = y.reserveTaxDef;
        EXPECT_EQ(e.st.yearFraction, stepLength);
    }
    const double room = 15000;  // the top of bracket 1 and the whole year's deduction
    EXPECT_NEAR(reserved[0], room / 1.05 + room / std::pow(1.05, 2) + room / std::pow(1.05, 3), 1e-6);
    EXPECT_DOUBLE_EQ(reserved[0], reserved[1]);
}

// The 72(t) start test counts the money of the years after its step over
// whole years too.
TEST_F(DistributionTest, TheSeppTestCountsLaterYearsWhole) {
    startAt(50, 20);
    setBalances(1000, 100000, 0);
    doc.alg.seppShare = 1;
    EventFields f;
    f.name = "Bonus";
    f.taxable = 10000;
    f.start = f.end = makeDate(2013, 7, 1);  // in the later year ending 1 April 2014
    ASSERT_TRUE(doc.events.appendEvent(f));
    for (const double stepLength : {0.25, 1.0}) {
        SCOPED_TRACE(stepLength);
        e.st.yearFraction = stepLength;
        EXPECT_NEAR(availableAssets(e, 0.25, 50.25, 5), 1000 + 10000, 1e-6);
        EXPECT_EQ(e.st.yearFraction, stepLength);
    }
}

// ---------------------------------------------------------------------------
// Tax-deferred withdrawal policy and Roth conversion

TEST_F(DistributionTest, ExcessWithdrawalIsSplitBetweenRothAndTaxable) {
    const struct {
        const char* name;
        float taxable;
        bool rothConvert, seppActive;
        double conversion;
        float taxableAfter;
    } cases[] = {
        {"6,000 converted, 4,000 to taxable money", 0, true, false, 6000, 4000},
        {"the excess repays borrowing first", -2500, true, false, 3500, 4000},
        {"no conversion while 72(t) runs", 0, true, true, 0, 10000},
        {"no conversion when switched off", 0, false, false, 0, 10000},
        {"borrowing larger than the room", -7000, true, false, 0, 3000},
    };
    for (const auto& c : cases) {
        e.st.taxableBal = c.taxable;
        e.st.taxFreeBal = 1000;
        e.st.rothEarnings = 100;
        doc.alg.rothConvert = c.rothConvert;
        e.solver.seppActive = c.seppActive;
        DistYear y;
        y.taxDefNeed = 30000;
        y.incomeNeed = 20000;
        y.bracketRoom = 6000;
        excessAndRothConversion(e, y);
        EXPECT_DOUBLE_EQ(y.excessTaxDef, 10000) << c.name;
        EXPECT_DOUBLE_EQ(y.rothConversion, c.conversion) << c.name;
        EXPECT_FLOAT_EQ(e.st.taxFreeBal, static_cast<float>(1000 + c.conversion)) << c.name;
        EXPECT_DOUBLE_EQ(e.st.rothEarnings, 100 + c.conversion) << c.name;
        EXPECT_FLOAT_EQ(e.st.taxableBal, c.taxableAfter) << c.name;
    }
}

// Bracket 1 tops at 10,000 and the deduction is 5,000: the policy fills the
// taxable income up to 15,000. With a need of 8,000 and no taxable money, the
// 7,000 beyond the need goes to taxable money, which pays the tax of 1,000
// (10% of 15,000 - 5,000). Converted to Roth instead, the tax is paid from
// tax-deferred money, grossed up at the second bracket's 20%: 1,250.
TEST_F(DistributionTest, PolicyFillsTheChosenBracket) {
    const struct {
        bool rothConvert;
        double taxDefDrawn, tax, taxableAfter, taxFreeAfter, conversion;
    } cases[] = {
        {false, 15000, 1000, 6000, 0, 0},
        {true, 16250, 1250, 0, 7000, 7000},
    };
    for (const auto& c : cases) {
        flatTax(0.2f);
        doc.tax.fedRates[1] = 0.1f;
        doc.tax.fedBrackets[kFilingSingle][1] = 10000;
        doc.tax.stdDeduction[kFilingSingle] = 5000;
        doc.alg.tdWithdrawMin = 1;
        doc.alg.rothConvert = c.rothConvert;
        startAt(61, 1);
        setBalances(0, 100000, 0);
        doc.plan.goalIncome = 8000;
        run();
        const ResultsTable& r = e.res;
        EXPECT_NEAR(r.resTaxDefChg[1], c.taxDefDrawn, 1e-2) << c.rothConvert;
        EXPECT_NEAR(r.resTax[1], c.tax, 1e-2) << c.rothConvert;
        EXPECT_NEAR(r.resTaxable[1], c.taxableAfter, 1e-2) << c.rothConvert;
        EXPECT_NEAR(r.resTaxFree[1], c.taxFreeAfter, 1e-2) << c.rothConvert;
        EXPECT_NEAR(r.resRothConversion[1], c.conversion, 1e-2) << c.rothConvert;
        EXPECT_NEAR(r.resDeductions[1], 5000, 1e-3);
        EXPECT_NEAR(r.resShortfall[1], 0, 1e-2);
        EXPECT_DOUBLE_EQ(r.resRothBasis[1], 0) << "from 60 no Roth earnings are kept";
    }
}

TEST_F(DistributionTest, BracketRoomRules) {
    doc.tax.fedBrackets[kFilingSingle][1] = 10000;
    doc.tax.stdDeduction[kFilingSingle] = 5000;
    const struct {
        const char* name;
        float tdWithdrawMin;
        bool allowEarlyTD;
        double age, otherIncome, early401k, conversion, payment, taxDefIncome;
        double room;
    } cases[] = {
        {"exempt amount: the deductions less the estimate", 0, false, 62, 1000, 0, 0, 0, 0, 4000},
        {"bracket 1", 1, false, 62, 1000, 0, 0, 0, 0, 14000},
        {"no more than required", -1, true, 62, 0, 0, 0, 0, 0, 0},
        {"before 60 only when allowed", 1, false, 58, 0, 0, 0, 0, 0, 0},
        {"before 60 when allowed", 1, true, 58, 0, 0, 0, 0, 0, 15000},
        {"less the set-aside, the conversions and the payment", 1, false, 62, 0, 1000, 2000, 3000,
         0, 9000},
        {"an event withdrawal is added back", 1, false, 62, 0, 0, 0, 0, -2500, 17500},
        {"never negative", 0, false, 62, 9000, 0, 0, 0, 0, 0},
        {"a bracket number beyond the table uses the last", 9, false, 62, 0, 0, 0, 0, 0, 5000},
    };
    for (const auto& c : cases) {
        doc.alg.tdWithdrawMin = c.tdWithdrawMin;
        doc.alg.allowEarlyTD = c.allowEarlyTD;
        doc.alg.early401kAmt = static_cast<float>(c.early401k);
        e.st.taxableBal = 0;
        e.st.distPayment = static_cast<float>(c.payment);
        DistYear y;
        y.yrsSinceDistStart = 1;
        y.yrsSinceBegin = 1;
        y.age = c.age;
        y.remainingYears = 10;
        y.otherIncome = c.otherIncome;
        y.conversionAmount = c.conversion;
        y.taxDefIncome = c.taxDefIncome;
        y.incomeNeed = 20000;
        calcBracketRoom(e, y);
        EXPECT_NEAR(y.bracketRoom, c.room, 1e-6) << c.name;
    }
}

// Benefits that are not paid (the Social Security event switched off) do not
// limit the bracket room either: it is that of a plan whose benefits never start.
TEST_F(DistributionTest, BracketRoomIgnoresASwitchedOffSocialSecurityEvent) {
    doc.tax.fedBrackets[kFilingSingle][1] = 10000;
    doc.tax.stdDeduction[kFilingSingle] = 5000;
    doc.tax.ssTaxBase[kFilingSingle] = 25000;
    doc.alg.tdWithdrawMin = 1;
    doc.plan.ssIncome = 30000;
    const auto room = [&](float ssAge, bool off) {
        doc.plan.ssAge = ssAge;
        doc.events.evOff[0] = off;
        DistYear y;
        y.yrsSinceDistStart = 1;
        y.yrsSinceBegin = 1;
        y.age = 63;
        y.remainingYears = 10;
        y.incomeNeed = 20000;
        calcBracketRoom(e, y);
        return y.bracketRoom;
    };
    const double neverPaid = room(200, false);
    EXPECT_LT(room(62, false), neverPaid) << "paid benefits lower the room";
    EXPECT_DOUBLE_EQ(room(62, true), neverPaid);
}

TEST_F(DistributionTest, RothEarningsAreKeptBeforeSixtyAndDroppedFrom) {
    setReturns(10, 0);
    startAt(58, 3);  // steps end at 59, 60, 61
    setBalances(0, 0, 10000);
    e.st.rothEarnings = 2000;
    e.st.rothShare = 0.5f;
    run();
    // At 59 half the balance is Roth money: its 10% gain, 500, adds to the earnings.
    EXPECT_NEAR(e.res.resTaxFree[1], 11000, 1e-3);
    EXPECT_NEAR(e.res.resRothBasis[1], 2500, 1e-3);
    EXPECT_DOUBLE_EQ(e.res.resRothBasis[2], 0);
    EXPECT_DOUBLE_EQ(e.res.resRothBasis[3], 0);
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, 2000) << "restored after the run";
    EXPECT_FLOAT_EQ(e.st.rothShare, 0.5f);
}

}  // namespace
}  // namespace kv
