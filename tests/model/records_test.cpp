/*
 * Exercises the plan model's record helpers: the defaults applyNewPlanDefaults writes into a
 * PlanDocument, and the clearing of interview and account data. It also covers the account-count
 * and tax-type lookups over the name tables, and the settings lookup that falls back to a sibling
 * application's entries. The NewPlanTest fixture sets the birth date before applying the defaults,
 * because the current age and the age-based defaults come from it. It supplies the life expectancy
 * through a callback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

constexpr double kLifeExpectancy = 88.5;

class NewPlanTest : public ::testing::Test {
protected:
    void newPlan(Date birth, Date today) {
        doc.plan.birthDate = birth;
        // The callback ignores its argument and always answers 88.5, so the distribution span
        // comes to 88.5 - 65 = 23.5 years.
        applyNewPlanDefaults(doc, today, [](float) { return kLifeExpectancy; });
    }
    PlanDocument doc;
};

TEST_F(NewPlanTest, DefaultsOfANewPlan) {
    loadRiskArrays(doc.hist);
    newPlan(makeDate(1970, 6, 1), makeDate(2011, 6, 1));
    const Plan& p = doc.plan;
    EXPECT_EQ(p.planName, "Anonymous");
    EXPECT_EQ(doc.app.planPath, "Untitled");
    EXPECT_EQ(p.planDate, makeDate(2011, 6, 1));
    // The current age is the day count from birth to the plan date divided by 365.25, narrowed to
    // float as the plan stores it.
    EXPECT_FLOAT_EQ(p.curAge, static_cast<float>((makeDate(2011, 6, 1) - makeDate(1970, 6, 1)) / 365.25));
    // Retirement falls at 65: with a birth 41 years before the plan date, yearsToRet comes to
    // about 24.
    EXPECT_DOUBLE_EQ(p.curAge + p.yearsToRet, 65.0);
    EXPECT_DOUBLE_EQ(p.distStartAge, 65.0);
    EXPECT_DOUBLE_EQ(p.distYears, kLifeExpectancy - 65.0);
    EXPECT_EQ(p.preROI, 8);
    EXPECT_EQ(p.postROI, 6);
    // The Federal box shows the combined rate less the state rate.
    EXPECT_EQ(formatRate(p.fedTaxRate - p.stateTaxRate), "20.00");
    EXPECT_EQ(formatRate(p.stateTaxRate), "5.00");
    EXPECT_FLOAT_EQ(p.inflation, 3.1f);
    EXPECT_EQ(doc.controls.inflationText, "3.10");
    EXPECT_EQ(p.ssIncome, 12000);
    // 62 as the start day of the Social Security event gives it back.
    EXPECT_EQ(formatRate(p.ssAge), "62.00");
    // The age is recovered from a whole start day, so it may differ from 62 by up to one day's
    // share of a year.
    EXPECT_NEAR(p.ssAge, 62, 1 / kDaysPerYear);
    EXPECT_EQ(p.ssAge, storedSocialSecurityAge(doc));
    EXPECT_EQ(p.distAtRet, 1);
    EXPECT_EQ(p.taxesFromSavings, 0);
    EXPECT_EQ(doc.controls.filingStatus, 2);
    EXPECT_EQ(doc.controls.preToggle, 1);
    EXPECT_EQ(doc.controls.postToggle, 1);
    EXPECT_TRUE(doc.controls.consume);
    EXPECT_EQ(doc.mix.roiSource, 1);
    EXPECT_FLOAT_EQ(doc.mix.stockROI, 11.35f);
    EXPECT_FLOAT_EQ(doc.mix.bondROI, 5.68f);
    EXPECT_FLOAT_EQ(doc.mix.cashROI, 3.53f);
    EXPECT_TRUE(doc.app.forceRecalc);

    const AlgorithmSettings& a = doc.alg;
    EXPECT_TRUE(a.allowSepp);
    EXPECT_FLOAT_EQ(a.seppMinAge, p.curAge);
    EXPECT_EQ(a.seppRate, 5);
    EXPECT_EQ(a.seppAnnuityFactor, 15);
    EXPECT_EQ(a.seppShare, 1);
    EXPECT_EQ(a.tdWithdrawMin, 0) << "a new plan withdraws through the exempt amount";
    EXPECT_TRUE(a.allowEarlyTD);
    EXPECT_TRUE(a.rothConvert);
    EXPECT_EQ(a.borrowLevel, -1);
    EXPECT_EQ(a.borrowRate, 6);
    EXPECT_FLOAT_EQ(a.rrpRate, 0.03f);
    EXPECT_TRUE(a.calendarYears);
    EXPECT_EQ(a.yearStartMonth, 1);
    EXPECT_EQ(a.yearStartDay, 1);

    // Event 0 follows the Social Security age and income.
    EXPECT_EQ(doc.events.eventCount, 0);
    // Slot 0 is filled while eventCount stays 0.
    EXPECT_EQ(doc.events.evName[0], "Social Security");
    EXPECT_EQ(doc.events.evGeneric[0], 12000);
    // On the day the age of 62 falls in, a whole day as a plan file keeps it.
    EXPECT_DOUBLE_EQ(doc.events.evStart[0], std::floor(makeDate(1970, 6, 1) + 62 * 365.25));
    EXPECT_DOUBLE_EQ(doc.events.evEnd[0], makeDate(1970, 6, 1) + 73050);
    EXPECT_TRUE(doc.events.evToDeath[0]);
    EXPECT_TRUE(doc.events.evInflAdj[0]);
}

TEST_F(NewPlanTest, PersonOlderThanSixtyFiveRetiresNow) {
    // Born 71 years before the plan date, the person is past 65. Retirement starts at once, with
    // no years to wait and distributions from the current age.
    newPlan(makeDate(1940, 1, 1), makeDate(2011, 1, 1));
    EXPECT_DOUBLE_EQ(doc.plan.yearsToRet, 0);
    EXPECT_DOUBLE_EQ(doc.plan.distStartAge, doc.plan.curAge);
    EXPECT_GT(doc.plan.curAge, 65);
}

TEST_F(NewPlanTest, NothingOfThePreviousPlanLeaksIntoANewOne) {
    newPlan(makeDate(1970, 1, 1), makeDate(2011, 1, 1));
    doc.alg.seppToMinDist = true;
    doc.alg.seppConvertAge = 57;
    doc.alg.early401kOn = true;
    doc.alg.early401kAcct = "You   401k";
    doc.alg.deferTaxes = true;
    doc.alg.depLabel[30] = "Kid";
    doc.alg.depStart[30] = 40000;
    doc.plan.debtTotal = -5000;
    doc.client.planPassword = "secret";
    doc.accounts.acctCount = "3";
    doc.accounts.acctName[3] = "Brokerage";
    doc.intvw.intvwPension = 100;
    doc.intvw.assetEntryMethod = 1;
    doc.events.eventCount = 2;
    doc.events.evOff[0] = true;
    doc.intvw.intvwName = "Pat";

    // A second call on the same document must reset every field set above, including account text,
    // dependents and the password, not only the fields it gives defaults.
    newPlan(makeDate(1970, 1, 1), makeDate(2011, 1, 1));
    EXPECT_FALSE(doc.alg.seppToMinDist);
    EXPECT_EQ(doc.alg.seppConvertAge, 0);
    EXPECT_FALSE(doc.alg.early401kOn);
    EXPECT_EQ(doc.alg.early401kAcct, "");
    EXPECT_FALSE(doc.alg.deferTaxes);
    EXPECT_EQ(doc.alg.depLabel[30], "");
    EXPECT_EQ(doc.alg.depStart[30], 0);
    EXPECT_EQ(doc.plan.debtTotal, 0);
    EXPECT_EQ(doc.client.planPassword, "");
    EXPECT_EQ(doc.accounts.acctCount, "0");
    EXPECT_EQ(doc.accounts.acctName[3], "");
    EXPECT_EQ(doc.intvw.intvwPension, 0);
    EXPECT_EQ(doc.intvw.assetEntryMethod, 0);
    EXPECT_EQ(doc.events.eventCount, 0);
    EXPECT_FALSE(doc.events.evOff[0]);
    EXPECT_EQ(doc.intvw.intvwName, "");
}

TEST_F(NewPlanTest, FutureDollarsStayShownAcrossANewPlan) {
    doc.controls.futureDollarsShown = true;
    doc.plan.goalIncome = 4321;
    newPlan(makeDate(1970, 1, 1), makeDate(2011, 1, 1));
    // The shown-dollars choice survives. The plan switches to future dollars with an inflation of
    // 0, while baseInflation and the box text keep the default 3.1.
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(doc.plan.futureDollars);
    EXPECT_EQ(doc.plan.inflation, 0) << "future-dollar projections run without inflation";
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 3.1f);
    EXPECT_EQ(doc.controls.inflationText, "3.10");
    EXPECT_EQ(doc.plan.goalIncome, 4321) << "the goal income waits for the projection";
}

TEST(Accounts, ResetInterviewDataKeepsNameAndBusyFlag) {
    PlanDocument doc;
    doc.intvw.intvwName = "Pat";
    doc.intvw.intvwBusy = true;
    doc.intvw.keepPlannerROI = true;
    doc.intvw.intvwRothBasis = 5;
    doc.accounts.acctValue[100] = "12";
    // After the reset the count text reads "0", which accountCount reads as 0 accounts.
    resetInterviewData(doc);
    EXPECT_EQ(doc.intvw.intvwName, "Pat");
    EXPECT_TRUE(doc.intvw.intvwBusy);
    EXPECT_FALSE(doc.intvw.keepPlannerROI);
    EXPECT_EQ(doc.intvw.intvwRothBasis, 0);
    EXPECT_EQ(doc.accounts.acctValue[100], "");
    EXPECT_EQ(doc.accounts.acctCount, "0");
    EXPECT_EQ(accountCount(doc.accounts), 0);
}

TEST(Accounts, CountIsClampedWhateverTheTextHolds) {
    Accounts a;
    // The count text is parsed and clamped to 0..100. A fraction is truncated (2.5 gives 2),
    // surrounding spaces are allowed, and unreadable or negative text gives 0. 1e308 clamps to
    // 100.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"0", 0}, {"7", 7}, {" 12 ", 12}, {"100", 100}, {"101", 100},
        {"99999999", 100}, {"-3", 0}, {"abc", 0}, {"2.5", 2}, {"1e308", 100},
    };
    for (const auto& [text, expected] : cases) {
        a.acctCount = text;
        EXPECT_EQ(accountCount(a), expected) << '"' << text << '"';
    }
}

TEST(Accounts, TaxTypeNamesDecideTheCategory) {
    Accounts a;
    // fillNameTables names tax types through slot 26, leaves slot 27 empty and sets seven
    // allocation names.
    fillNameTables(a);
    EXPECT_EQ(a.taxTypeNames[1], "Traditional IRA");
    EXPECT_EQ(a.taxTypeNames[12], "Roth IRA");
    EXPECT_EQ(a.taxTypeNames[26], "Other");
    EXPECT_EQ(a.taxTypeNames[27], "");
    EXPECT_EQ(a.allocNames[4], "Conservative Mix");
    EXPECT_EQ(a.allocCount, 7);

    // Matching ignores case: "roth ira" finds slot 12, and "401K LOAN" finds a tax-deferred slot.
    EXPECT_EQ(taxTypeSlot(a, "roth ira"), 12);
    EXPECT_EQ(categoryOfSlot(a, taxTypeSlot(a, "roth ira")), TaxCategory::TaxFree);
    EXPECT_EQ(categoryOfSlot(a, taxTypeSlot(a, "401K LOAN")), TaxCategory::TaxDeferred);
    EXPECT_EQ(categoryOfSlot(a, taxTypeSlot(a, "Tax-Free")), TaxCategory::TaxFree);
    EXPECT_EQ(categoryOfSlot(a, taxTypeSlot(a, "UGMA/UTMA")), TaxCategory::Taxable);
    // An unknown type matches no slot and counts as taxable.
    EXPECT_EQ(taxTypeSlot(a, "Crypto"), 31);
    // categoryOfSlot reads slot 31, past the named slots, as taxable.
    EXPECT_EQ(categoryOfSlot(a, 31), TaxCategory::Taxable);
    // An empty type must not match the empty slots beyond the names.
    EXPECT_EQ(taxTypeSlot(a, ""), 27);
}

TEST(SettingsStore, CompatibleLookupFallsBackToTheSiblingProduct) {
    InMemorySettingsStore store;
    // With nothing stored the default comes back, and a value under kCompatAppName is found when
    // kAppName has none. After saveSettingCompat the new value wins, and another section of
    // kAppName gains nothing.
    EXPECT_EQ(getSettingCompat(store, "FontSize", "8"), "8");
    store.saveSetting(kCompatAppName, kSettingsSection, "FontSize", "10");
    EXPECT_EQ(getSettingCompat(store, "FontSize", "8"), "10");
    saveSettingCompat(store, "FontSize", "12");
    EXPECT_EQ(getSettingCompat(store, "FontSize", "8"), "12");
    EXPECT_EQ(store.getSetting(kAppName, "Other", "FontSize", "none"), "none");
}

}  // namespace
}  // namespace kv
