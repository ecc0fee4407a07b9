#pragma once
// The records of one plan: its inputs and solved numbers, the program state
// around it, the asset mix, the settings that the Planner shows as controls,
// the algorithm settings, the Interview answers, the asset list and the client
// details. Every record starts zeroed; applyNewPlanDefaults() gives a new plan.

#include <array>
#include <string>
#include <string_view>

#include "model/dates.h"

namespace kv {

// A check box's value: 0 unchecked, 1 checked.
using CheckValue = int;

struct Plan {
    Date planDate = 0;          // the "Beginning Status" date
    Date birthDate = 0;
    double goalIncome = 0;      // Net Retirement Income, today's dollars
    float distStartAssets = 0;  // assets at the Distribution Start Age
    float retAssets = 0;        // assets at the Retirement Age
    double yearsToRet = 0;
    double postROI = 0;
    double preROI = 0;
    double taxDefContrib = 0;
    double taxableContrib = 0;
    float taxDefAssets = 0;
    float taxableAssets = 0;
    float debtTotal = 0;
    double taxFreeContrib = 0;
    float taxFreeAssets = 0;
    bool futureDollars = false;
    float fedTaxRate = 0;       // federal and state rate together
    float stateTaxRate = 0;
    double distYears = 0;
    double otherIncome = 0;
    double endAssets = 0;
    float inflation = 0;        // 0 while future dollars are shown
    float curAge = 0;
    CheckValue taxesFromSavings = 0;  // "Deduct Taxes from Savings"
    float rothContrib = 0;
    float ssAge = 0;
    float ssIncome = 0;
    double distStartAge = 0;
    CheckValue distAtRet = 0;   // "Start Distributions at Retirement"
    std::string planName;
    float baseInflation = 0;    // the rate as entered, kept while future dollars are shown
};

// Plan settings the Planner shows as option buttons, check boxes and texts.
// The window binds its controls to these values both ways.
struct PlannerControls {
    int filingStatus = 2;               // 1 Single, 2 Joint, 3 Head of household
    CheckValue preToggle = 0;           // pre-retirement calculations active
    CheckValue postToggle = 0;          // post-retirement calculations active
    bool futureDollarsShown = false;    // OptionFutureDollars chosen (else OptionTodayDollars)
    bool consume = true;                // OptionConsume chosen (else OptionPreserve)
    std::string inflationText;          // the inflation box, "#,##0.00"
    // The rate last read from inflationText, so that the many conversions of a
    // projection do not parse the same text again.
    mutable std::string parsedInflationText;
    mutable double parsedInflationRate = 0;
    mutable bool inflationParsed = false;
    // The last factors (1 + rate/100)^years of the conversions to future
    // dollars: a projection year asks for the same few again and again.
    struct InflationFactor {
        bool known = false;
        double rate = 0, years = 0, factor = 1;
    };
    mutable std::array<InflationFactor, 4> inflationFactors{};
    mutable unsigned nextInflationFactor = 0;
    std::string deathText;              // the life-expectancy box, "#,##0.00"
};

struct AppState {
    std::string versionText;
    bool planChanged = false;
    int recalcCount = 0;
    std::string planPath;
    std::string reportFilePath;
    bool forceRecalc = false;
    bool interviewDone = false;
    bool planComplete = false;
    bool loadingPlan = false;
    float savedPlanComplete = 0;
    bool hideBorrowWarning = false;
    bool hideIncomeWarning = false;
};

inline constexpr const char* kUntitledPlanPath = "Untitled";
inline constexpr const char* kVersionWords = "Desk Release ";
inline constexpr const char* kVersionYear = "2011";

struct AssetMix {
    float stockROI = 0;
    float bondROI = 0;
    float cashROI = 0;
    float stockPct = 0;
    float bondPct = 0;
    float cashPct = 0;
    short roiSource = 0;  // 0 entered, 1..5 a historical period, 6 the Monte Carlo average
    float mixROI = 0;
};

inline constexpr int kDependentSlots = 31;  // indexes 0..30

struct AlgorithmSettings {
    bool allowSepp = false;
    bool accelSepp = false;
    bool seppWaitAge = false;
    float seppMinAge = 0;
    bool seppAmortize = false;
    bool seppAnnuity = false;
    float seppRate = 0;
    float seppAnnuityFactor = 0;
    float seppShare = 0;
    std::string seppAccounts;
    bool seppToMinDist = false;
    float seppConvertAge = 0;
    bool early401kOn = false;
    std::string early401kAcct;
    float early401kAmt = 0;
    float tdWithdrawMin = 0;  // -1 only what is required, 0 the exempt amount, 1..5 a bracket
    bool allowEarlyTD = false;
    bool rothConvert = false;
    bool deferTaxes = false;
    float borrowLevel = 0;    // -1 flexible, 1 minimise while reducing taxes, 0 eliminate
    bool forceBorrow = false;
    float borrowRate = 0;
    bool rrpOn = false;
    float rrpRate = 0;
    float rrpMinIncome = 0;
    float fedTaxAdjust = 0;
    bool calendarYears = false;
    float yearStartMonth = 0;
    float yearStartDay = 0;
    float probMix = 0;
    // Dependents: an empty slot has a start and end of 0 ("no date") and an empty label.
    std::array<Date, kDependentSlots> depStart{};
    std::array<Date, kDependentSlots> depEnd{};
    std::array<std::string, kDependentSlots> depLabel{};
};

struct InterviewDetail {
    float intvwPension = 0;
    std::string intvwName;
    float intvwContrib401k = 0;
    float intvwContribIRA = 0;
    float intvwContribOtherTD = 0;
    float intvwContribCash = 0;
    float intvwContribFunds = 0;
    float intvwContribOtherTaxable = 0;
    float intvwContribDebt = 0;
    float intvwContribRoth = 0;
    float intvwContribMuni = 0;
    float intvwContribHome = 0;
    float intvwContribLife = 0;
    float intvwContribOtherTF = 0;
    float intvw401kStocks = 0, intvw401kBonds = 0, intvw401kCash = 0;
    float intvwIRAStocks = 0, intvwIRABonds = 0, intvwIRACash = 0;
    float intvwOtherTDStocks = 0, intvwOtherTDBonds = 0, intvwOtherTDCash = 0;
    float intvwCashCDs = 0;
    float intvwFundsStocks = 0, intvwFundsBonds = 0;
    float intvwOtherTaxableStocks = 0, intvwOtherTaxableBonds = 0, intvwOtherTaxableCash = 0;
    float intvwRothStocks = 0, intvwRothBonds = 0, intvwRothCash = 0;
    float intvwMuni = 0;
    float intvwHomeEquity = 0;
    float intvwLifeEquity = 0;
    float intvwOtherTFStocks = 0, intvwOtherTFBonds = 0, intvwOtherTFCash = 0;
    float intvwFoodMo = 0, intvwUtilitiesMo = 0, intvwHousingMo = 0, intvwHomeAutoMo = 0;
    float intvwOtherIncome = 0;
    float intvwInsuranceMo = 0, intvwMedicalMo = 0, intvwCharityMo = 0, intvwOtherMo = 0;
    float intvwPropertyTaxYr = 0, intvwTravelYr = 0;
    float intvwRothBasis = 0;
    float intvwEducationYr = 0, intvwOtherYr = 0;
    float assetEntryMethod = 0;  // 1 asset list, 0 category totals, -1 categories split by class
    bool intvwBusy = false;
    bool keepPlannerROI = false;
    float intvw401k = 0, intvwIRA = 0, intvwOtherTD = 0;
    float intvwFunds = 0, intvwOtherTaxable = 0;
    float intvwDebts = 0;
    float intvwRoth = 0, intvwOtherTF = 0;
};

inline constexpr int kMaxAccounts = 100;
inline constexpr int kTaxTypeSlots = 30;  // lookups walk slots 1..30; 27..30 stay empty
inline constexpr int kAllocationCount = 7;

enum class TaxCategory { TaxDeferred, TaxFree, Taxable };

// The owners an account can have, as the asset list offers them.
inline constexpr std::array<std::string_view, 4> kOwnerNames = {"You", "Spouse", "Joint", "Other"};

// The tax types an account can have, in the order of the tax-type name table
// (slots 1..11 tax-deferred, 12..20 tax-free, 21..26 taxable).
inline constexpr std::array<std::string_view, 26> kTaxTypeNameList = {
    "Traditional IRA", "401(k)/401(a)", "403(b)/457(b)", "Keogh",        "SIMPLE Plan",
    "SEP/SARSEP",      "Purch Pension", "HSA/MSA",       "Annuity",      "401k Loan",
    "Tax-Deferred",    "Roth IRA",      "Roth 401(k)",   "529 Plan",     "Prepaid Tuition",
    "Whole Life Ins",  "Home (primary)", "Muni Bonds",   "Mortgage",     "Tax-Free",
    "UGMA/UTMA",       "Real Estate",   "Bank Account",  "Taxable",      "Debt",
    "Other"};

struct Accounts {
    std::string acctCount;  // the number of accounts, held as text ("" counts as none)
    // Rows 1..100; index 0 is unused.
    std::array<std::string, kMaxAccounts + 1> acctName{};
    std::array<std::string, kMaxAccounts + 1> acctValue{};
    std::array<std::string, kMaxAccounts + 1> acctOwner{};
    std::array<std::string, kMaxAccounts + 1> acctTaxType{};
    std::array<std::string, kMaxAccounts + 1> acctAlloc{};
    std::array<std::string, kMaxAccounts + 1> acctContrib{};
    // Slots 1..30 (26 names, the rest empty); index 0 is unused.
    std::array<std::string, kTaxTypeSlots + 1> taxTypeNames{};
    int taxDefTypeCount = 0;
    int taxFreeTypeCount = 0;
    int taxableTypeCount = 0;
    std::array<std::string, kAllocationCount + 1> allocNames{};
    int allocCount = 0;
};

// The number of accounts that acctCount holds, clamped to 0..100: an empty or
// non-numeric text counts as none, whatever a file or an import left there.
int accountCount(const Accounts& accounts);

// Empties the six columns of all 100 account rows (the count is the caller's).
void clearAccountRows(Accounts& accounts);

// Fills the tax-type and allocation name tables and their counts.
void fillNameTables(Accounts& accounts);

// Slot 1..30 of the first tax-type name equal to typeName without regard to
// case, or 31 when none matches.
int taxTypeSlot(const Accounts& accounts, const std::string& typeName);

// The tax category of a tax-type slot (1..11 tax-deferred, 12..20 tax-free, the rest taxable).
TaxCategory categoryOfSlot(const Accounts& accounts, int slot);

// The account lists of the Algorithm Settings (72(t) and early 401(k)) show
// an account as one item, and the settings keep a chosen item in a stored
// form (seppAccounts, early401kAcct); the Interview finds the account again
// from that form. Characters are counted, never bytes.
inline constexpr const char* kAllAccountsName = "(All Accounts)";
inline constexpr int kAccountItemNameChars = 25;  // of the account name in an item
inline constexpr int kStoredAccountChars = 35;    // of an item in its stored form
inline constexpr int kAccountItemOwnerChars = 6;  // the owner field of an item

// An account's item: the owner, ten blanks after "You" and four after any
// other owner, then the name padded with blanks or cut to 25 characters.
std::string accountListItem(const std::string& owner, const std::string& name);

// The fixed item of all of an owner's tax-deferred accounts,
// "You          (All Accounts)" or "Spouse    (All Accounts)".
std::string allAccountsItem(const std::string& owner);

// The stored form of an item: its first 35 characters without outer blanks.
std::string storedAccountForm(const std::string& item);

// What an item or its stored form names: the owner (its first six
// characters) and the account name (the rest; "(All Accounts)" for a fixed
// item), each without outer blanks.
struct AccountItemParts {
    std::string owner;
    std::string name;
};
AccountItemParts splitAccountItem(const std::string& item);

struct ClientDetails {
    std::string planPassword;
    std::string clientName;
    std::string clientAddr1;
    std::string clientAddr2;
    std::string clientCity;
    std::string clientPhone2;
    std::string clientPhone;
    std::string clientOther;
    std::string clientCompany;
    std::string clientCountry;
    std::string clientAcctNo;
    std::string clientEmail;
};

// Case-insensitive comparison of two texts (ASCII letters).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace kv
