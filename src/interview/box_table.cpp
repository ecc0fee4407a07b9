/*
 * Describes every Interview box in one compile-time array and answers lookups against it. Two
 * constexpr builders fill the entries: box() for general boxes with no category total or asset
 * help, and asset() for the Current Assets page, whose page and tooltip it fixes. A static_assert
 * ties the array order to the InterviewBox values, which lets boxSpec index by id directly.
 * boxByName searches the same array by control name, and frameIndexOfPage maps a page number to
 * its frame.
 */
#include "interview/box_table.h"

#include <array>

namespace kv {

namespace {

using D = InterviewDetail;
using R = BoxRule;
using H = AssetHelp;

// Tooltip shared by every box made through asset(); the Roth basis entry is built directly so that
// it can carry its own.
constexpr std::string_view kAssetTip = "Current asset value";
// Tooltip of the page 3 contribution boxes; the retirement-age box on that page has its own.
constexpr std::string_view kContribTip = "Your expected annual savings contribution in today's dollars";
// The page 6 expense boxes take this tip or kYearlyTip, matching a monthly (Mo) or yearly (Yr)
// field.
constexpr std::string_view kMonthlyTip = "Monthly post-retirement expense";
constexpr std::string_view kYearlyTip = "Annual post-retirement expense";
// Portion word of the six split Cash boxes and of the Cash, CDs box; in the help it reads "the
// cash (or cash equivalent) portions of".
constexpr std::string_view kCash = "cash (or cash equivalent)";

// Builds a box with no category total and no asset help; f1 defaults to 0, meaning no F1 topic,
// and a null field marks a value kept outside InterviewDetail.
constexpr BoxSpec box(InterviewBox id, std::string_view name, int page, BoxRule rule, float D::*field,
                      std::string_view label, std::string_view tip, int f1 = 0) {
    // Positional aggregate initialisation, so the argument order must follow BoxSpec's member
    // order: id, name, page, rule, field, totalField, label, tip, helpContext, help, tag.
    return BoxSpec{id, name, page, rule, field, nullptr, label, tip, f1, H::None, {}};
}

// Builds a Current Assets box with the page fixed at 2 and the tooltip at kAssetTip. total is
// given only for the split Cash boxes, which makes assetField redirect them to the category total
// under category entry. tag defaults to empty for help kinds that ignore it (debts, muni, home,
// insurance).
constexpr BoxSpec asset(InterviewBox id, std::string_view name, BoxRule rule, float D::*field,
                        float D::*total, std::string_view label, int f1, AssetHelp help,
                        std::string_view tag = {}) {
    return BoxSpec{id, name, 2, rule, field, total, label, kAssetTip, f1, help, tag};
}

// Element type and count come from the initializers. Entries must follow InterviewBox order from
// value 1, as checked below, so a new box goes at the position of its enum value. The muni and
// muniBonds boxes both edit intvwMuni. The funds box edits intvwFunds, which is also the Funds
// category total that xferAccountsToCat overwrites.
constexpr std::array kBoxes = {
    // Personal Information
    box(InterviewBox::name, "Text1", 1, R::Name, nullptr, "Name", "Your name"),
    box(InterviewBox::birthDate, "Text18", 1, R::BirthDate, nullptr, "Birthdate", "Your birthdate"),
    box(InterviewBox::lifeExpectancy, "Text3", 1, R::LifeExpectancy, nullptr, "Your estimated life expectancy",
        "Age to which you expect to live"),
    box(InterviewBox::fedRate, "Text19", 1, R::TaxRate, nullptr,
        "Average federal tax rate applied to your taxable income ",
        "Your average annual federal income tax rate applied to all taxable earnings and income"),
    box(InterviewBox::stateRate, "Text58", 1, R::TaxRate, nullptr,
        "Average state tax rate applied to your taxable income ",
        "Your average annual state income tax rate applied to all taxable earnings and income"),

    // Current Assets
    asset(InterviewBox::k401Cash, "Text15", R::SplitCash, &D::intvw401kCash, &D::intvw401k, "401(k), 403(b), Keogh  $",
          32, H::k401, kCash),
    asset(InterviewBox::k401Stocks, "Text9", R::Savings, &D::intvw401kStocks, nullptr, "401(k), 403(b), Keogh  $", 32,
          H::k401, "stock"),
    asset(InterviewBox::k401Bonds, "Text12", R::Savings, &D::intvw401kBonds, nullptr, "401(k), 403(b), Keogh  $", 32,
          H::k401, "bond"),
    asset(InterviewBox::iraCash, "Text16", R::SplitCash, &D::intvwIRACash, &D::intvwIRA, "Traditional IRAs  $", 32,
          H::ira, kCash),
    asset(InterviewBox::iraStocks, "Text10", R::Savings, &D::intvwIRAStocks, nullptr, "Traditional IRAs  $", 32, H::ira,
          "stock"),
    asset(InterviewBox::iraBonds, "Text13", R::Savings, &D::intvwIRABonds, nullptr, "Traditional IRAs  $", 32, H::ira,
          "bond"),
    asset(InterviewBox::otherTDCash, "Text17", R::SplitCash, &D::intvwOtherTDCash, &D::intvwOtherTD, "Other  $", 25,
          H::taxDeferred, kCash),
    asset(InterviewBox::otherTDStocks, "Text11", R::Savings, &D::intvwOtherTDStocks, nullptr, "Other  $", 25,
          H::taxDeferred, "stock"),
    asset(InterviewBox::otherTDBonds, "Text14", R::Savings, &D::intvwOtherTDBonds, nullptr, "Other  $", 25,
          H::taxDeferred, "bond"),
    asset(InterviewBox::cashCDs, "Text22", R::Savings, &D::intvwCashCDs, nullptr, "Cash, CDs, Money Mkts  $", 25,
          H::taxable, kCash),
    asset(InterviewBox::funds, "Text61", R::Savings, &D::intvwFunds, nullptr, "Mutual Funds, Securities  $", 25,
          H::taxable, "stock and bond"),
    asset(InterviewBox::fundsStocks, "Text27", R::Savings, &D::intvwFundsStocks, nullptr, "Mutual Funds, Securities  $",
          25, H::taxable, "stock"),
    asset(InterviewBox::fundsBonds, "Text24", R::Savings, &D::intvwFundsBonds, nullptr, "Mutual Funds, Securities  $",
          25, H::taxable, "bond"),
    asset(InterviewBox::debts, "Text63", R::Debts, &D::intvwDebts, nullptr, "Revolving or Non-Loan Debts  $", 25,
          H::taxableDebt),
    asset(InterviewBox::otherTaxableCash, "Text20", R::SplitCash, &D::intvwOtherTaxableCash, &D::intvwOtherTaxable,
          "Other  $", 25, H::taxableOther, kCash),
    asset(InterviewBox::otherTaxableStocks, "Text26", R::Savings, &D::intvwOtherTaxableStocks, nullptr, "Other  $", 25,
          H::taxableOther, "stock"),
    asset(InterviewBox::otherTaxableBonds, "Text23", R::Savings, &D::intvwOtherTaxableBonds, nullptr, "Other  $", 25,
          H::taxableOther, "bond"),
    asset(InterviewBox::rothCash, "Text31", R::SplitCash, &D::intvwRothCash, &D::intvwRoth, "Roth IRAs, 529 Plans  $",
          32, H::roth, kCash),
    asset(InterviewBox::rothStocks, "Text37", R::Savings, &D::intvwRothStocks, nullptr, "Roth IRAs, 529 Plans  $", 32,
          H::roth, "stock"),
    asset(InterviewBox::rothBonds, "Text34", R::Savings, &D::intvwRothBonds, nullptr, "Roth IRAs, 529 Plans  $", 32,
          H::roth, "bond"),
    asset(InterviewBox::muni, "Text62", R::Savings, &D::intvwMuni, nullptr, "Municipal Bonds/Funds  $", 32, H::muni),
    asset(InterviewBox::muniBonds, "Text33", R::Savings, &D::intvwMuni, nullptr, "Municipal Bonds/Funds  $", 32,
          H::muni),
    asset(InterviewBox::homeEquity, "Text29", R::Savings, &D::intvwHomeEquity, nullptr, "Home (equity only)  $", 25,
          H::home),
    asset(InterviewBox::lifeEquity, "Text21", R::Savings, &D::intvwLifeEquity, nullptr,
          "Whole Life Insurance (equity)  $", 25, H::insurance),
    asset(InterviewBox::otherTFCash, "Text44", R::SplitCash, &D::intvwOtherTFCash, &D::intvwOtherTF, "Other  $", 25,
          H::taxFree, kCash),
    asset(InterviewBox::otherTFStocks, "Text46", R::Savings, &D::intvwOtherTFStocks, nullptr, "Other  $", 25,
          H::taxFree, "stock"),
    asset(InterviewBox::otherTFBonds, "Text45", R::Savings, &D::intvwOtherTFBonds, nullptr, "Other  $", 25, H::taxFree,
          "bond"),
    BoxSpec{InterviewBox::rothBasis,
            "Text60",
            2,
            R::RothBasis,
            &D::intvwRothBasis,
            nullptr,
            "Sum of all Roth IRA contributions and conversions made to date  $",
            "Sum of all original Roth IRA contributions and conversions (earnings excluded)",
            0,
            H::rothBasis,
            {}},

    // Annual Savings Contributions
    box(InterviewBox::contrib401k, "Text6", 3, R::Contribution, &D::intvwContrib401k, "401(k), 403(b), Keogh  $",
        kContribTip, 25),
    box(InterviewBox::contribIRA, "Text7", 3, R::IraContribution, &D::intvwContribIRA, "Traditional IRAs  $",
        kContribTip, 25),
    box(InterviewBox::contribOtherTD, "text8", 3, R::Contribution, &D::intvwContribOtherTD, "Other  $", kContribTip,
        25),
    box(InterviewBox::contribCash, "Text39", 3, R::Contribution, &D::intvwContribCash, "Cash, CDs, Money Mkts  $",
        kContribTip, 25),
    box(InterviewBox::contribFunds, "Text38", 3, R::Contribution, &D::intvwContribFunds, "Mutual Funds, Securities  $",
        kContribTip, 25),
    box(InterviewBox::contribDebt, "Text64", 3, R::Contribution, &D::intvwContribDebt, "Revolving or Non-Loan Debts  $",
        kContribTip, 25),
    box(InterviewBox::contribOtherTaxable, "Text40", 3, R::Contribution, &D::intvwContribOtherTaxable, "Other  $",
        kContribTip, 25),
    box(InterviewBox::contribRoth, "Text42", 3, R::IraContribution, &D::intvwContribRoth, "Roth IRAs, 529 Plans  $",
        kContribTip, 25),
    box(InterviewBox::contribMuni, "Text41", 3, R::Contribution, &D::intvwContribMuni, "Municipal Bonds/Funds  $",
        kContribTip, 25),
    box(InterviewBox::contribHome, "Text28", 3, R::Contribution, &D::intvwContribHome, "Home (principal)  $",
        kContribTip, 25),
    box(InterviewBox::contribLife, "Text25", 3, R::Contribution, &D::intvwContribLife,
        "Whole Life Insurance (principal)  $", kContribTip, 25),
    box(InterviewBox::contribOtherTF, "Text47", 3, R::Contribution, &D::intvwContribOtherTF, "Other  $", kContribTip,
        25),
    box(InterviewBox::retirementAge, "Text2", 3, R::RetirementAge, nullptr,
        "Age you plan to cease making savings contributions (Retirement Age)", "Age you plan to retire", 13),

    // Loans and Financial Events
    box(InterviewBox::mtgDate, "mtgDateTxt", 4, R::EventDate, nullptr, "Date you will pay off mortgage",
        "Date (or year) you will end payments"),
    box(InterviewBox::mtgAmt, "mtgAmtTxt", 4, R::EventAmount, nullptr, "Annual amount of payments  $",
        "Yearly amount of payments in today's dollars"),
    box(InterviewBox::clgFrom, "clgFromTxt", 4, R::EventDate, nullptr, "From",
        "Date (or year) you will start incurring expenses"),
    box(InterviewBox::clgTo, "clgToTxt", 4, R::EventDate, nullptr, "To", "Date (or year) expenses will end"),
    box(InterviewBox::clgAmt, "ClgAmtTxt", 4, R::EventAmount, nullptr, "Annual Expenditure  $",
        "Annual amount of college expenses in today's dollars"),
    box(InterviewBox::ihtDate, "IhtDateTxt", 4, R::EventDate, nullptr, "Date",
        "Date (or year) you will receive inheritance"),
    box(InterviewBox::ihtAmt, "IhtAmtTxt", 4, R::EventAmount, nullptr, "Amount  $", "Amount of inheritance"),
    box(InterviewBox::rothDate, "rothDateTxt", 4, R::EventDate, nullptr, "Date",
        "Date (or year) you will perform conversion", 32),
    box(InterviewBox::rothAmt, "rothAmtTxt", 4, R::EventAmount, nullptr, "Amount  $", "Amount of conversion", 32),

    // Retirement Income
    box(InterviewBox::distStartAge, "Text57", 5, R::DistStartAge, nullptr,
        "Age you plan to begin drawing retirement income from your investments ",
        "Age at which you will begin drawing post-retirement income"),
    box(InterviewBox::leftover, "Text59", 5, R::AssetValue, nullptr,
        "Amount of assets you want to have left over when you die ",
        "Amount of assets you want remaining at your life expectancy age"),
    box(InterviewBox::pension, "Text4", 5, R::Income, &D::intvwPension, "Pension benefits (inflation-indexed)  $",
        "Annnual post-retirement income you expect to receive from inflation-indexed pensions"),
    box(InterviewBox::otherIncome, "Text55", 5, R::Income, &D::intvwOtherIncome, "Other taxable retirement income  $",
        "Annual inflation-adjusted income you expect to receive from other sources starting at "
        "\"Distribution Start\" age"),
    box(InterviewBox::ssIncome, "Text5", 5, R::Income, nullptr, "Expected Social Security income  $",
        "Annual income you expect to receive from Social Security (in today's dollars)"),
    box(InterviewBox::ssStartAge, "Text56", 5, R::SsAge, nullptr,
        "Age you plan to begin drawing Social Security income ",
        "Age at which you will begin drawing Social Security income"),

    // Anticipated Retirement Expenses
    box(InterviewBox::foodMo, "Text30", 6, R::Expense, &D::intvwFoodMo, "Food, Clothes, Entertainment  $", kMonthlyTip),
    box(InterviewBox::utilitiesMo, "Text32", 6, R::Expense, &D::intvwUtilitiesMo, "Utilities  $", kMonthlyTip),
    box(InterviewBox::housingMo, "Text35", 6, R::Expense, &D::intvwHousingMo, "Housing (rent/mortgage)  $",
        kMonthlyTip),
    box(InterviewBox::homeAutoMo, "Text36", 6, R::Expense, &D::intvwHomeAutoMo, "Home/Auto Maintenance  $",
        kMonthlyTip),
    box(InterviewBox::insuranceMo, "Text43", 6, R::Expense, &D::intvwInsuranceMo, "Insurance  $", kMonthlyTip),
    box(InterviewBox::medicalMo, "Text48", 6, R::Expense, &D::intvwMedicalMo, "Medical/Dental  $", kMonthlyTip),
    box(InterviewBox::charityMo, "Text49", 6, R::Expense, &D::intvwCharityMo, "Charitable Contributions  $",
        kMonthlyTip),
    box(InterviewBox::otherMo, "Text50", 6, R::Expense, &D::intvwOtherMo, "Other  $", kMonthlyTip),
    box(InterviewBox::propertyTaxYr, "Text51", 6, R::Expense, &D::intvwPropertyTaxYr, "Property Tax  $", kYearlyTip),
    box(InterviewBox::travelYr, "Text52", 6, R::Expense, &D::intvwTravelYr, "Travel  $", kYearlyTip),
    box(InterviewBox::educationYr, "Text53", 6, R::Expense, &D::intvwEducationYr, "Education  $", kYearlyTip),
    box(InterviewBox::otherYr, "Text54", 6, R::Expense, &D::intvwOtherYr, "Other  $", kYearlyTip),
};

// The table lists the boxes in the order of InterviewBox, so an id is its own index.
constexpr bool tableInIdOrder() {
    // Entry i must have id value i + 1. Example: the third entry, lifeExpectancy, must convert to
    // 3.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (static_cast<std::size_t>(kBoxes[i].id) != i + 1) return false;
    }
    return true;
}
// Evaluated at compile time: inserting, removing or reordering an entry without the same change to
// InterviewBox stops the build.
static_assert(tableInIdOrder(), "boxTable must list the boxes in InterviewBox order");

}  // namespace

