#pragma once
// What a transfer of the standard answers (a working person "Pat Doe" with a
// life expectancy of 90, tax rates 22 and 6, a Roth basis of 12,000,
// distributions from 65, Consume with 25,000 left over, pension 6,000, other
// income 4,000, Social Security 18,000 from 66, expenses 12 x 2,500 + 3,000)
// writes into the plan whatever the entry method, and the named events it
// writes, checked field by field. The rules' tests and the window's tests
// answer the pages the same way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview_fixture.h"

namespace kv::test {

// A box and what is typed into it.
struct Answer {
    InterviewBox box;
    std::string text;
};

// The standard answers, page by page (the Roth basis of the assets page
// apart: it is typed under every entry method).
inline const std::vector<Answer> kPersonalAnswers = {{InterviewBox::name, "Pat Doe"},
                                                     {InterviewBox::lifeExpectancy, "90"},
                                                     {InterviewBox::fedRate, "22"},
                                                     {InterviewBox::stateRate, "6"}};
inline const Answer kRothBasisAnswer = {InterviewBox::rothBasis, "12,000"};
inline const std::vector<Answer> kContributionAnswers = {
    {InterviewBox::contrib401k, "10,000"},   {InterviewBox::contribIRA, "4,000"},
    {InterviewBox::contribOtherTD, "1,000"}, {InterviewBox::contribCash, "2,000"},
    {InterviewBox::contribFunds, "3,000"},   {InterviewBox::contribOtherTaxable, "500"},
    {InterviewBox::contribDebt, "-1,000"},   {InterviewBox::contribRoth, "5,000"},
    {InterviewBox::contribHome, "6,000"},    {InterviewBox::contribLife, "1,000"},
    {InterviewBox::retirementAge, "63"}};
// The three events answered "Yes", group by group.
inline const std::vector<Answer> kMortgageAnswers = {{InterviewBox::mtgDate, "1/1/2025"},
                                                     {InterviewBox::mtgAmt, "12,000"}};
inline std::vector<Answer> collegeAnswers(const std::string& yearlyAmount) {
    return {
        {InterviewBox::clgFrom, "9/1/2015"}, {InterviewBox::clgTo, "5/31/2019"}, {InterviewBox::clgAmt, yearlyAmount}};
}
inline const std::vector<Answer> kInheritanceAnswers = {{InterviewBox::ihtDate, "2030"},
                                                        {InterviewBox::ihtAmt, "50000"}};
// After "Immediately upon retirement" is unticked and "Consume" chosen.
inline const std::vector<Answer> kIncomeAnswers = {
    {InterviewBox::distStartAge, "65"},   {InterviewBox::leftover, "25,000"}, {InterviewBox::pension, "6,000"},
    {InterviewBox::otherIncome, "4,000"}, {InterviewBox::ssIncome, "18,000"}, {InterviewBox::ssStartAge, "66"}};
inline const std::vector<Answer> kExpenseAnswers = {{InterviewBox::foodMo, "1,000"},
                                                    {InterviewBox::utilitiesMo, "300"},
                                                    {InterviewBox::housingMo, "1,200"},
                                                    {InterviewBox::travelYr, "3,000"}};

// The assets under category totals: 160,000 tax-deferred, 46,000 taxable
// (the debts typed as 5,000 are held as -5,000), 125,500 tax-free.
inline const std::vector<Answer> kCategoryAssets = {
    {InterviewBox::k401Cash, "100,000"},    {InterviewBox::iraCash, "50,000"},  {InterviewBox::otherTDCash, "10,000"},
    {InterviewBox::cashCDs, "20,000"},      {InterviewBox::funds, "30,000"},    {InterviewBox::debts, "5,000"},
    {InterviewBox::otherTaxableCash, "1,000"}, {InterviewBox::rothCash, "15,000"}, {InterviewBox::muni, "8,000"},
    {InterviewBox::homeEquity, "100,000"},  {InterviewBox::lifeEquity, "2,000"}, {InterviewBox::otherTFCash, "500"}};
// The assets split into cash, stocks and bonds: 150,000 tax-deferred, 45,000
// taxable, 23,000 tax-free; stocks 140,000, bonds 53,000, cash 30,000.
inline const std::vector<Answer> kSplitAssets = {
    {InterviewBox::k401Stocks, "60,000"}, {InterviewBox::k401Bonds, "30,000"},  {InterviewBox::k401Cash, "10,000"},
    {InterviewBox::iraStocks, "40,000"},  {InterviewBox::iraBonds, "10,000"},   {InterviewBox::cashCDs, "20,000"},
    {InterviewBox::fundsStocks, "25,000"}, {InterviewBox::fundsBonds, "5,000"}, {InterviewBox::debts, "-5,000"},
    {InterviewBox::rothStocks, "15,000"}, {InterviewBox::muniBonds, "8,000"}};

// The Planner's steps of a transfer, in order.
inline const std::vector<std::string> kTransferSteps = {"confirmMakeCurrent", "busy",        "showPlannerOptions",
                                                         "consume",            "makeCurrent", "idle",
                                                         "initFields",         "processPendingEvents"};

inline void expectTransferredAnswers(const PlanDocument& doc, const std::vector<std::string>& steps) {
    const Plan& p = doc.plan;
    EXPECT_EQ(p.planName, "Pat Doe");
    EXPECT_EQ(p.fedTaxRate, 28.0f);
    EXPECT_EQ(p.stateTaxRate, 6.0f);
    EXPECT_EQ(p.ssIncome, 18000.0f);
    EXPECT_EQ(p.ssAge, 66.0f);
    EXPECT_EQ(p.distStartAge, 65);
    EXPECT_EQ(p.distYears, 25);
    EXPECT_EQ(p.endAssets, 25000);
    EXPECT_EQ(p.rothContrib, 12000.0f);
    EXPECT_EQ(p.otherIncome, 10000);
    EXPECT_EQ(p.goalIncome, 33000);  // 12 x (1,000 + 300 + 1,200) + 3,000
    EXPECT_EQ(doc.controls.filingStatus, 1);
    EXPECT_EQ(doc.controls.consume, true);
    EXPECT_EQ(p.distAtRet, 0);
    EXPECT_EQ(doc.controls.deathText, "90");
    EXPECT_EQ(p.birthDate, kBirth);
    EXPECT_EQ(p.curAge, static_cast<float>(kAge));
    EXPECT_EQ(p.planDate, kToday);
    // Unsolved, through Make Current, after everything was written.
    EXPECT_FALSE(doc.app.planComplete);
    EXPECT_TRUE(doc.app.interviewDone);
    EXPECT_EQ(steps, kTransferSteps);
}

struct ExpectedEvent {
    std::string name;
    float generic, taxDef, taxable, taxFree;
    Date start, end;
    bool inflAdj, taxed;
};

inline void expectNamedEvents(const PlanDocument& doc, const std::vector<ExpectedEvent>& expected) {
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, static_cast<short>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const ExpectedEvent& x = expected[k];
        const int i = static_cast<int>(k) + 1;
        SCOPED_TRACE(x.name);
        EXPECT_EQ(ev.evName[i], x.name);
        EXPECT_EQ(ev.evGeneric[i], x.generic);
        EXPECT_EQ(ev.evTaxDef[i], x.taxDef);
        EXPECT_EQ(ev.evTaxable[i], x.taxable);
        EXPECT_EQ(ev.evTaxFree[i], x.taxFree);
        EXPECT_EQ(ev.evStart[i], x.start);
        EXPECT_EQ(ev.evEnd[i], x.end);
        EXPECT_EQ(ev.evInflAdj[i], x.inflAdj);
        EXPECT_EQ(ev.evTaxed[i], x.taxed);
        EXPECT_FALSE(ev.evPenalty[i]);
        EXPECT_FALSE(ev.evToDeath[i]);
        EXPECT_FALSE(ev.evFutureDollars[i]);
        EXPECT_EQ(ev.evInflType[i], 0);
        EXPECT_FALSE(ev.evOff[i]);
        EXPECT_EQ(ev.evNote[i], "");
    }
}

