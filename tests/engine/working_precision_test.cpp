// The working values of a distribution year are doubles: a product of two
// Single fields is formed in double and never rounded to single precision
// first (the tax's 1 + fedTaxAdjust is checked with the tax tests). Each table holds inputs where the
// single-precision form and the double form differ, so that a computation in
// single precision fails the test.

#include <gtest/gtest.h>

#include "distribution_fixture.h"

namespace kv {
namespace {

// The two forms must differ, or the case checks nothing.
void expectFormsDiffer(double singleForm, double doubleForm, const char* what) {
    ASSERT_NE(singleForm, doubleForm) << what << ": choose inputs where single precision shows";
}

// ---------------------------------------------------------------------------
// The Roth upkeep before 60: the Roth value is taxFreeBal x rothShare x the
// step deflator, formed in double.

using WorkingPrecisionTest = DistributionFixture;

TEST_F(WorkingPrecisionTest, RothValueIsFormedInDouble) {
    const struct {
        float taxFree;
        float rothShare;
        double postROI, inflation;
    } cases[] = {
        {123456.789f, 0.987654f, 7, 3},
        {1804321.5f, 0.99999f, 6, 3.1},
        {25000.37f, 0.333333f, 8, 2},
        {987.654f, 0.7777777f, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxFree);
        setReturns(c.postROI, c.inflation);
        startAt(58, 1);  // one step, ending at 59
        // Taxable money covers the need, so nothing is drawn from tax-free money.
        doc.plan.goalIncome = 1000;
        setBalances(1e6f, 0, c.taxFree);
        e.st.rothShare = c.rothShare;
        e.st.rothEarnings = 0;
        run();

        const double stepDeflator = 1 / (1 + static_cast<double>(static_cast<float>(c.inflation)) / 100);
        const double realGrowth = (1 + c.postROI / 100) * stepDeflator;
        // rothShare is rescaled by (need draw 0 + balance) / balance first.
        double share = (0.0 + c.taxFree) * c.rothShare / c.taxFree;
        if (share > 1) share = 1;
        const float storedShare = static_cast<float>(share);
        const auto earningsFrom = [&](double rothValue) {
            double earnings = 0 * stepDeflator + rothValue * c.postROI * 1 / 100;
            const float grown = static_cast<float>(c.taxFree * realGrowth);
            if (static_cast<float>(earnings) > grown) earnings = grown;
            return earnings;
        };
        const double inDouble = earningsFrom(static_cast<double>(c.taxFree) * storedShare * stepDeflator);
        const double inSingle = earningsFrom(static_cast<float>(c.taxFree * storedShare) * stepDeflator);
        expectFormsDiffer(inSingle, inDouble, "Roth earnings");
        EXPECT_EQ(e.res.resRothBasis[1], inDouble);
    }
}

// When tax-free events arrive, the Roth share is rescaled to the new balance:
// rothShare x taxFreeBal / (taxFreeBal + the events' income), the product
// formed in double. The rescaled share then sets the year's Roth value.
TEST_F(WorkingPrecisionTest, RothShareRescaleIsFormedInDouble) {
    const struct {
        float taxFree;
        float rothShare;
        double deposit, postROI;
    } cases[] = {
        {123456.789f, 0.987654f, 25000, 7},
        {1619678.00f, 0.79899f, 187200, 6},
        {1845041.75f, 0.83987f, 2300, 7},
        {354069.38f, 0.33647f, 49300, 7},
        {1258048.88f, 0.05629f, 157900, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxFree);
        doc.events = FinancialEvents{};
        EventFields f;
        f.name = "Roth deposit";
        f.taxFree = c.deposit;
        f.start = f.end = makeDate(2011, 6, 30);
        ASSERT_TRUE(doc.events.appendEvent(f));
        setReturns(c.postROI, 0);
        startAt(58, 1);  // one step, ending at 59
        // Taxable money covers the need, so nothing is drawn from tax-free money.
        doc.plan.goalIncome = 1000;
        setBalances(1e6f, 0, c.taxFree);
        e.st.rothShare = c.rothShare;
        e.st.rothEarnings = 0;
        run();

        const double after = static_cast<double>(c.taxFree) + c.deposit;
        const float balance = static_cast<float>(after);
        const auto earningsFrom = [&](float rescaled) {
            // The upkeep rescales by (need draw 0 + balance) / balance, then
            // takes a year's gain on the Roth value (nothing is deflated).
            double share = (0.0 + balance) * rescaled / balance;
            if (share > 1) share = 1;
            const double rothValue = static_cast<double>(balance) * static_cast<float>(share);
            double earnings = rothValue * c.postROI / 100;
            const float grown = static_cast<float>(balance * (1 + c.postROI / 100));
            if (static_cast<float>(earnings) > grown) earnings = grown;
            return earnings;
        };
        const double inDouble = earningsFrom(
            static_cast<float>(static_cast<double>(c.rothShare) * c.taxFree / after));
        const double inSingle =
            earningsFrom(static_cast<float>(static_cast<float>(c.rothShare * c.taxFree) / after));
        expectFormsDiffer(inSingle, inDouble, "Roth earnings");
        EXPECT_EQ(e.res.resRothBasis[1], inDouble);
    }
}

// ---------------------------------------------------------------------------
// The 72(t) base, taxDefBal x seppShare, taken at the start of the step. A plan
// that starts 72(t) payments keeps the base in the 72(t) account, which then
// pays the year's payment.

TEST_F(WorkingPrecisionTest, SeppBaseIsFormedInDouble) {
    const struct {
        float taxDef;
        float seppShare;
    } cases[] = {
        {123456.7f, 0.3f},
        {987654.3f, 0.7f},
        {250000.1f, 0.123f},
        {77777.77f, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seppShare);
        startAt(50, 1);
        doc.plan.goalIncome = 20000;
        doc.alg.allowSepp = true;
        doc.alg.seppShare = c.seppShare;  // the Minimum Distribution method
        setBalances(0, c.taxDef, 200000);
        run();
        ASSERT_TRUE(e.solver.seppActive) << "the 72(t) plan starts in the step";

        // The account holds the base less the year's payment (nothing grows).
        const double payment = e.st.distPayment;
        const double inDouble = static_cast<double>(c.taxDef) * c.seppShare - payment;
        const double inSingle = static_cast<double>(c.taxDef * c.seppShare) - payment;
        expectFormsDiffer(inSingle, inDouble, "72(t) account");
        EXPECT_EQ(e.solver.seppBalance, inDouble);
    }
}

// The tax-deferred money outside the 72(t) accounts, (1 - seppShare) x
// taxDefBal, that the 72(t) start test counts among the other assets.
TEST_F(WorkingPrecisionTest, OtherTaxDeferredMoneyIsFormedInDouble) {
    const struct {
        float taxable, taxFree, taxDef;
        float seppShare;
    } cases[] = {
        {0, 0, 123456.7f, 0.3f},
        {0, 0, 987654.3f, 0.123f},
        {0, 0, 3333.333f, 0.05f},
        {1000, 2500, 654321.9f, 0.41f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seppShare);
        startAt(50, 10);
        doc.alg.seppShare = c.seppShare;
        setBalances(c.taxable, c.taxDef, c.taxFree);
        const double got = availableAssets(e, 1, 51, 5);

        const double base = static_cast<double>(c.taxable) + c.taxFree;
        const double inDouble = base + (1.0 - static_cast<double>(c.seppShare)) * c.taxDef;
        const double inSingle = base + static_cast<double>((1 - c.seppShare) * c.taxDef);
        expectFormsDiffer(inSingle, inDouble, "other tax-deferred money");
        EXPECT_EQ(got, inDouble);
    }
}

}  // namespace
}  // namespace kv