// The span refers to the static array, so it stays valid for the whole program.
std::span<const BoxSpec> boxTable() { return kBoxes; }

const BoxSpec& boxSpec(InterviewBox id) {
    const auto i = static_cast<std::size_t>(id);
    // Values outside 1..size fall back to the first entry (the name box) instead of indexing past
    // the array. Example: id value 3 gives kBoxes[2], lifeExpectancy; value 0 gives the name box.
    return kBoxes[(i >= 1 && i <= kBoxes.size()) ? i - 1 : 0];
}

InterviewBox boxByName(std::string_view objectName) {
    // Linear search in table order with exact, case-sensitive comparison, so "text8" matches
    // contribOtherTD but "Text8" matches nothing; the first match wins.
    for (const BoxSpec& b : kBoxes) {
        if (b.objectName == objectName) return b.id;
    }
    return InterviewBox::None;
}

int frameIndexOfPage(int page) {
    // Pages 4 and 5 trade frames: page 4 uses frame 4 and page 5 uses frame 3, while pages 1, 2, 3
    // and 6 use frames 0, 1, 2 and 5.
    if (page == 4) return 4;
    if (page == 5) return 3;
    // There is no range check: page 0 gives -1 and page 7 gives 6.
    return page - 1;
}

}  // namespace kv