// Mortgage and inheritance as the standard answers give them.
inline ExpectedEvent mortgageEvent() {
    return {"Mortgage Payments", -12000, 0, 0, 0, kToday, makeDate(2025, 1, 1), false, true};
}
inline ExpectedEvent inheritanceEvent() {
    return {"Inheritance", 50000, 0, 0, 0, makeDate(2030, 1, 1), makeDate(2030, 1, 1), false, false};
}

// The transfer of the category totals (kCategoryAssets) with the standard
// contributions and a college of 10,000 a year.
inline void expectCategoryTotalsTransferred(const PlanDocument& doc) {
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 160000.0f);   // 100,000 + 50,000 + 10,000
    EXPECT_EQ(p.taxableAssets, 46000.0f);   // 30,000 + 20,000 + 1,000 - 5,000
    EXPECT_EQ(p.taxFreeAssets, 125500.0f);  // 100,000 + 15,000 + 2,000 + 500 + 8,000
    EXPECT_EQ(p.debtTotal, 5000.0f);        // the Interview's debts
    EXPECT_EQ(p.taxDefContrib, 15000);      // 4,000 + 10,000 + 1,000
    EXPECT_EQ(p.taxableContrib, 4500);      // 3,000 + 2,000 + 500 - 1,000
    EXPECT_EQ(p.taxFreeContrib, 12000);     // 5,000 + 6,000 + 1,000
    EXPECT_EQ(p.preROI, 8);                 // the Planner's returns stay
    EXPECT_EQ(p.postROI, 6);
    EXPECT_FLOAT_EQ(static_cast<float>(p.yearsToRet), static_cast<float>(63 - p.curAge));
    EXPECT_EQ(doc.controls.preToggle, 1);
    // College: 1,368 days is 4 years; 4 x 1.031 x 10,000 = 41,240 is below the
    // tax-deferred assets, which pay for it.
    expectNamedEvents(doc, {mortgageEvent(),
                            {"College Expenses", 0, -10000, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true,
                             true},
                            inheritanceEvent()});
}

