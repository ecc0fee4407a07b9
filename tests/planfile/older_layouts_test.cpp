/*
 * Checks how plan files in the older layouts are read, migrated and refused. Each test builds a
 * file with fixture::writeFixture from a FixturePlan, then reads it either with the layout's
 * reader alone (readOnly) or through the full opener (open). It compares the result field by
 * field, through the name-to-getter table of fields(), or whole, through the text of dump(). The
 * OlderLayoutsTest fixture ties one document, the engine built on it, a recording host, a scripted
 * prompter and an in-memory settings store together through one PlanFileServices. saveAndReopen()
 * writes the open plan in the current layout and opens that image into a fresh document of its
 * own. The tests cover worked migration numbers, refusals that must leave the open plan unchanged,
 * password prompts, a truncation sweep and random byte changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <bit>
#include <cstring>
#include <span>

#include "engine/engine.h"
#include "model/format.h"
#include "model/text.h"
#include "planfile/file_errors.h"
#include "planfile/open_plan.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_layout.h"
#include "planfile/plan_readers.h"
#include "planfile/plan_writer.h"
#include "planfile/fixture_writer.h"
#include "planfile_test_support.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"

namespace kv {
namespace {

using fixture::Form;
using fixture::Layout;

// Every layout the loops walk, oldest first; readOnly reads Y2008 and Y2009 with the same reader.
const Layout kAllLayouts[] = {Layout::V1,    Layout::V2,    Layout::V3,    Layout::V4,
                              Layout::Y2005, Layout::Y2006, Layout::Y2007, Layout::Y2008,
                              Layout::Y2009, Layout::Y2010, Layout::Y2011};

// The refusal text the host must show; the tests append a newline and the plan path to it.
const char* const kBadFormat = "Bad file format - Unable to read file from disk";

// Turns the fixture's year, month and day into a Date through makeDate, so expected days are built
// the same way as the ones the readers produce.
Date dateOf(fixture::Ymd d) { return makeDate(d.y, d.m, d.d); }

// ------------------------------------------------------------------ the records by name

using Getter = std::function<double(const PlanDocument&, const ProjectionState&)>;

// Built once, on the first call, by the lambda that initialises the function-local static. Each
// name a fixture slot can carry maps to a getter that returns a double, so ints, floats, bools and
// the projection balances all compare through one type. The names must match fixture::planWords,
// since fieldValue looks slots up by name.
const std::map<std::string, Getter>& fields() {
    static const std::map<std::string, Getter> k = [] {
        std::map<std::string, Getter> m;
        // Captures the pointer-to-member by value; the auto parameter takes members of any numeric
        // type, and each is widened with static_cast<double>.
        const auto plan = [&m](const char* name, auto member) {
            m[name] = [member](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.plan.*member); };
        };
        const auto alg = [&m](const char* name, auto member) {
            m[name] = [member](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.alg.*member); };
        };
        plan("goalIncome", &Plan::goalIncome);
        plan("distStartAssets", &Plan::distStartAssets);
        plan("endAssets", &Plan::endAssets);
        plan("yearsToRet", &Plan::yearsToRet);
        plan("postROI", &Plan::postROI);
        plan("preROI", &Plan::preROI);
        plan("taxDefContrib", &Plan::taxDefContrib);
        plan("taxableContrib", &Plan::taxableContrib);
        plan("taxFreeContrib", &Plan::taxFreeContrib);
        plan("taxDefAssets", &Plan::taxDefAssets);
        plan("taxableAssets", &Plan::taxableAssets);
        plan("taxFreeAssets", &Plan::taxFreeAssets);
        plan("fedTaxRate", &Plan::fedTaxRate);
        plan("stateTaxRate", &Plan::stateTaxRate);
        plan("distYears", &Plan::distYears);
        plan("otherIncome", &Plan::otherIncome);
        plan("distStartAge", &Plan::distStartAge);
        plan("inflation", &Plan::baseInflation);  // the rate as entered
        plan("curAge", &Plan::curAge);
        plan("distAtRet", &Plan::distAtRet);
        plan("taxesFromSavings", &Plan::taxesFromSavings);
        // The balances live in the ProjectionState and not in the document, which is why every
        // Getter takes both.
        m["taxableBal"] = [](const PlanDocument&, const ProjectionState& s) { return static_cast<double>(s.taxableBal); };
        m["taxDefBal"] = [](const PlanDocument&, const ProjectionState& s) { return static_cast<double>(s.taxDefBal); };
        m["taxFreeBal"] = [](const PlanDocument&, const ProjectionState& s) { return static_cast<double>(s.taxFreeBal); };
        // Check boxes read as 1.0 or 0.0, the values readBack gives for Flag and Option words.
        m["futureDollars"] = [](const PlanDocument& d, const ProjectionState&) { return d.controls.futureDollarsShown ? 1.0 : 0.0; };
        m["consume"] = [](const PlanDocument& d, const ProjectionState&) { return d.controls.consume ? 1.0 : 0.0; };
        m["filingStatus"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.controls.filingStatus); };
        m["preToggle"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.controls.preToggle); };
        m["postToggle"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.controls.postToggle); };
        m["savedPlanComplete"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.app.savedPlanComplete); };
        m["stockROI"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.mix.stockROI); };
        m["bondROI"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.mix.bondROI); };
        m["cashROI"] = [](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.mix.cashROI); };
        // Same pattern as plan(), but reading the document's AlgorithmSettings.
        alg("seppRate", &AlgorithmSettings::seppRate);
        alg("seppAmortize", &AlgorithmSettings::seppAmortize);
        alg("seppAnnuityFactor", &AlgorithmSettings::seppAnnuityFactor);
        alg("seppAnnuity", &AlgorithmSettings::seppAnnuity);
        alg("allowSepp", &AlgorithmSettings::allowSepp);
        alg("accelSepp", &AlgorithmSettings::accelSepp);
        alg("seppWaitAge", &AlgorithmSettings::seppWaitAge);
        alg("allowEarlyTD", &AlgorithmSettings::allowEarlyTD);
        alg("tdWithdrawMin", &AlgorithmSettings::tdWithdrawMin);
        alg("rothConvert", &AlgorithmSettings::rothConvert);
        alg("borrowLevel", &AlgorithmSettings::borrowLevel);
        alg("forceBorrow", &AlgorithmSettings::forceBorrow);
        alg("borrowRate", &AlgorithmSettings::borrowRate);
        alg("seppShare", &AlgorithmSettings::seppShare);
        alg("seppMinAge", &AlgorithmSettings::seppMinAge);
        alg("rrpOn", &AlgorithmSettings::rrpOn);
        alg("rrpMinIncome", &AlgorithmSettings::rrpMinIncome);
        alg("rrpRate", &AlgorithmSettings::rrpRate);
        alg("probMix", &AlgorithmSettings::probMix);
        alg("fedTaxAdjust", &AlgorithmSettings::fedTaxAdjust);
        alg("calendarYears", &AlgorithmSettings::calendarYears);
        alg("yearStartMonth", &AlgorithmSettings::yearStartMonth);
        alg("yearStartDay", &AlgorithmSettings::yearStartDay);
        alg("seppToMinDist", &AlgorithmSettings::seppToMinDist);
        alg("seppConvertAge", &AlgorithmSettings::seppConvertAge);
        alg("early401kOn", &AlgorithmSettings::early401kOn);
        alg("early401kAmt", &AlgorithmSettings::early401kAmt);
        alg("deferTaxes", &AlgorithmSettings::deferTaxes);
        // The Interview, member by member (its own list, not the readers').
        const std::pair<const char*, float InterviewDetail::*> interview[] = {
            {"intvwPension", &InterviewDetail::intvwPension},
            {"intvwContrib401k", &InterviewDetail::intvwContrib401k},
            {"intvwContribIRA", &InterviewDetail::intvwContribIRA},
            {"intvwContribOtherTD", &InterviewDetail::intvwContribOtherTD},
            {"intvwContribCash", &InterviewDetail::intvwContribCash},
            {"intvwContribFunds", &InterviewDetail::intvwContribFunds},
            {"intvwContribOtherTaxable", &InterviewDetail::intvwContribOtherTaxable},
            {"intvwContribRoth", &InterviewDetail::intvwContribRoth},
            {"intvwContribMuni", &InterviewDetail::intvwContribMuni},
            {"intvwContribHome", &InterviewDetail::intvwContribHome},
            {"intvwContribLife", &InterviewDetail::intvwContribLife},
            {"intvwContribOtherTF", &InterviewDetail::intvwContribOtherTF},
            {"intvwContribDebt", &InterviewDetail::intvwContribDebt},
            {"intvw401kStocks", &InterviewDetail::intvw401kStocks},
            {"intvw401kBonds", &InterviewDetail::intvw401kBonds},
            {"intvw401kCash", &InterviewDetail::intvw401kCash},
            {"intvwIRAStocks", &InterviewDetail::intvwIRAStocks},
            {"intvwIRABonds", &InterviewDetail::intvwIRABonds},
            {"intvwIRACash", &InterviewDetail::intvwIRACash},
            {"intvwOtherTDStocks", &InterviewDetail::intvwOtherTDStocks},
            {"intvwOtherTDBonds", &InterviewDetail::intvwOtherTDBonds},
            {"intvwOtherTDCash", &InterviewDetail::intvwOtherTDCash},
            {"intvwCashCDs", &InterviewDetail::intvwCashCDs},
            {"intvwFundsStocks", &InterviewDetail::intvwFundsStocks},
            {"intvwFundsBonds", &InterviewDetail::intvwFundsBonds},
            {"intvwOtherTaxableStocks", &InterviewDetail::intvwOtherTaxableStocks},
            {"intvwOtherTaxableBonds", &InterviewDetail::intvwOtherTaxableBonds},
            {"intvwOtherTaxableCash", &InterviewDetail::intvwOtherTaxableCash},
            {"intvwRothStocks", &InterviewDetail::intvwRothStocks},
            {"intvwRothBonds", &InterviewDetail::intvwRothBonds},
            {"intvwRothCash", &InterviewDetail::intvwRothCash},
            {"intvwMuni", &InterviewDetail::intvwMuni},
            {"intvwHomeEquity", &InterviewDetail::intvwHomeEquity},
            {"intvwLifeEquity", &InterviewDetail::intvwLifeEquity},
            {"intvwOtherTFStocks", &InterviewDetail::intvwOtherTFStocks},
            {"intvwOtherTFBonds", &InterviewDetail::intvwOtherTFBonds},
            {"intvwOtherTFCash", &InterviewDetail::intvwOtherTFCash},
            {"intvwFoodMo", &InterviewDetail::intvwFoodMo},
            {"intvwUtilitiesMo", &InterviewDetail::intvwUtilitiesMo},
            {"intvwHousingMo", &InterviewDetail::intvwHousingMo},
            {"intvwHomeAutoMo", &InterviewDetail::intvwHomeAutoMo},
            {"intvwInsuranceMo", &InterviewDetail::intvwInsuranceMo},
            {"intvwMedicalMo", &InterviewDetail::intvwMedicalMo},
            {"intvwCharityMo", &InterviewDetail::intvwCharityMo},
            {"intvwOtherMo", &InterviewDetail::intvwOtherMo},
            {"intvwPropertyTaxYr", &InterviewDetail::intvwPropertyTaxYr},
            {"intvwTravelYr", &InterviewDetail::intvwTravelYr},
            {"intvwEducationYr", &InterviewDetail::intvwEducationYr},
            {"intvwOtherYr", &InterviewDetail::intvwOtherYr},
            {"intvwOtherIncome", &InterviewDetail::intvwOtherIncome},
            {"intvwRothBasis", &InterviewDetail::intvwRothBasis},
            {"assetEntryMethod", &InterviewDetail::assetEntryMethod},
            {"intvw401k", &InterviewDetail::intvw401k},
            {"intvwIRA", &InterviewDetail::intvwIRA},
            {"intvwOtherTD", &InterviewDetail::intvwOtherTD},
            {"intvwFunds", &InterviewDetail::intvwFunds},
            {"intvwOtherTaxable", &InterviewDetail::intvwOtherTaxable},
            {"intvwRoth", &InterviewDetail::intvwRoth},
            {"intvwOtherTF", &InterviewDetail::intvwOtherTF},
            {"intvwDebts", &InterviewDetail::intvwDebts},
        };
        // Every Interview member is a float, so a single structured-binding loop registers them
        // all.
        for (const auto& [name, member] : interview) {
            m[name] = [member](const PlanDocument& d, const ProjectionState&) { return static_cast<double>(d.intvw.*member); };
        }
        return m;
    }();
    return k;
}

// An unknown name records a non-fatal failure and yields NaN. NaN compares unequal to everything,
// so the caller's EXPECT_EQ fails too, and the end iterator is never dereferenced.
double fieldValue(const std::string& name, const PlanDocument& d, const ProjectionState& s) {
    const auto it = fields().find(name);
    if (it == fields().end()) ADD_FAILURE() << "no such field in the test's table: " << name;
    return it == fields().end() ? std::nan("") : it->second(d, s);
}

// What a word of the given form reads back as.
double readBack(Form form, float written) {
    // Option and Flag words read as 1 for any non-zero value. A Filing word maps by its exact
    // value: 1 reads as 2, 2 as 3, and anything else, such as 0, 3 or 1.5, as 1. Every other form
    // reads back as the float itself.
    switch (form) {
        case Form::Option:
        case Form::Flag: return written != 0 ? 1.0 : 0.0;
        case Form::Filing: return written == 1.0f ? 2.0 : written == 2.0f ? 3.0 : 1.0;
        default: return written;
    }
}

// Everything a plan file can set, as text, to compare two opened plans whole.
std::string dump(const PlanDocument& d, const ProjectionState& s) {
    // Seventeen significant digits let any two different doubles print differently, so the text
    // equals only when the values do.
    std::ostringstream o;
    o.precision(17);
    // std::map walks its keys in sorted order, so two dumps list the fields in the same order.
    for (const auto& [name, get] : fields()) o << name << '=' << get(d, s) << ';';
    const Plan& p = d.plan;
    o << p.planDate << ';' << p.birthDate << ';' << p.retAssets << ';' << p.debtTotal << ';' << p.futureDollars
      << ';' << p.inflation << ';' << p.rothContrib << ';' << p.ssAge << ';' << p.ssIncome << ';' << p.planName << ';';
    o << d.controls.inflationText << ';' << d.controls.deathText << ';';
    o << d.mix.roiSource << ';' << d.mix.stockPct << ';' << d.mix.bondPct << ';' << d.mix.cashPct << ';';
    o << d.alg.seppAccounts << ';' << d.alg.early401kAcct << ';';
    // Every slot is printed, not only those up to a count, so leftovers from an earlier plan show
    // up in the text.
    for (int i = 0; i < kDependentSlots; ++i) o << d.alg.depStart[i] << ',' << d.alg.depEnd[i] << ',' << d.alg.depLabel[i] << ';';
    const FinancialEvents& e = d.events;
    o << e.eventCount << ';';
    for (int i = 0; i < kEventSlots; ++i) {
        o << e.evName[i] << ',' << e.evNote[i] << ',' << e.evGeneric[i] << ',' << e.evTaxDef[i] << ',' << e.evTaxable[i]
          << ',' << e.evTaxFree[i] << ',' << e.evStart[i] << ',' << e.evEnd[i] << ',' << e.evInflAdj[i] << e.evTaxed[i]
          << e.evPenalty[i] << e.evToDeath[i] << e.evFutureDollars[i] << e.evOff[i] << ',' << e.evInflType[i] << ','
          << e.evInflRate[i] << ';';
    }
    const Accounts& a = d.accounts;
    o << a.acctCount << ';';
    // Accounts are 1-based here, slots 1 to kMaxAccounts; slot 0 is not part of the dump.
    for (int i = 1; i <= kMaxAccounts; ++i) {
        o << a.acctName[i] << ',' << a.acctValue[i] << ',' << a.acctOwner[i] << ',' << a.acctTaxType[i] << ','
          << a.acctAlloc[i] << ',' << a.acctContrib[i] << ';';
    }
    const ClientDetails& c = d.client;
    o << c.planPassword << ';' << c.clientName << ';' << c.clientAddr1 << ';' << c.clientAddr2 << ';' << c.clientCity
      << ';' << c.clientPhone2 << ';' << c.clientPhone << ';' << c.clientOther << ';' << c.clientCompany << ';'
      << c.clientCountry << ';' << c.clientAcctNo << ';' << c.clientEmail << ';';
    return o.str();
}

// ------------------------------------------------------------------ fixture

class OlderLayoutsTest : public ::testing::Test {
protected:
    // The members are constructed in declaration order: doc before engine, and host, prompter and
    // settings before services. The engine is therefore built on an existing document, and
    // services on existing helpers. The tests later replace host and prompter by assignment, never
    // rebuilding services.
    OlderLayoutsTest() : engine(doc), services{host, prompter, settings} { test::makeDefaultPlan(doc); }

    // Reads with the reader of the layout alone, after the steps the opener
    // takes before any reader; the document held a plan of its own first, so
    // anything the reader fails to set shows.
    bool readOnly(Layout l, const std::vector<unsigned char>& bytes) {
        // A rich plan fills every field first, so any field the reader leaves alone shows the rich
        // value instead of the default. The next three steps repeat the opener's own resets; the
        // test expects assetEntryMethod to stay -1 when a layout does not hold it.
        test::makeRichPlan(doc, engine.st);
        resetInterviewData(doc);
        doc.intvw.assetEntryMethod = -1;
        doc.events.eventCount = 0;
        const PlanFileBytes file(bytes);
        // The header version is the one the fixture writes for this layout, and the path is the
        // one open() sets.
        PlanReadContext ctx{doc, engine.st, file, "/plans/old.tdw", fixture::headerVersion(l), host, nullptr, nullptr};
        switch (l) {
            case Layout::V1: return readPlanV1(ctx);
            case Layout::V2: return readPlanV2(ctx);
            case Layout::V3: return readPlanV3(ctx);
            case Layout::V4: return readPlanV4(ctx);
            case Layout::Y2005: return readPlan2005(ctx);
            case Layout::Y2006: return readPlan2006(ctx);
            case Layout::Y2007: return readPlan2007(ctx);
            case Layout::Y2008:
            case Layout::Y2009: return readPlan2008(ctx);
            case Layout::Y2010: return readPlan2010(ctx);
            case Layout::Y2011: return readPlan2011(ctx);
        }
        // Reached only for a value outside the listed enumerators.
        return false;
    }

    bool open(const std::vector<unsigned char>& bytes) {
        // The path is set before opening because the opener's messages quote it. After a refusal
        // the tests expect it to read "Untitled".
        doc.app.planPath = "/plans/old.tdw";
        return openPlanBytes(engine, services, bytes);
    }

    // The plan held, saved in the current layout and opened again into a
    // document of its own, which held a new plan first.
    struct Reopened {
        // Declared before engine, so engine{doc} binds to a constructed document. The unique_ptr
        // that returns the struct never moves it after that.
        PlanDocument doc;
        Engine engine{doc};
        // Kept so a test can save the reopened plan again and compare the bytes.
        std::vector<unsigned char> image;  // the bytes saved
        bool opened = false;
    };
    std::unique_ptr<Reopened> saveAndReopen() {
        auto r = std::make_unique<Reopened>();
        r->image = buildPlanImage(engine, test::countingStartValues());
        test::makeDefaultPlan(r->doc);
        r->doc.app.planPath = "/plans/again.tdw";
        // Opens with the fixture's own services, that is, the same prompter, host and settings as
        // the first open.
        r->opened = openPlanBytes(r->engine, services, r->image);
        return r;
    }

    PlanDocument doc;
    Engine engine;
    test::RecordingHost host;
    ScriptedPasswordPrompter prompter;
    InMemorySettingsStore settings;
    PlanFileServices services;
};

// ------------------------------------------------------------------ each layout, field by field

TEST_F(OlderLayoutsTest, EachReaderSetsEveryFieldOfItsLayoutAndDefaultsTheRest) {
    // A default plan and an empty ProjectionState give the values expected for every field a
    // layout does not hold.
    PlanDocument ref;
    test::makeDefaultPlan(ref);
    const ProjectionState refSt;
    for (const Layout l : kAllLayouts) {
        // Each layout runs twice. With invert set, the reader must give an inflation of 0 and
        // futureDollars true; without it, the fixture's inflation and false.
        for (const bool invert : {false, true}) {
            SCOPED_TRACE(std::string(fixture::layoutName(l)) + (invert ? " inverted" : ""));
            const bool numericOnly = fixture::isNumericOnly(l);
            // Numeric-only layouts get events 0 to 3 and no accounts; the others get events 0 to 5
            // and 3 accounts. V1 is given no events beyond event 0.
            const int lastEvent = numericOnly ? 3 : 5;
            const fixture::FixturePlan fp = fixture::distinctPlan(l == Layout::V1 ? 0 : lastEvent, numericOnly ? 0 : 3, invert);
            ASSERT_TRUE(readOnly(l, fixture::writeFixture(l, fp)));
            const Plan& p = doc.plan;

            // Every word of the layout.
            std::set<std::string> held;
            // Slots of these five forms are not single scalars, so they are checked separately
            // further down. They still go into held, which exempts them from the default check.
            for (const fixture::Slot& s : fixture::planWords(l)) {
                held.insert(s.name);
                if (s.form == Form::Ignored || s.form == Form::Dependents || s.form == Form::BirthDate ||
                    s.form == Form::ShortBirth || s.form == Form::RoiSource) {
                    continue;
                }
                // scalars.at throws if the fixture gave the slot no value, which errors the test
                // instead of silently comparing against 0.
                EXPECT_EQ(fieldValue(s.name, doc, engine.st), readBack(s.form, fp.scalars.at(s.name))) << s.name;
            }
            EXPECT_EQ(p.inflation, invert ? 0.0f : fp.scalars.at("inflation"));
            EXPECT_EQ(p.futureDollars, invert);

            // Everything else as a new plan has it (the opener's -1 for the entry method).
            std::set<std::string> derived = {"seppMinAge"};
            if (l == Layout::V1 || l == Layout::V2) derived.insert("stateTaxRate");
            if (l == Layout::V1) derived.insert("distStartAge");
            for (const auto& [name, get] : fields()) {
                if (held.count(name) != 0 || derived.count(name) != 0) continue;
                // The entry method is expected at -1, as readOnly set it, and not at the default
                // plan's value.
                const double expected = name == "assetEntryMethod" ? -1.0 : get(ref, refSt);
                EXPECT_EQ(get(doc, engine.st), expected) << name << " is not held and must not come from the plan before";
            }
            if (l == Layout::V1 || l == Layout::V2) {
                EXPECT_EQ(p.stateTaxRate, 0.0f);
            }

            // Dates and the values derived from them.
            const Date birth = dateOf(fp.birth);
            EXPECT_EQ(p.birthDate, birth);
            const double age = fp.scalars.at("curAge");
            Date planDate = 0;
            // Numeric-only layouts count years of 365 days and do not floor. 2010 and 2011 add 0.1
            // before flooring, and the others simply floor years of 365.25 days. For age 55.0 that
            // is birth + 20075 in the first case and floor(birth + 20088.75) = birth + 20088 in
            // the other two.
            if (numericOnly) {
                planDate = birth + age * 365.0;
            } else if (l == Layout::Y2010 || l == Layout::Y2011) {
                planDate = std::floor(birth + age * 365.25 + 0.1);
            } else {
                planDate = std::floor(birth + age * 365.25);
            }
            EXPECT_EQ(p.planDate, planDate);

            const fixture::FixtureEvent& e0 = fp.events[0];
            // V1 holds no events, yet event 0 is built as Social Security starting on floor(birth
            // + 62 × 365.25), that is birth + 22645. ssAge comes within a day of 62 and, as a
            // float, rebuilds that start day exactly.
            if (l == Layout::V1) {
                EXPECT_EQ(p.distStartAge, age + fp.scalars.at("yearsToRet"));
                EXPECT_EQ(doc.events.eventCount, 0);
                EXPECT_EQ(doc.events.evName[0], "Social Security");
                EXPECT_EQ(doc.events.evStart[0], std::floor(birth + 62.0f * 365.25));
                EXPECT_EQ(doc.events.evGeneric[0], 0.0f);
                EXPECT_NEAR(p.ssAge, 62.0f, 1 / 365.25);
                EXPECT_EQ(std::floor(birth + p.ssAge * 365.25), doc.events.evStart[0]);
                EXPECT_EQ(p.ssIncome, 0.0f);
                EXPECT_EQ(doc.mix.roiSource, 0);
            } else {
                // The Social Security age is taken from event 0's start day. For example, a start
                // 3650 days after the Plan Date at age 55 in a numeric-only layout gives 3650/365
                // + 55 = 65.
                const double days = numericOnly ? 365.0 : 365.25;
                EXPECT_EQ(p.ssAge, static_cast<float>((dateOf(e0.start) - planDate) / days + age));
                // The Social Security amount comes from the taxable column, except in V2, which
                // uses tax-free, and from 2008 on, which uses generic plus taxable.
                float ss = e0.taxable;
                if (l == Layout::V2) ss = e0.taxFree;
                if (l == Layout::Y2008 || l == Layout::Y2009 || l == Layout::Y2010 || l == Layout::Y2011) {
                    ss = e0.generic + e0.taxable;
                }
                EXPECT_EQ(p.ssIncome, ss);
                EXPECT_EQ(doc.mix.roiSource, fp.roiSource);
            }
            // Only the 2008 and later layouts take the Roth contribution from the Interview's Roth
            // basis; the others give 0.
            const bool rothFromInterview = l == Layout::Y2008 || l == Layout::Y2009 || l == Layout::Y2010 || l == Layout::Y2011;
            EXPECT_EQ(p.rothContrib, rothFromInterview ? fp.scalars.at("intvwRothBasis") : 0.0f);

            // The events, word by word; words the layout lacks are defined.
            if (l != Layout::V1) {
                const FinancialEvents& ev = doc.events;
                // eventCount is the index of the last event, so slots 0 to lastEvent inclusive are
                // compared.
                ASSERT_EQ(ev.eventCount, lastEvent);
                std::set<std::string> words;
                for (const char* w : fixture::eventWords(l)) words.insert(w);
                const auto has = [&words](const char* w) { return words.count(w) != 0; };
                for (int i = 0; i <= lastEvent; ++i) {
                    SCOPED_TRACE("event " + std::to_string(i));
                    const fixture::FixtureEvent& e = fp.events[static_cast<std::size_t>(i)];
                    // Every layout cuts a name to 30 characters, the ones
                    // whose releases took longer names included.
                    EXPECT_EQ(ev.evName[i], trimSpaces(e.name.substr(0, 30)));
                    // Numeric-only layouts hold no notes, so notes read as empty.
                    EXPECT_EQ(ev.evNote[i], numericOnly ? "" : e.note);
                    // has() tells whether the layout holds a word. Words it lacks come back as 0
                    // or false, except toDeath, which is true only for event 0.
                    EXPECT_EQ(ev.evGeneric[i], has("generic") ? e.generic : 0.0f);
                    EXPECT_EQ(ev.evTaxDef[i], e.taxDef);
                    EXPECT_EQ(ev.evTaxable[i], e.taxable);
                    EXPECT_EQ(ev.evTaxFree[i], e.taxFree);
                    EXPECT_EQ(ev.evStart[i], dateOf(e.start));
                    EXPECT_EQ(ev.evEnd[i], dateOf(e.end));
                    EXPECT_EQ(ev.evInflAdj[i], e.inflAdj);
                    EXPECT_EQ(ev.evTaxed[i], e.taxed);
                    EXPECT_EQ(ev.evPenalty[i], has("penalty") && e.penalty);
                    // Event 0 is the Social Security event, which continues until death.
                    EXPECT_EQ(ev.evToDeath[i], has("toDeath") ? e.toDeath : i == 0);
                    EXPECT_EQ(ev.evFutureDollars[i], has("future") && e.future);
                    EXPECT_EQ(ev.evOff[i], has("off") && e.off);
                    EXPECT_EQ(ev.evInflType[i], has("inflType") ? e.inflType : 0.0f);
                    EXPECT_EQ(ev.evInflRate[i], has("inflRate") ? e.inflRate : 0.0f);
                }
                // Event 2's start reads as kRetirementAgeDate whatever start day the fixture wrote
                // for it.
                EXPECT_EQ(ev.evStart[2], kRetirementAgeDate);
            }

            // Texts, the asset list and the dependents.
            EXPECT_EQ(p.planName, fp.planName);
            const ClientDetails& c = doc.client;
            const AlgorithmSettings& a = doc.alg;
            // Numeric-only layouts hold no texts: client fields and password are empty, the
            // account count is the string "0", and dependents are zero.
            if (numericOnly) {
                EXPECT_EQ(c.clientName, "");
                EXPECT_EQ(c.clientAcctNo, "");
                EXPECT_EQ(c.planPassword, "");
                EXPECT_EQ(doc.accounts.acctCount, "0");
                EXPECT_EQ(a.seppAccounts, "");
                for (int i = 0; i < kDependentSlots; ++i) {
                    EXPECT_EQ(a.depStart[i], 0.0);
                    EXPECT_EQ(a.depLabel[i], "");
                }
            } else {
                // Listed in the order the fixture's client array uses, so index k on both sides
                // names the same field.
                const std::string clientRead[9] = {c.clientName,    c.clientCompany, c.clientAddr1,
                                                   c.clientAddr2,   c.clientCity,    c.clientCountry,
                                                   c.clientPhone,   c.clientPhone2,  c.clientEmail};
                for (int k = 0; k < 9; ++k) EXPECT_EQ(clientRead[k], fp.client[static_cast<std::size_t>(k)]) << k;
                EXPECT_EQ(c.clientAcctNo, fp.clientAcctNo);
                EXPECT_EQ(c.clientOther, fp.clientOther);
                EXPECT_EQ(a.seppAccounts, fp.seppAccounts);
                // Only the 2010 and 2011 layouts hold the early-401k account; the others must give
                // it empty.
                EXPECT_EQ(a.early401kAcct, l == Layout::Y2010 || l == Layout::Y2011 ? fp.early401kAcct : "");
                // The account count is kept as text, and the accounts sit in slots 1 to 3.
                ASSERT_EQ(doc.accounts.acctCount, "3");
                for (int i = 1; i <= 3; ++i) {
                    const fixture::FixtureAccount& fa = fp.accounts[static_cast<std::size_t>(i - 1)];
                    EXPECT_EQ(doc.accounts.acctName[i], fa.name);
                    EXPECT_EQ(doc.accounts.acctValue[i], fa.value);
                    EXPECT_EQ(doc.accounts.acctOwner[i], fa.owner);
                    EXPECT_EQ(doc.accounts.acctTaxType[i], fa.taxType);
                    EXPECT_EQ(doc.accounts.acctAlloc[i], fa.alloc);
                    EXPECT_EQ(doc.accounts.acctContrib[i], fa.contrib);
                }
                for (int i = 0; i < kDependentSlots; ++i) {
                    EXPECT_EQ(a.depStart[i], dateOf(fp.depStart[static_cast<std::size_t>(i)])) << i;
                    EXPECT_EQ(a.depEnd[i], dateOf(fp.depEnd[static_cast<std::size_t>(i)])) << i;
                    EXPECT_EQ(a.depLabel[i], fp.depLabelText[static_cast<std::size_t>(i)]) << i;
                }
            }
        }
    }
}

// ------------------------------------------------------------------ opening and migrating

// The migrations worked out on their own from what the reader read.
struct Migrated {
    // The migrated Plan Date, current age, years to retirement, Social Security age and
    // distribution start age, worked out by expectedMigration.
    Date planDate;
    float curAge;
    double yearsToRet;
    float ssAge;
    double distStartAge;
};

// Recomputes the opener's migration without calling it. 2010 and 2011 keep what was read. Older
// layouts first move from 365-day years to 365.25-day years, keeping curAge plus yearsToRet fixed,
// then floor the Plan Date and take the age again from that whole day. With a0 = 55 in 365-day
// years: plan0 = birth + 20075, c1 = 54.962353, floor(birth + c1 × 365.25) = birth + 20074, c2 =
// 54.959618, and yearsToRet rises by 0.037647 + 0.002735.
Migrated expectedMigration(Layout l, const fixture::FixturePlan& fp) {
    const Date birth = dateOf(fp.birth);
    const float a0 = fp.scalars.at("curAge");
    const double y0 = fp.scalars.at("yearsToRet");
    Migrated m{};
    if (l == Layout::Y2010 || l == Layout::Y2011) {
        m.planDate = std::floor(birth + a0 * 365.25 + 0.1);
        m.curAge = a0;
        m.yearsToRet = y0;
        m.ssAge = static_cast<float>((dateOf(fp.events[0].start) - m.planDate) / 365.25 + a0);
        m.distStartAge = fp.scalars.at("distStartAge");
        return m;
    }
    float c1 = a0;
    double y1 = y0;
    Date plan1 = 0;
    if (fixture::isNumericOnly(l)) {
        // Only the numeric-only layouts take this first step; the 2006 to 2009 layouts start from
        // a floored Plan Date.
        const Date plan0 = birth + a0 * 365.0;
        c1 = static_cast<float>((plan0 - birth) / 365.25);
        y1 = y0 + a0 - c1;
        plan1 = std::floor(birth + static_cast<double>(c1) * 365.25);
    } else {
        plan1 = std::floor(birth + a0 * 365.25);
    }
    // The age is taken from the floored day, so c2 can sit slightly below c1. Adding c1 - c2 to
    // yearsToRet keeps the retirement age unchanged.
    const float c2 = static_cast<float>((plan1 - birth) / 365.25);
    m.planDate = plan1;
    m.curAge = c2;
    m.yearsToRet = y1 + c1 - c2;
    // The Social Security age is not the migration's own (which counts the
    // older layouts' years of 365 days) but the one the current layout reads
    // back from the event's start day: the plan opened is the plan its next
    // save gives back. The oldest layout's event starts on the day 62 falls in.
    const Date ssStart = l == Layout::V1 ? std::floor(birth + 62.0 * 365.25) : dateOf(fp.events[0].start);
    m.ssAge = static_cast<float>((ssStart - m.planDate) / 365.25 + c2);
    // V1 stores no distribution start age, so it is the current age plus the years to retirement
    // as read.
    const double readStart = l == Layout::V1 ? a0 + y0 : fp.scalars.at("distStartAge");
    // The oldest layout holds no Pre-Retirement switch: it stays on.
    const bool preOff = l != Layout::V1 && fp.scalars.at("preToggle") == 0;
    // With the Pre-Retirement switch off, distributions start at the migrated current age.
    m.distStartAge = preOff ? c2 : readStart;
    return m;
}

TEST_F(OlderLayoutsTest, EveryLayoutOpensMigratesAndSavesInTheCurrentLayout) {
    for (const Layout l : kAllLayouts) {
        for (const bool invert : {false, true}) {
            SCOPED_TRACE(std::string(fixture::layoutName(l)) + (invert ? " inverted" : ""));
            const bool numericOnly = fixture::isNumericOnly(l);
            const fixture::FixturePlan fp = fixture::distinctPlan(l == Layout::V1 ? 0 : 3, numericOnly ? 0 : 2, invert);
            test::makeDefaultPlan(doc);
            // The change flag is set first, so the check below shows that the open itself clears
            // it.
            doc.app.planChanged = true;
            host.messages.clear();
            ASSERT_TRUE(open(fixture::writeFixture(l, fp)));
            // A clean open of an older file shows no message at all.
            EXPECT_TRUE(host.messages.empty());
            EXPECT_FALSE(doc.app.planChanged);
            EXPECT_FALSE(doc.app.loadingPlan);
            const Plan& p = doc.plan;
            const Migrated m = expectedMigration(l, fp);
            EXPECT_EQ(p.planDate, m.planDate);
            EXPECT_EQ(p.curAge, m.curAge);
            EXPECT_EQ(p.yearsToRet, m.yearsToRet);
            // The age of the event's start day, as a float that rebuilds that day.
            EXPECT_NEAR(p.ssAge, m.ssAge, 1e-5);
            // The float must give back the event's exact start day, not merely a nearby one.
            EXPECT_EQ(std::floor(p.birthDate + p.ssAge * 365.25), doc.events.evStart[0]);
            EXPECT_EQ(p.distStartAge, m.distStartAge);

            // The code treats the numeric-only layouts as the ones older than 2006; 2006 joins
            // them for the checks marked before 2007.
            const bool before2006 = numericOnly;
            const bool before2007 = before2006 || l == Layout::Y2006;
            // Before 2006: unsolved, returns as entered.
            EXPECT_EQ(doc.app.savedPlanComplete, before2006 ? 0.0f : fp.scalars.at("savedPlanComplete"));
            // Before 2006 the ROI source is read as 0, whatever the fixture wrote.
            EXPECT_EQ(doc.mix.roiSource, before2006 ? 0 : fp.roiSource);
            // Before 2007: borrowing at the post-retirement return, the 72(t)
            // minimum age the migrated age, no generic amounts.
            if (before2007) {
                EXPECT_EQ(doc.alg.borrowRate, static_cast<float>(fp.scalars.at("postROI")));
                const Date birth = dateOf(fp.birth);
                // The expected minimum age is the one after the first migration step: c1 for
                // numeric-only layouts, or the age as read for 2006.
                const float afterFirstStep =
                    numericOnly ? static_cast<float>((birth + fp.scalars.at("curAge") * 365.0 - birth) / 365.25)
                                : fp.scalars.at("curAge");
                EXPECT_EQ(doc.alg.seppMinAge, afterFirstStep);
                // Generic amounts must be 0 for every event from 0 to eventCount.
                for (int i = 0; i <= doc.events.eventCount; ++i) EXPECT_EQ(doc.events.evGeneric[i], 0.0f) << i;
            } else {
                EXPECT_EQ(doc.alg.borrowRate, fp.scalars.at("borrowRate"));
                EXPECT_EQ(doc.alg.seppMinAge, fp.scalars.at("seppMinAge"));
            }
            // The death text follows the migrated distribution start age plus the distribution
            // years.
            EXPECT_EQ(doc.controls.deathText, formatRate(p.distStartAge + p.distYears));

            // Saved, it reads back in the current layout as it is now.
            const auto again = saveAndReopen();
            ASSERT_TRUE(again->opened);
            EXPECT_EQ(again->doc.plan.curAge, p.curAge);
            // Years to retirement are compared at float precision only.
            EXPECT_EQ(static_cast<float>(again->doc.plan.yearsToRet), static_cast<float>(p.yearsToRet));
            EXPECT_EQ(again->doc.events.eventCount, doc.events.eventCount);
            EXPECT_EQ(again->doc.plan.birthDate, p.birthDate);
            EXPECT_EQ(again->doc.plan.ssAge, p.ssAge);
            EXPECT_EQ(again->doc.plan.rothContrib, p.rothContrib);
        }
    }
}

// An event name is cut to 30 characters when it is opened, in every layout
// (the releases of 2006 and 2007 took longer names), so that saving the plan
// and opening it again shows the names the user saw; and a plan saved,
// reopened and saved again gives the same bytes. The cut counts characters,
// one byte each in the file, not the bytes of their UTF-8 form.
TEST_F(OlderLayoutsTest, EventNamesOpenAsEverySaveAndReopenGivesThemBack) {
    // The first field holds the file's single bytes, the second the UTF-8 text the plan must show.
    struct Name {
        std::string stored;  // as the file holds it (code page 1252)
        std::string shown;   // as the plan holds it (UTF-8)
    };
    // Each case tests the 30-character cut: names longer than 30, one just under, and accented
    // names whose UTF-8 form is longer than 30 bytes. Cutting UTF-8 bytes instead of characters
    // would show fewer letters.
    const std::vector<Name> names = {
        {"A name of thirty-five characters ok", "A name of thirty-five characte"},
        {"Twenty-nine characters long a extra", "Twenty-nine characters long a"},
        {"Caf\xE9s et g\xE2teaux \xE0 Z\xFCrich 2009 \xE9t\xE9", "Cafés et gâteaux à Zürich 2009"},
        {"Thirty characters exactly: \xE9\xE9\xE9 and more", "Thirty characters exactly: ééé"},
        {"Thirty characters exactly: \xE9\xE9\xE9", "Thirty characters exactly: ééé"},
        {"Short", "Short"},
    };
    // Events 1 to 6 carry the names; event 0 keeps the fixture's own.
    const int last = static_cast<int>(names.size());
    const auto namesOf = [last](const PlanDocument& d) {
        std::vector<std::string> out;
        for (int i = 1; i <= last; ++i) out.push_back(d.events.evName[i]);
        return out;
    };
    std::vector<std::string> shown;
    for (const Name& n : names) shown.push_back(n.shown);

    for (const Layout l : {Layout::Y2006, Layout::Y2007, Layout::Y2008, Layout::Y2009, Layout::Y2010, Layout::Y2011}) {
        SCOPED_TRACE(fixture::layoutName(l));
        fixture::FixturePlan fp = fixture::distinctPlan(last, 1);
        for (int i = 1; i <= last; ++i) fp.events[static_cast<std::size_t>(i)].name = names[static_cast<std::size_t>(i - 1)].stored;
        test::makeDefaultPlan(doc);
        ASSERT_TRUE(open(fixture::writeFixture(l, fp)));
        EXPECT_EQ(namesOf(doc), shown);

        const auto again = saveAndReopen();
        ASSERT_TRUE(again->opened);
        EXPECT_EQ(namesOf(again->doc), shown);
        // Saving the reopened plan must give the very bytes of the first save.
        EXPECT_EQ(buildPlanImage(again->engine, test::countingStartValues()), again->image);
    }
}

// A plan opened from an old file is the same whatever plan was open before:
// nothing the layout lacks is taken from the previous plan.
TEST_F(OlderLayoutsTest, OpeningAfterDifferentPlansGivesIdenticalRecords) {
    for (const Layout l : kAllLayouts) {
        SCOPED_TRACE(fixture::layoutName(l));
        const auto bytes = fixture::writeFixture(l, fixture::distinctPlan(l == Layout::V1 ? 0 : 3, 1));
        test::makeDefaultPlan(doc);
        // The projection state is reset too, because the dump includes the balances.
        engine.st = ProjectionState{};
        ASSERT_TRUE(open(bytes));
        // The reference text: the file opened over a default plan.
        const std::string afterDefault = dump(doc, engine.st);

        // A plan with every field set, and events and dependents beyond any
        // the old file holds, left in place without the reset of a new plan.
        test::makeRichPlan(doc, engine.st);
        doc.app.planChanged = false;
        ASSERT_TRUE(open(bytes));
        // Opening the same bytes over a rich plan must give the identical text; any field the
        // layout lacks that kept the rich value would differ.
        EXPECT_EQ(dump(doc, engine.st), afterDefault);
    }
}


// ------------------------------------------------------------------ worked numbers

// Birth date 1 January 1950, age 55.0 in a 2005 file; one event of 1,000 a
// year in future dollars starting ten years of 365 days after the old Plan
// Date; base inflation of a new plan, 3.1.
TEST_F(OlderLayoutsTest, MigrationGoldensOfThe2005Example) {
    // Events 0 and 1 and no accounts.
    fixture::FixturePlan fp = fixture::distinctPlan(1, 0);
    fp.birth = {1950, 1, 1};
    fp.scalars["curAge"] = 55.0f;
    // The Pre-Retirement switch is on, so the migration keeps the distribution start age as read.
    fp.scalars["preToggle"] = 1.0f;
    // 20075 days is 55 years of 365 days.
    const Date oldPlanDate = makeDate(2004, 12, 18);  // 20,075 days after the birth date
    ASSERT_EQ(oldPlanDate - makeDate(1950, 1, 1), 20075.0);
    // Ten years of 365 days after the old Plan Date.
    const YearMonthDay start = splitDate(oldPlanDate + 3650);
    // Only event 1 is in future dollars, so it alone is converted; event 0 is checked unchanged at
    // the end.
    for (fixture::FixtureEvent& e : fp.events) e.future = false;
    fixture::FixtureEvent& e = fp.events[1];
    e.future = true;
    e.taxDef = e.taxable = e.taxFree = 1000.0f;
    e.start = {start.year, start.month, start.day};
    const auto bytes = fixture::writeFixture(Layout::Y2005, fp);

    // The reader alone: the Plan Date 55 x 365 days after the birth date.
    ASSERT_TRUE(readOnly(Layout::Y2005, bytes));
    EXPECT_EQ(doc.plan.planDate, oldPlanDate);

    test::makeDefaultPlan(doc);
    ASSERT_TRUE(open(bytes));
    const Plan& p = doc.plan;
    // upgradeTo2006's age, kept by upgradeTo2007 as the 72(t) minimum age.
    EXPECT_EQ(doc.alg.seppMinAge, static_cast<float>(20075 / 365.25));
    EXPECT_NEAR(doc.alg.seppMinAge, 54.962353, 5e-7);
    // One day earlier than the reader's date: floor(birth + 54.962353 × 365.25) lands on 20074
    // days.
    EXPECT_EQ(p.planDate, makeDate(2004, 12, 17));
    EXPECT_EQ(p.curAge, static_cast<float>(20074 / 365.25));
    EXPECT_NEAR(p.curAge, 54.959618, 5e-7);
    // 55 - 54.962353 = 0.037647 from the first step and 54.962353 - 54.959618 = 0.002735 from the
    // second.
    EXPECT_NEAR(p.yearsToRet - fp.scalars.at("yearsToRet"), 0.037647 + 0.002735, 2e-6);
    // The Social Security age is read back from its event's start day, in
    // years of 365.25 days from the new Plan Date, as the plan saved and
    // opened again gives it (raised to the float that rebuilds that day).
    EXPECT_NEAR(p.ssAge, (doc.events.evStart[0] - p.planDate) / 365.25 + p.curAge, 1e-5);
    EXPECT_EQ(std::floor(p.birthDate + p.ssAge * 365.25), doc.events.evStart[0]);

    // round(1.031^10 x 1,000) = 1,357, then back to today's dollars of the
    // new Plan Date in years of 365.25 days.
    const float f = 1.0f + 3.1f / 100.0f;
    // 1.031^10 ≈ 1.35692, so 1356.92 rounds to 1357.
    ASSERT_EQ(roundHalfEven(std::pow(static_cast<double>(f), 10.0) * 1000.0), 1357.0);
    // The start is 3651 days after the new Plan Date, about 9.9959 years of 365.25 days, so 1357 ×
    // 1.031^-9.9959 lands within 1 of 1000.
    const double t2 = (makeDate(start.year, start.month, start.day) - makeDate(2004, 12, 17)) / 365.25;
    const float expected = static_cast<float>(1357.0 * std::pow(static_cast<double>(f), -t2));
    EXPECT_EQ(doc.events.evTaxDef[1], expected);
    EXPECT_EQ(doc.events.evTaxable[1], expected);
    EXPECT_EQ(doc.events.evTaxFree[1], expected);
    EXPECT_NEAR(expected, 1000.0, 1.0);
    // Events in today's dollars are left alone.
    EXPECT_EQ(doc.events.evTaxable[0], fp.events[0].taxable);
}

TEST_F(OlderLayoutsTest, SocialSecurityIncomeBeforeAndFrom2008) {
    fixture::FixturePlan fp = fixture::distinctPlan(1, 0);
    fp.events[0].generic = 1000.0f;
    fp.events[0].taxable = 12000.0f;
    ASSERT_TRUE(readOnly(Layout::Y2007, fixture::writeFixture(Layout::Y2007, fp)));
    // 2007 reads only the taxable column; 2008 adds the generic 1000 to the taxable 12000.
    EXPECT_EQ(doc.plan.ssIncome, 12000.0f);
    ASSERT_TRUE(readOnly(Layout::Y2008, fixture::writeFixture(Layout::Y2008, fp)));
    EXPECT_EQ(doc.plan.ssIncome, 13000.0f);
}

TEST_F(OlderLayoutsTest, SingleWordRules) {
    // The filing status goes by the exact value; the annuity factor 0 reads as 5.
    const struct {
        float word;
        int status;
    } statuses[] = {{1.0f, 2}, {2.0f, 3}, {0.0f, 1}, {3.0f, 1}, {1.5f, 1}, {-0.0f, 1}};
    for (const Layout l : {Layout::V3, Layout::V4, Layout::Y2005, Layout::Y2006}) {
        for (const auto& c : statuses) {
            fixture::FixturePlan fp = fixture::distinctPlan(1, 0);
            fp.scalars["filingStatus"] = c.word;
            ASSERT_TRUE(readOnly(l, fixture::writeFixture(l, fp))) << fixture::layoutName(l);
            EXPECT_EQ(doc.controls.filingStatus, c.status) << fixture::layoutName(l) << " " << c.word;
        }
    }
    for (const Layout l : {Layout::Y2005, Layout::Y2007, Layout::Y2010}) {
        fixture::FixturePlan fp = fixture::distinctPlan(1, 0);
        fp.scalars["seppAnnuityFactor"] = 0.0f;
        ASSERT_TRUE(readOnly(l, fixture::writeFixture(l, fp)));
        // A factor of 0 in the file reads as 5 in each of these layouts.
        EXPECT_EQ(doc.alg.seppAnnuityFactor, 5.0f) << fixture::layoutName(l);
    }
    // Check boxes round halves to the even value.
    fixture::FixturePlan fp = fixture::distinctPlan(1, 0);
    fp.scalars["postToggle"] = 0.5f;
    fp.scalars["taxesFromSavings"] = 1.5f;
    ASSERT_TRUE(readOnly(Layout::V3, fixture::writeFixture(Layout::V3, fp)));
    // 0.5 rounds to 0 and 1.5 to 2, halves going to the even value.
    EXPECT_EQ(doc.controls.postToggle, 0);
    EXPECT_EQ(doc.plan.taxesFromSavings, 2);
}

// ------------------------------------------------------------------ refusals

struct Refusal {
    // The case's label for SCOPED_TRACE.
    const char* what;
    Layout layout;
    int lastEvent;
    int accounts;
    // Both changes are optional: an empty function is skipped, so a case may alter the plan, the
    // bytes, or neither.
    std::function<void(fixture::FixturePlan&)> changePlan;
    std::function<void(std::vector<unsigned char>&)> changeBytes;
};

TEST_F(OlderLayoutsTest, DamagedOlderFilesAreRefusedAndTheOpenPlanStays) {
    // Writes the float's bit pattern low byte first. b.at throws if the offset runs past the end
    // of the image.
    const auto putFloat = [](std::vector<unsigned char>& b, std::size_t at, float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<unsigned char>(bits >> (8 * i));
    };
    // Event 1 gets a start of 0/0/0, a day the readers refuse.
    const auto noDate = [](fixture::FixturePlan& p) { p.events[1].start = {0, 0, 0}; };
    // The byte edits overwrite the three-character event count with " 42", "-1 " or "abc". In V4
    // it sits at byte 60; in 2007 and 2008 it is text record 15, and in 2010 record 16, of 200
    // bytes each.
    const Refusal cases[] = {
        // The numeric-only layouts have room for the names of events 0 to 20.
        {"V2 with 22 events", Layout::V2, 21, 0, nullptr, nullptr},
        {"2005 with 22 events", Layout::Y2005, 21, 0, nullptr, nullptr},
        {"V4 event count 42", Layout::V4, 1, 0, nullptr,
         [](std::vector<unsigned char>& b) { std::memcpy(b.data() + 60, " 42", 3); }},
        {"2008 event count 42", Layout::Y2008, 1, 0, nullptr,
         [](std::vector<unsigned char>& b) { std::memcpy(b.data() + 15 * 200, " 42", 3); }},
        {"2010 event count -1", Layout::Y2010, 1, 0, nullptr,
         [](std::vector<unsigned char>& b) { std::memcpy(b.data() + 16 * 200, "-1 ", 3); }},
        {"2007 event count not a number", Layout::Y2007, 1, 0, nullptr,
         [](std::vector<unsigned char>& b) { std::memcpy(b.data() + 15 * 200, "abc", 3); }},
        // 2006 has 660 text records: 94 accounts after 42 events run past them.
        {"2006 asset list past the text area", Layout::Y2006, 41, 94, nullptr, nullptr},
        {"2009 with 101 accounts", Layout::Y2009, 1, 101, nullptr, nullptr},
        {"V3 event date 0", Layout::V3, 1, 0, noDate, nullptr},
        {"2006 event date 0", Layout::Y2006, 1, 0, noDate, nullptr},
        {"2005 birth date 0", Layout::Y2005, 1, 0, [](fixture::FixturePlan& p) { p.birth = {0, 0, 0}; }, nullptr},
        {"V1 birth date 0", Layout::V1, 0, 0, [](fixture::FixturePlan& p) { p.birth = {0, 0, 0}; }, nullptr},
        {"V1 birth date 13/45/60", Layout::V1, 0, 0, [](fixture::FixturePlan& p) { p.birth = {1960, 13, 45}; },
         nullptr},
        {"2010 event date 2/30/2020", Layout::Y2010, 1, 0,
         [](fixture::FixturePlan& p) { p.events[1].end = {2020, 2, 30}; }, nullptr},
        {"2008 check box 3", Layout::Y2008, 1, 0, [](fixture::FixturePlan& p) { p.scalars["postToggle"] = 3.0f; },
         nullptr},
        {"2008 schedule month 13", Layout::Y2008, 1, 0,
         [](fixture::FixturePlan& p) { p.scalars["yearStartMonth"] = 13.0f; }, nullptr},
        {"2007 ROI source 9", Layout::Y2007, 1, 0, [](fixture::FixturePlan& p) { p.roiSource = 9; }, nullptr},
        {"V4 age of 5000 years", Layout::V4, 1, 0, [](fixture::FixturePlan& p) { p.scalars["curAge"] = 5000.0f; },
         nullptr},
        {"2009 years to retirement infinite", Layout::Y2009, 1, 0,
         [](fixture::FixturePlan& p) { p.scalars["yearsToRet"] = std::numeric_limits<float>::infinity(); }, nullptr},
        {"V2 amount not a number", Layout::V2, 1, 0, nullptr,
         [&putFloat](std::vector<unsigned char>& b) { putFloat(b, 724, std::nanf("")); }},
        // A future-dollar event so far ahead that its amount leaves the range of a float.
        {"2005 future-dollar amount overflows", Layout::Y2005, 1, 0,
         [](fixture::FixturePlan& p) {
             p.events[1].future = true;
             p.events[1].taxable = 3.0e38f;
             p.events[1].start = {2100, 1, 1};
         },
         nullptr},
    };
    // Each case opens over a default plan named "Held before" with its change flag set. The open
    // must fail with exactly one bad-format message quoting the path, leave the dump and the
    // change flag as they were, clear loadingPlan, and reset the path to "Untitled".
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixturePlan fp = fixture::distinctPlan(c.lastEvent, c.accounts);
        if (c.changePlan) c.changePlan(fp);
        auto bytes = fixture::writeFixture(c.layout, fp);
        if (c.changeBytes) c.changeBytes(bytes);
        test::makeDefaultPlan(doc);
        doc.plan.planName = "Held before";
        doc.app.planChanged = true;
        const std::string before = dump(doc, engine.st);
        host.messages.clear();
        EXPECT_FALSE(open(bytes));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, std::string(kBadFormat) + "\n/plans/old.tdw");
        EXPECT_EQ(dump(doc, engine.st), before);
        EXPECT_TRUE(doc.app.planChanged);
        EXPECT_FALSE(doc.app.loadingPlan);
        EXPECT_EQ(doc.app.planPath, "Untitled");
    }
    // The limits themselves open.
    for (const auto& [l, events, accounts] : {std::tuple{Layout::V2, 20, 0}, std::tuple{Layout::Y2005, 20, 0},
                                              std::tuple{Layout::Y2006, 41, 93}, std::tuple{Layout::Y2008, 41, 94},
                                              std::tuple{Layout::Y2010, 41, 94}}) {
        SCOPED_TRACE(fixture::layoutName(l));
        test::makeDefaultPlan(doc);
        EXPECT_TRUE(open(fixture::writeFixture(l, fixture::distinctPlan(events, accounts))));
        EXPECT_EQ(doc.events.eventCount, events);
        // The account count is text, so the expected number is compared as a string.
        EXPECT_EQ(doc.accounts.acctCount, std::to_string(accounts));
    }
}

TEST_F(OlderLayoutsTest, ProtectedTwoAreaPlansAskForThePassword) {
    for (const Layout l : {Layout::Y2006, Layout::Y2007, Layout::Y2009, Layout::Y2010}) {
        SCOPED_TRACE(fixture::layoutName(l));
        fixture::FixturePlan fp = fixture::distinctPlan(1, 1);
        fp.password = "Old Secret";
        const auto bytes = fixture::writeFixture(l, fp);

        // The first answer differs from the stored password only in case, so the check is
        // case-sensitive. The second answer is the right one.
        prompter = ScriptedPasswordPrompter({"old secret", "Old Secret"});
        host = test::RecordingHost{};
        test::makeDefaultPlan(doc);
        ASSERT_TRUE(open(bytes));
        EXPECT_EQ(prompter.timesAsked(), 2);
        // The wrong answer costs one beep and one mismatch message before the second prompt
        // succeeds.
        EXPECT_EQ(host.beeps, 1);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text,
                  "The password you entered did not match the password recorded for this file.  Kestrelvane cannot "
                  "open this file.");
        EXPECT_EQ(doc.client.planPassword, "Old Secret");

        // Giving up: no message, nothing read, no migration.
        prompter = ScriptedPasswordPrompter();
        host = test::RecordingHost{};
        test::makeDefaultPlan(doc);
        doc.plan.planName = "Held before";
        EXPECT_FALSE(open(bytes));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(doc.plan.planName, "Held before");
        EXPECT_FALSE(doc.app.planChanged);
    }
}

// ------------------------------------------------------------------ damaged bytes

// Every prefix of every older fixture fails cleanly with the bad-format
// message and leaves the open plan as it was. Every length is tried where
// the reader reads words; the text records are tried every few bytes around
// their boundaries, and the unread stretch of a two-area text area sampled.
TEST_F(OlderLayoutsTest, TruncationSweepOverEveryOlderLayout) {
    // Counts every length tried across all layouts; the final check needs more than 10000.
    int tried = 0;
    for (const Layout l : kAllLayouts) {
        // Y2011 is not truncated here.
        if (l == Layout::Y2011) continue;
        SCOPED_TRACE(fixture::layoutName(l));
        const bool numericOnly = fixture::isNumericOnly(l);
        const auto good = fixture::writeFixture(l, fixture::distinctPlan(l == Layout::V1 ? 0 : 2, numericOnly ? 0 : 1));
        // Where the numeric area starts in two-area files; 25 text records of 200 bytes hold
        // everything the fixture wrote.
        const std::size_t numericStart = numericOnly ? 0 : (l == Layout::Y2006 ? 132000 : 140000);
        const std::size_t textUsed = numericOnly ? 0 : 25 * 200;
        test::makeDefaultPlan(doc);
        doc.plan.planName = "Held before";
        const std::string before = dump(doc, engine.st);
        // Every length from 0 up to one byte short of the whole file.
        for (std::size_t length = 0; length < good.size();) {
            host.messages.clear();
            doc.app.planPath = "/plans/old.tdw";
            ASSERT_FALSE(openPlanBytes(engine, services, std::span(good).first(length))) << length;
            ASSERT_EQ(host.messages.size(), 1u) << length;
            // Files under 8 bytes get the not-a-data-file message instead of the bad-format one.
            const std::string expected = length < 8 ? "/plans/old.tdw is not a Kestrelvane data file"
                                                    : std::string(kBadFormat) + "\n/plans/old.tdw";
            ASSERT_EQ(host.messages[0].text, expected) << length;
            ASSERT_EQ(doc.plan.planName, "Held before") << length;
            // The plan name is checked on every try, the whole dump only on every 64th.
            if (tried % 64 == 0) {
                ASSERT_EQ(dump(doc, engine.st), before) << length;
            }
            ++tried;
            // Numeric-only files advance one byte at a time, as do two-area files from 8 bytes
            // before the numeric area on. Inside the used text, lengths within 3 bytes of a
            // 200-byte boundary step by 1 and the rest by 7, so 203 goes to 210. Past the used
            // text the step is 397.
            std::size_t step = 1;
            if (!numericOnly && length + 8 < numericStart) {
                const bool nearBoundary = length % 200 < 3 || length % 200 > 197;
                step = length < textUsed ? (nearBoundary ? 1 : 7) : 397;
            }
            length += step;
        }
        // The untruncated file still opens, so each failure came from the cut.
        EXPECT_TRUE(open(good));
    }
    EXPECT_GT(tried, 10000);
}

// Random bytes changed in every older fixture: the open either succeeds (and
// the plan then saves and reads back in the current layout) or fails with one
// message and the open plan as it was; never a crash or a sanitizer report.
TEST_F(OlderLayoutsTest, ByteMutationsEndCleanly) {
    // A fixed seed makes every run change the same bytes.
    std::mt19937 rng(20111);
    int opened = 0;
    int refused = 0;
    for (const Layout l : kAllLayouts) {
        SCOPED_TRACE(fixture::layoutName(l));
        const bool numericOnly = fixture::isNumericOnly(l);
        const auto good = fixture::writeFixture(l, fixture::distinctPlan(l == Layout::V1 ? 0 : 2, numericOnly ? 0 : 1));
        // Numeric-only files get changes from byte 60 on; two-area files get them in the numeric
        // area.
        const std::size_t numericStart = numericOnly ? 60 : (l == Layout::Y2006 ? 132000 : 140000);
        const std::size_t textEnd = numericOnly ? numericStart : 25 * 200;
        for (int trial = 0; trial < 150; ++trial) {
            auto bytes = good;
            // One to three bytes change per trial.
            const int changes = 1 + static_cast<int>(rng() % 3);
            for (int k = 0; k < changes; ++k) {
                // One change in four goes to the text, anywhere from byte 30 up to textEnd. The
                // first 30 bytes are never changed.
                const bool inText = rng() % 4 == 0;
                const std::size_t at = inText ? 30 + rng() % (textEnd - 30)
                                              : numericStart + rng() % (bytes.size() - numericStart);
                bytes[at] = static_cast<unsigned char>(rng());
            }
            test::makeDefaultPlan(doc);
            doc.plan.planName = "Held before";
            const std::string before = dump(doc, engine.st);
            host.messages.clear();
            // An empty script declines any password prompt that a damaged byte triggers.
            prompter = ScriptedPasswordPrompter();
            if (open(bytes)) {
                ++opened;
                // A plan that opened must save and open again through the same services.
                const std::vector<unsigned char> image = buildPlanImage(engine, test::countingStartValues());
                PlanDocument again;
                test::makeDefaultPlan(again);
                Engine engine2(again);
                again.app.planPath = "/plans/again.tdw";
                ASSERT_TRUE(openPlanBytes(engine2, services, image)) << trial;
            } else {
                ++refused;
                // A damaged password field may ask for a password, which the
                // prompter gives up; otherwise one message.
                ASSERT_EQ(host.messages.size(), prompter.timesAsked() > 0 ? 0u : 1u) << trial;
                ASSERT_EQ(dump(doc, engine.st), before) << trial;
            }
            ASSERT_FALSE(doc.app.loadingPlan);
        }
    }
    // Over 11 layouts × 150 trials, both outcomes must each occur more than 100 times.
    EXPECT_GT(opened, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace kv