// The transfer of the split assets (kSplitAssets) with a college of 50,000 a year.
inline void expectSplitAssetsTransferred(const PlanDocument& doc) {
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 150000.0f);  // 60,000 + 30,000 + 10,000 + 40,000 + 10,000
    EXPECT_EQ(p.taxableAssets, 45000.0f);  // 20,000 + 25,000 + 5,000 - 5,000
    EXPECT_EQ(p.taxFreeAssets, 23000.0f);  // 15,000 + 8,000
    EXPECT_EQ(p.debtTotal, 5000.0f);
    EXPECT_EQ(p.taxDefContrib, 15000);
    // Stocks 140,000, bonds 53,000 (municipal bonds included), cash 30,000:
    // (10 x 140,000 + 5 x 53,000 + 3 x 30,000) / 223,000.
    EXPECT_NEAR(p.preROI, 1755.0 / 223.0, 1e-5);
    EXPECT_EQ(p.postROI, p.preROI);
    EXPECT_NEAR(doc.mix.stockPct, 14000.0 / 223.0, 1e-4);
    // College: 4 x 1.031 x 50,000 = 206,200 is at least the tax-deferred
    // assets, so it is paid from the assets in general.
    expectNamedEvents(doc, {mortgageEvent(),
                            {"College Expenses", -50000, 0, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true,
                             true},
                            inheritanceEvent()});
}

// The asset list of a retired person, as comma-separated rows: 160,000
// tax-deferred, 21,000 taxable with a debt of 4,000, 30,000 tax-free.
inline const std::vector<std::string> kAssetListRows = {
    "Work 401k, 120000, You, 401k, Stocks, 10000", "Spouse IRA, 40000, Spouse, IRA, Bonds, 3000",
    "Savings, 25000, You, Bank, Cash, 2000",       "Roth, 30000, You, Roth, Moderate, 5000",
    "Credit card, -4000, You, Debt, Cash, 0"};

// The transfer of that list for a retired person who also answered a Roth
// conversion of 20,000 in 2012.
inline void expectAssetListTransferred(const PlanDocument& doc) {
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 160000.0f);  // 120,000 + 40,000
    EXPECT_EQ(p.taxableAssets, 21000.0f);  // 25,000 - 4,000
    EXPECT_EQ(p.taxFreeAssets, 30000.0f);
    EXPECT_EQ(p.debtTotal, 4000.0f);
    // The list's contributions replace the contribution boxes.
    EXPECT_EQ(p.taxDefContrib, 13000);
    EXPECT_EQ(p.taxableContrib, 2000);
    EXPECT_EQ(p.taxFreeContrib, 5000);
    // Stocks 120,000 + 2/3 x 30,000, bonds 40,000 + 1/3 x 30,000, cash 25,000:
    // (10 x 140,000 + 5 x 50,000 + 3 x 25,000) / 215,000.
    EXPECT_NEAR(p.preROI, 1725000.0 / 215000.0, 1e-5);
    // Retired: Pre-Retirement off, no years to retirement.
    EXPECT_EQ(doc.controls.preToggle, 0);
    EXPECT_EQ(p.yearsToRet, 0);
    EXPECT_EQ(doc.accounts.acctCount, "5");
    EXPECT_EQ(doc.accounts.acctValue[1], "120,000");
    expectNamedEvents(doc, {mortgageEvent(),
                            {"College Expenses", 0, -10000, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true,
                             true},
                            inheritanceEvent(),
                            {"Roth Conversion", 0, -20000, 0, 20000, makeDate(2012, 1, 1), makeDate(2012, 1, 1),
                             false, true}});
}

}  // namespace kv::test
