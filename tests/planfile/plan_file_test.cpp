/*
 * These tests save and open plan files end to end. They cover the exact byte offsets of the fixed
 * layout, the round trip of a rich plan, backups and refused saves, header and version checks,
 * damaged and truncated input, password prompts, and the filler word that carries Assets at
 * Retirement Age. The fixture holds a source plan and engine for savePlan, and a separate target
 * plan and engine for openPlan and openPlanBytes, so what is read can be compared with what was
 * written. Host, prompter and settings reach the reader through PlanFileServices. Helpers locate
 * records by their own arithmetic and read or write little-endian floats and 200-byte text records
 * in raw byte vectors.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/engine.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/fixture_writer.h"
#include "planfile/open_plan.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_layout.h"
#include "planfile/plan_writer.h"
#include "planfile/scrambler.h"
#include "planfile_test_support.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Offsets of the current layout worked out here on their own, not taken from
// the code under test: text record k at (k - 1) x 200; numeric record j at
// 140,000 + 4j; plan record Sk after the 14 words of each event 0..n.
constexpr std::size_t textAt(int k) { return static_cast<std::size_t>(k - 1) * 200; }
// With n the highest event number, events 0..n take 14(n+1) words; plan record k follows them.
// Example: n = 0 and k = 17 give 140000 + 4 × (14 + 17) = 140124.
constexpr std::size_t sAt(int n, int k) { return 140000 + 4 * static_cast<std::size_t>(14 * (n + 1) + k); }
// eventWordAt(0, 0) is 140000, the same offset the tests read as the filler word.
constexpr std::size_t eventWordAt(int i, int word) { return 140000 + 4 * static_cast<std::size_t>(14 * i + word); }

// Builds the 32-bit pattern from the highest byte down, so the file's bytes are read least
// significant first whatever the host's byte order; at() throws if the buffer is too short.
float floatAt(const std::vector<unsigned char>& b, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | b.at(offset + i);
    return std::bit_cast<float>(bits);
}

// Writes the float's bits lowest byte first, the mirror of floatAt.
void putFloat(std::vector<unsigned char>& b, std::size_t offset, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) b.at(offset + i) = static_cast<unsigned char>(bits >> (8 * i));
}

// Returns all 200 bytes, padding and zero bytes included, so tests can compare whole records.
std::string textRecord(const std::vector<unsigned char>& b, int k) {
    return std::string(reinterpret_cast<const char*>(b.data() + textAt(k)), 200);
}

// Shorter text is padded with spaces and longer text is cut to the record's 200 bytes before it is
// copied in.
void putText(std::vector<unsigned char>& b, int k, const std::string& text) {
    std::string padded = text;
    padded.resize(200, ' ');
    std::memcpy(b.data() + textAt(k), padded.data(), 200);
}

class PlanFileTest : public ::testing::Test {
protected:
    // services is built from host, prompter and settings; tests later assign a new script to
    // prompter and expect openPlan to use it.
    PlanFileTest() : engine(doc), targetEngine(target), services{host, prompter, settings} {
        test::makeDefaultPlan(doc);
    }

    // Saving goes to doc.app.planPath, so the path is set before savePlan runs.
    bool save(const std::string& path) {
        doc.app.planPath = path;
        return savePlan(engine, host, test::countingStartValues());
    }

    // Opens into a second plan, reset to the defaults of another person first.
    bool open(const std::string& path) {
        // The target is reset, and given a 1945 birth date, so that a value the reader fails to
        // set shows up as different from doc.
        test::makeDefaultPlan(target);
        target.plan.birthDate = makeDate(1945, 1, 1);
        target.app.planPath = path;
        return openPlan(targetEngine, services);
    }

    // The path only names the plan in messages. The target is not reset here, so callers reset it
    // themselves when they need to.
    bool openBytes(const std::vector<unsigned char>& bytes) {
        target.app.planPath = "/plans/mem.tdw";
        return openPlanBytes(targetEngine, services, bytes);
    }

    // Returns the empty string when nothing has been reported.
    std::string lastMessage() const { return host.messages.empty() ? "" : host.messages.back().text; }

    PlanDocument doc;
    Engine engine;
    PlanDocument target;
    Engine targetEngine;
    test::RecordingHost host;
    ScriptedPasswordPrompter prompter;
    InMemorySettingsStore settings;
    PlanFileServices services;
    test::TempFolder folder;
};

// ---------------------------------------------------------------- layout

TEST_F(PlanFileTest, PlanWithOnlyEventZeroAndNoAccounts) {
    // The default plan has one event, event 0, and no accounts.
    const std::string path = folder.file("plan1.tdw");
    ASSERT_TRUE(save(path));
    const auto b = test::readBytes(path);
    // 140924 = sAt(0, 216) + 4 = 140000 + 4 × (14 + 216) + 4: the file ends with the last plan
    // record.
    ASSERT_EQ(b.size(), 140924u);
    // Record 1 is the header. Its first 8 bytes are the tag checked on opening, and the release
    // year sits at bytes 25 to 28.
    EXPECT_EQ(textRecord(b, 1), "Kestrelvane Desk Release 2011" + std::string(171, ' '));
    EXPECT_EQ(textRecord(b, 2), std::string(200, ' '));  // no password
    EXPECT_EQ(trimSpaces(textRecord(b, 3)), "Anonymous");
    EXPECT_EQ(trimSpaces(textRecord(b, 17)), "0");
    // The event count is written with a leading space, as " 0".
    EXPECT_EQ(textRecord(b, 17).substr(0, 2), " 0");
    EXPECT_EQ(trimSpaces(textRecord(b, 18)), "Social Security");
    EXPECT_EQ(trimSpaces(textRecord(b, 20)), "0");
    // Records 21..700 were never written: zero bytes, as in a new file.
    for (std::size_t i = textAt(21); i < 140000; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(floatAt(b, 140000), 0.0f);  // the filler
    EXPECT_EQ(floatAt(b, eventWordAt(0, 1)), 12000.0f);
    // Dates are stored as month × 1000000 + day × 10000 + year, so 6012022 is June 1, 2022.
    EXPECT_EQ(floatAt(b, eventWordAt(0, 5)), 6012022.0f);
    EXPECT_EQ(floatAt(b, eventWordAt(0, 7)), 1.0f);   // inflation-adjusted
    EXPECT_EQ(floatAt(b, eventWordAt(0, 10)), 1.0f);  // until death
    EXPECT_EQ(floatAt(b, sAt(0, 17)), 25.0f);
    EXPECT_EQ(floatAt(b, sAt(0, 18)), 5.0f);
    EXPECT_EQ(floatAt(b, sAt(0, 19)), 1.0f);   // Joint
    EXPECT_EQ(floatAt(b, sAt(0, 23)), 3.1f);
    // Flags that are on are stored as -1.0.
    EXPECT_EQ(floatAt(b, sAt(0, 35)), -1.0f);  // allowSepp on
    EXPECT_EQ(floatAt(b, sAt(0, 152)), 6011960.0f);
    // roiSource is not a float: it fills the first two bytes of its word as a little-endian 16-bit
    // integer.
    EXPECT_EQ(b[sAt(0, 213)], 1);               // roiSource as a 16-bit integer
    EXPECT_EQ(b[sAt(0, 213) + 1], 0);
    EXPECT_EQ(floatAt(b, sAt(0, 214)), 11.35f);
    EXPECT_EQ(sAt(0, 216) + 4, b.size());
}

TEST_F(PlanFileTest, EveryRecordOfTheRichPlanSitsAtItsOffset) {
    // makeRichPlan fills events 0..41 and 99 accounts, and sets a password and other scrambled
    // client fields.
    test::makeRichPlan(doc, engine.st);
    const std::string path = folder.file("rich.tdw");
    ASSERT_TRUE(save(path));
    const auto b = test::readBytes(path);
    const int n = 41;
    // 42 events of 56 bytes each: 140868 + 2352 = 143220. The fixed part of 140868 is 140000 plus
    // 217 plan words.
    ASSERT_EQ(b.size(), 140868u + 56u * 42u);
    // Records 2 and 13 and some account records are scrambled; unscrambleField turns them back
    // into text.
    EXPECT_EQ(unscrambleField(textRecord(b, 2)), "Sésame 42");
    // Names are written in code page 1252, one byte per character, so é and ü do not take two
    // bytes.
    EXPECT_EQ(textRecord(b, 4).substr(0, 12), utf8ToCp1252("José Müller "));
    EXPECT_EQ(unscrambleField(textRecord(b, 13)), "CH-0042-77");
    EXPECT_EQ(trimSpaces(textRecord(b, 16)), "Spouse 401(k) at work");
    EXPECT_EQ(trimSpaces(textRecord(b, 17)), "41");
    // The name of event k is in text record 18 + 2k.
    EXPECT_EQ(trimSpaces(textRecord(b, 18 + 2 * 5)), utf8ToCp1252("Event 5 é"));
    EXPECT_EQ(trimSpaces(textRecord(b, 20 + 2 * n)), "99");
    // The account count is in record 20 + 2n. The accounts follow in six records each, so account
    // 99 starts 6 × 98 records after record 21 + 2n.
    const int lastAccount = 21 + 2 * n + 6 * 98;
    EXPECT_EQ(unscrambleField(textRecord(b, lastAccount)), "Account 99 Ünïcode");
    EXPECT_EQ(trimSpaces(textRecord(b, lastAccount + 2)), "Other");
    EXPECT_EQ(unscrambleField(textRecord(b, lastAccount + 5)), "993");
    EXPECT_EQ(floatAt(b, eventWordAt(41, 2)), doc.events.evTaxDef[41]);
    // 12311899 and 1011900 are December 31, 1899, and January 1, 1900.
    EXPECT_EQ(floatAt(b, eventWordAt(3, 5)), 12311899.0f);  // the Retirement Age date
    EXPECT_EQ(floatAt(b, eventWordAt(7, 6)), 1011900.0f);   // the Distribution Start Age date
    EXPECT_EQ(floatAt(b, eventWordAt(1, 12)), 1.0f);        // event 1 disabled
    EXPECT_EQ(floatAt(b, sAt(n, 1)), 0.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 2)), 123456.789f);
    EXPECT_EQ(floatAt(b, sAt(n, 4)), engine.st.taxableBal);
    EXPECT_EQ(floatAt(b, sAt(n, 19)), 2.0f);  // Head of household
    EXPECT_EQ(floatAt(b, sAt(n, 25)), 0.0f);  // Preserve
    EXPECT_EQ(floatAt(b, sAt(n, 26)), 1.0f);  // solved
    EXPECT_EQ(floatAt(b, sAt(n, 28)), 0.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 29)), 0.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 30)), 1.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 32)), -1.0f);  // seppAmortize
    EXPECT_EQ(floatAt(b, sAt(n, 48)), 0.045f);
    EXPECT_EQ(floatAt(b, sAt(n, 54)), -1.0f);  // seppToMinDist
    EXPECT_EQ(floatAt(b, sAt(n, 58)), -1.0f);  // deferTaxes
    EXPECT_EQ(floatAt(b, sAt(n, 59)), dateToNumber(doc.alg.depStart[0]));
    // A dependent label is packed into one float, which holds only part of it. Any non-empty
    // prefix of "Ebc" passes.
    const std::string label = decodeDependentLabel(floatAt(b, sAt(n, 151)));
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(std::string("Ebc").compare(0, label.size(), label), 0);
    EXPECT_EQ(floatAt(b, sAt(n, 152)), 7191958.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 153)), doc.intvw.intvwPension);
    EXPECT_EQ(floatAt(b, sAt(n, 154)), doc.intvw.intvwContrib401k);
    EXPECT_EQ(floatAt(b, sAt(n, 165)), doc.intvw.intvw401kStocks);
    EXPECT_EQ(floatAt(b, sAt(n, 174)), doc.intvw.intvwCashCDs);
    EXPECT_EQ(floatAt(b, sAt(n, 189)), doc.intvw.intvwFoodMo);
    EXPECT_EQ(floatAt(b, sAt(n, 200)), doc.intvw.intvwOtherYr);
    EXPECT_EQ(floatAt(b, sAt(n, 201)), doc.intvw.intvwOtherIncome);
    EXPECT_EQ(floatAt(b, sAt(n, 202)), doc.intvw.intvwRothBasis);
    EXPECT_EQ(floatAt(b, sAt(n, 203)), 1.0f);
    EXPECT_EQ(floatAt(b, sAt(n, 210)), doc.intvw.intvwOtherTF);
    EXPECT_EQ(floatAt(b, sAt(n, 211)), doc.intvw.intvwDebts);
    EXPECT_EQ(floatAt(b, sAt(n, 212)), doc.intvw.intvwContribDebt);
    EXPECT_EQ(b[sAt(n, 213)], 0);
    EXPECT_EQ(floatAt(b, sAt(n, 216)), doc.mix.cashROI);
}

TEST_F(PlanFileTest, LongTextsAreCutAndScrambledFieldsKeepTheirFirst65Characters) {
    // planName is 250 characters, more than a text record holds.
    doc.plan.planName = std::string(250, 'n');
    doc.client.clientOther = std::string(100, 'o');
    doc.events.evName[0] = std::string(35, 'e');
    const std::string path = folder.file("long.tdw");
    ASSERT_TRUE(save(path));
    const auto b = test::readBytes(path);
    EXPECT_EQ(textRecord(b, 3), std::string(200, 'n'));
    // A 35-character event name is written whole in its record.
    EXPECT_EQ(textRecord(b, 18), std::string(35, 'e') + std::string(165, ' '));
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.plan.planName, std::string(200, 'n'));
    EXPECT_EQ(target.client.clientOther, std::string(65, 'o'));
    // The event name comes back cut to 30 characters and clientOther to 65, although the file
    // holds more.
    EXPECT_EQ(target.events.evName[0], std::string(30, 'e'));
}

// ---------------------------------------------------------------- round trip

TEST_F(PlanFileTest, RichPlanComesBackWithOnlyTheLayoutsDifferences) {
    // The rich plan carries a password, so opening it prompts once.
    test::makeRichPlan(doc, engine.st);
    const std::string path = folder.file("rich.tdw");
    ASSERT_TRUE(save(path));
    prompter = ScriptedPasswordPrompter({"Sésame 42"});
    // planChanged is set beforehand so the test can show that opening clears it.
    target.app.planChanged = true;
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(host.messages.empty()) << lastMessage();
    EXPECT_EQ(prompter.timesAsked(), 1);

    const Plan& a = doc.plan;
    const Plan& b = target.plan;
    // These fields pass through a float in the file, so a double comes back as its float-rounded
    // value: 123456.789 becomes 123456.7890625.
    const auto narrowed = [](double x) { return static_cast<double>(static_cast<float>(x)); };
    EXPECT_EQ(b.birthDate, a.birthDate);
    EXPECT_EQ(b.planDate, a.planDate);
    EXPECT_EQ(b.curAge, a.curAge);
    EXPECT_EQ(b.goalIncome, 123456.7890625);
    EXPECT_EQ(b.distStartAssets, a.distStartAssets);
    for (auto f : {&Plan::yearsToRet, &Plan::postROI, &Plan::preROI, &Plan::taxDefContrib, &Plan::taxableContrib,
                   &Plan::taxFreeContrib, &Plan::distYears, &Plan::otherIncome, &Plan::distStartAge,
                   &Plan::endAssets}) {
        EXPECT_EQ(b.*f, narrowed(a.*f));
    }
    // These fields are floats already and come back unchanged.
    for (auto f : {&Plan::taxDefAssets, &Plan::taxableAssets, &Plan::taxFreeAssets, &Plan::fedTaxRate,
                   &Plan::stateTaxRate, &Plan::inflation, &Plan::baseInflation}) {
        EXPECT_EQ(b.*f, a.*f);
    }
    EXPECT_EQ(b.taxesFromSavings, 1);
    EXPECT_EQ(b.distAtRet, 0);
    EXPECT_EQ(b.planName, a.planName);
    // These values are not read directly: rothContrib comes from intvwRothBasis, ssIncome from
    // event 0's amounts, and ssAge from event 0's start date and the current age.
    EXPECT_EQ(b.rothContrib, target.intvw.intvwRothBasis);
    EXPECT_EQ(b.ssIncome, doc.events.evGeneric[0] + doc.events.evTaxable[0]);
    EXPECT_EQ(b.ssAge, static_cast<float>((doc.events.evStart[0] - a.planDate) / 365.25 + a.curAge));

    EXPECT_EQ(target.controls.filingStatus, 3);
    EXPECT_EQ(target.controls.preToggle, 1);
    EXPECT_EQ(target.controls.postToggle, 0);
    EXPECT_FALSE(target.controls.consume);
    EXPECT_FALSE(target.controls.futureDollarsShown);
    // The death-age text is formatted from distStartAge + distYears.
    EXPECT_EQ(target.controls.deathText, formatRate(a.distStartAge + a.distYears));
    // savedPlanComplete holds the solved word written at sAt(n, 26).
    EXPECT_EQ(target.app.savedPlanComplete, 1.0f);
    EXPECT_FALSE(target.app.planChanged);
    EXPECT_FALSE(target.app.loadingPlan);
    EXPECT_EQ(target.app.planPath, path);
    EXPECT_EQ(targetEngine.st.taxableBal, engine.st.taxableBal);
    EXPECT_EQ(targetEngine.st.taxDefBal, engine.st.taxDefBal);
    EXPECT_EQ(targetEngine.st.taxFreeBal, engine.st.taxFreeBal);

    const AlgorithmSettings& x = doc.alg;
    const AlgorithmSettings& y = target.alg;
    for (auto f : {&AlgorithmSettings::seppRate, &AlgorithmSettings::seppAnnuityFactor,
                   &AlgorithmSettings::tdWithdrawMin, &AlgorithmSettings::borrowLevel,
                   &AlgorithmSettings::borrowRate, &AlgorithmSettings::seppShare, &AlgorithmSettings::seppMinAge,
                   &AlgorithmSettings::rrpMinIncome, &AlgorithmSettings::rrpRate, &AlgorithmSettings::probMix,
                   &AlgorithmSettings::fedTaxAdjust, &AlgorithmSettings::yearStartMonth,
                   &AlgorithmSettings::yearStartDay, &AlgorithmSettings::seppConvertAge,
                   &AlgorithmSettings::early401kAmt}) {
        EXPECT_EQ(y.*f, x.*f);
    }
    for (auto f : {&AlgorithmSettings::seppAmortize, &AlgorithmSettings::seppAnnuity, &AlgorithmSettings::allowSepp,
                   &AlgorithmSettings::accelSepp, &AlgorithmSettings::seppWaitAge, &AlgorithmSettings::allowEarlyTD,
                   &AlgorithmSettings::rothConvert, &AlgorithmSettings::forceBorrow, &AlgorithmSettings::rrpOn,
                   &AlgorithmSettings::calendarYears, &AlgorithmSettings::seppToMinDist,
                   &AlgorithmSettings::early401kOn, &AlgorithmSettings::deferTaxes}) {
        EXPECT_EQ(y.*f, x.*f);
    }
    EXPECT_EQ(y.seppAccounts, x.seppAccounts);
    EXPECT_EQ(y.early401kAcct, x.early401kAcct);
    // A label compares as a prefix of the saved one; a one-character label must come back whole.
    for (int i = 0; i < kDependentSlots; ++i) {
        EXPECT_EQ(y.depStart[i], x.depStart[i]) << i;
        EXPECT_EQ(y.depEnd[i], x.depEnd[i]) << i;
        // A label comes back as far as its float holds it: always its first character.
        ASSERT_FALSE(y.depLabel[i].empty()) << i;
        EXPECT_EQ(x.depLabel[i].compare(0, y.depLabel[i].size(), y.depLabel[i]), 0) << i;
        if (x.depLabel[i].size() == 1) {
            EXPECT_EQ(y.depLabel[i], x.depLabel[i]);
        }
    }

    const FinancialEvents& e = doc.events;
    const FinancialEvents& f = target.events;
    // eventCount counts from event 0, so 41 means 42 events and the loop runs to 41 inclusive.
    ASSERT_EQ(f.eventCount, 41);
    for (int i = 0; i <= 41; ++i) {
        EXPECT_EQ(f.evName[i], e.evName[i]) << i;
        EXPECT_EQ(f.evNote[i], e.evNote[i]) << i;
        EXPECT_EQ(f.evGeneric[i], e.evGeneric[i]) << i;
        EXPECT_EQ(f.evTaxDef[i], e.evTaxDef[i]) << i;
        EXPECT_EQ(f.evTaxable[i], e.evTaxable[i]) << i;
        EXPECT_EQ(f.evTaxFree[i], e.evTaxFree[i]) << i;
        EXPECT_EQ(f.evStart[i], e.evStart[i]) << i;
        EXPECT_EQ(f.evEnd[i], e.evEnd[i]) << i;
        EXPECT_EQ(f.evInflAdj[i], e.evInflAdj[i]) << i;
        EXPECT_EQ(f.evTaxed[i], e.evTaxed[i]) << i;
        EXPECT_EQ(f.evPenalty[i], e.evPenalty[i]) << i;
        EXPECT_EQ(f.evToDeath[i], e.evToDeath[i]) << i;
        EXPECT_EQ(f.evFutureDollars[i], e.evFutureDollars[i]) << i;
        EXPECT_EQ(f.evOff[i], e.evOff[i]) << i;
        EXPECT_EQ(f.evInflType[i], e.evInflType[i]) << i;
        EXPECT_EQ(f.evInflRate[i], e.evInflRate[i]) << i;
    }

    const InterviewDetail& p = doc.intvw;
    const InterviewDetail& q = target.intvw;
    for (auto m : {&InterviewDetail::intvwPension, &InterviewDetail::intvwContrib401k,
                   &InterviewDetail::intvwCashCDs, &InterviewDetail::intvwFoodMo, &InterviewDetail::intvwOtherYr,
                   &InterviewDetail::intvwOtherIncome, &InterviewDetail::intvwRothBasis,
                   &InterviewDetail::intvwOtherTF, &InterviewDetail::intvwContribDebt,
                   &InterviewDetail::intvw401kStocks, &InterviewDetail::intvwDebts,
                   &InterviewDetail::assetEntryMethod, &InterviewDetail::intvwIRACash}) {
        EXPECT_EQ(q.*m, p.*m);
    }
    EXPECT_EQ(target.accounts.acctCount, "99");
    for (int i = 1; i <= 99; ++i) {
        EXPECT_EQ(target.accounts.acctName[i], doc.accounts.acctName[i]) << i;
        EXPECT_EQ(target.accounts.acctValue[i], doc.accounts.acctValue[i]) << i;
        EXPECT_EQ(target.accounts.acctOwner[i], doc.accounts.acctOwner[i]) << i;
        EXPECT_EQ(target.accounts.acctTaxType[i], doc.accounts.acctTaxType[i]) << i;
        EXPECT_EQ(target.accounts.acctAlloc[i], doc.accounts.acctAlloc[i]) << i;
        EXPECT_EQ(target.accounts.acctContrib[i], doc.accounts.acctContrib[i]) << i;
    }
    // Slot 100 stays empty because the count is 99.
    EXPECT_EQ(target.accounts.acctName[100], "");

    const ClientDetails& c = doc.client;
    const ClientDetails& d = target.client;
    for (auto m : {&ClientDetails::planPassword, &ClientDetails::clientName, &ClientDetails::clientAddr1,
                   &ClientDetails::clientAddr2, &ClientDetails::clientCity, &ClientDetails::clientPhone2,
                   &ClientDetails::clientPhone, &ClientDetails::clientOther, &ClientDetails::clientCompany,
                   &ClientDetails::clientCountry, &ClientDetails::clientAcctNo, &ClientDetails::clientEmail}) {
        EXPECT_EQ(d.*m, c.*m);
    }
    EXPECT_EQ(target.mix.roiSource, 0);
    EXPECT_EQ(target.mix.stockROI, doc.mix.stockROI);
    EXPECT_EQ(target.mix.bondROI, doc.mix.bondROI);
    EXPECT_EQ(target.mix.cashROI, doc.mix.cashROI);

    // Saved again, the plan as read writes the same numbers and texts.
    const std::string again = folder.file("again.tdw");
    target.app.planPath = again;
    // The solved word is written from planComplete. Setting it matches the 1.0 saved at first, so
    // the second file can match byte for byte.
    target.app.planComplete = true;
    ASSERT_TRUE(savePlan(targetEngine, host, test::countingStartValues()));
    EXPECT_EQ(test::readBytes(again), test::readBytes(path));
}

TEST_F(PlanFileTest, FutureDollarsStoreTheRateOfTheInflationBox) {
    // With future dollars shown, the plan's inflation is 0, while the rate itself is in
    // baseInflation and in the box's text.
    doc.controls.futureDollarsShown = true;
    doc.plan.futureDollars = true;
    doc.plan.baseInflation = 3.1f;
    doc.plan.inflation = 0;
    doc.controls.inflationText = "3.10";
    const std::string path = folder.file("future.tdw");
    ASSERT_TRUE(save(path));
    // The file keeps baseInflation, 3.1, not the plan's 0; sAt(0, 1) records future dollars as
    // 1.0.
    EXPECT_EQ(floatAt(test::readBytes(path), sAt(0, 23)), 3.1f);
    EXPECT_EQ(floatAt(test::readBytes(path), sAt(0, 1)), 1.0f);
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(target.controls.futureDollarsShown);
    EXPECT_TRUE(target.plan.futureDollars);
    EXPECT_EQ(target.plan.inflation, 0.0f);
    EXPECT_EQ(target.plan.baseInflation, 3.1f);
    EXPECT_EQ(target.controls.inflationText, "3.10");

    // The box shows a rate of three decimals to two: the file keeps the rate
    // itself, which the plan opened again holds as it was.
    doc.plan.baseInflation = 2.875f;
    doc.controls.inflationText = "2.88";
    ASSERT_TRUE(save(path));
    EXPECT_EQ(floatAt(test::readBytes(path), sAt(0, 23)), 2.875f);
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.plan.baseInflation, 2.875f);
    EXPECT_EQ(target.controls.inflationText, "2.88");

    // Box text that is not a number makes the save fail with the "Error 13" message.
    doc.controls.inflationText = "lots";
    EXPECT_FALSE(save(path));
    EXPECT_EQ(lastMessage(), "Unable to complete disk I/O - Error 13\n" + path);
}

TEST_F(PlanFileTest, FilingStatusGoesByTheExactBits) {
    const std::string path = folder.file("status.tdw");
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    const struct {
        float stored;
        int status;
    } cases[] = {{1.0f, 2}, {2.0f, 3}, {0.0f, 1}, {1.5f, 1}, {-0.0f, 1}, {3.0f, 1}, {1.0000001f, 1}};
    for (const auto& c : cases) {
        auto b = good;
        putFloat(b, sAt(0, 19), c.stored);
        ASSERT_TRUE(openBytes(b)) << c.stored;
        EXPECT_EQ(target.controls.filingStatus, c.status) << c.stored;
    }
}

TEST_F(PlanFileTest, ReaderRulesForSingleRecords) {
    const std::string path = folder.file("rules.tdw");
    ASSERT_TRUE(save(path));
    auto b = test::readBytes(path);
    // An annuity factor of 0 is read as 5, as the check at the end expects.
    putFloat(b, sAt(0, 33), 0.0f);  // seppAnnuityFactor
    putFloat(b, sAt(0, 54), 0.5f);  // seppToMinDist: any non-zero is on
    // The three check values round half to even: 1.5 gives 2, 0.5 gives 0, and 2.0 stays 2, for
    // preToggle, postToggle and distAtRet.
    putFloat(b, sAt(0, 27), 1.5f);  // check values round to even
    putFloat(b, sAt(0, 28), 0.5f);
    putFloat(b, sAt(0, 29), 2.0f);
    // " 0.4" as the event count reads as 0 events.
    putText(b, 17, "   0.4");
    ASSERT_TRUE(openBytes(b)) << lastMessage();
    EXPECT_EQ(target.alg.seppAnnuityFactor, 5.0f);
    EXPECT_TRUE(target.alg.seppToMinDist);
    EXPECT_EQ(target.controls.preToggle, 2);
    EXPECT_EQ(target.controls.postToggle, 0);
    EXPECT_EQ(target.plan.distAtRet, 2);
    EXPECT_EQ(target.events.eventCount, 0);
    // Derived: the plan date is the birth date plus the age, plus a tenth of a day.
    EXPECT_EQ(target.plan.planDate,
              std::floor(makeDate(1960, 6, 1) + static_cast<double>(doc.plan.curAge) * 365.25 + 0.1));
}

// ---------------------------------------------------------------- saving

TEST_F(PlanFileTest, BackupHoldsTheFileAsItWasBeforeEachSave) {
    // The upper-case .TDW extension gives a backup named with a lower-case .bak.tdw.
    const std::string path = folder.file("Plan1.TDW");
    const std::string backup = folder.file("Plan1.bak.tdw");
    ASSERT_TRUE(save(path));
    EXPECT_FALSE(fs::exists(backup));  // nothing to back up, and nothing said
    EXPECT_TRUE(host.messages.empty());
    const auto first = test::readBytes(path);
    doc.plan.planName = "Second";
    ASSERT_TRUE(save(path));
    // Each save first copies the file as it was into the backup, so the backup always trails the
    // plan by one save.
    EXPECT_EQ(test::readBytes(backup), first);
    const auto second = test::readBytes(path);
    doc.plan.planName = "Third";
    ASSERT_TRUE(save(path));
    EXPECT_EQ(test::readBytes(backup), second);
    EXPECT_EQ(trimSpaces(textRecord(test::readBytes(path), 3)), "Third");
    // No temporary files are left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
    // The folder holds only the plan and its backup.
    EXPECT_EQ(files, 2);
}

TEST_F(PlanFileTest, BackupNames) {
    // Any case of a trailing ".tdw" is replaced by ".bak.tdw"; any other name, even the bare
    // "tdw", gets ".bak.tdw" appended.
    EXPECT_EQ(backupPathFor("/p/plan1.tdw"), "/p/plan1.bak.tdw");
    EXPECT_EQ(backupPathFor("/p/plan1.TdW"), "/p/plan1.bak.tdw");
    EXPECT_EQ(backupPathFor("/p/plan1.dat"), "/p/plan1.dat.bak.tdw");
    EXPECT_EQ(backupPathFor("tdw"), "tdw.bak.tdw");
    EXPECT_EQ(backupPathFor(".tdw"), ".bak.tdw");
}

TEST_F(PlanFileTest, SavingFewerEventsLeavesNoStaleBytes) {
    const std::string path = folder.file("shrink.tdw");
    // Ten events are appended after event 0, so the saved file holds 11 events.
    for (int i = 1; i <= 10; ++i) {
        EventFields f;
        f.name = "E" + std::to_string(i);
        f.start = makeDate(2020, 1, 1);
        f.end = makeDate(2030, 1, 1);
        ASSERT_TRUE(doc.events.appendEvent(f));
    }
    ASSERT_TRUE(save(path));
    EXPECT_EQ(test::readBytes(path).size(), 140868u + 56u * 11u);
    doc.events.eventCount = 3;
    ASSERT_TRUE(save(path));
    const auto b = test::readBytes(path);
    // With eventCount 3, events 0..3 are written and the file shrinks to four events.
    EXPECT_EQ(b.size(), 140868u + 56u * 4u);
    // With n = 3 and no accounts, text ends at record 20 + 2 × 3 = 26, so everything from record
    // 27 on must be zero, not left from the longer save.
    for (std::size_t i = textAt(27); i < 140000; ++i) ASSERT_EQ(b[i], 0) << i;
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.events.eventCount, 3);
}

TEST_F(PlanFileTest, SaveIntoAReadOnlyFolderLeavesTheFileAsItWas) {
    const std::string path = folder.file("keep.tdw");
    ASSERT_TRUE(save(path));
    const auto before = test::readBytes(path);
    doc.plan.planName = "Changed";
    doc.app.planChanged = true;
    // The folder is made read-only but the file is left writable. The permissions are restored
    // right after the save so the file can be read and the folder removed.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save(path));
    fs::permissions(folder.path(), fs::perms::owner_all);
    // A failed save reports the system's error text and the path with an exclamation icon. It also
    // clears busy, keeps planChanged and leaves the file's bytes as they were.
    EXPECT_EQ(lastMessage(), "Permission denied\n" + path);
    EXPECT_EQ(host.messages.back().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(test::readBytes(path), before);
}

TEST_F(PlanFileTest, SaveOverAReadOnlyFileIsRefused) {
    const std::string path = folder.file("locked.tdw");
    ASSERT_TRUE(save(path));
    const auto before = test::readBytes(path);
    // The file is read-only while the folder stays writable.
    fs::permissions(path, fs::perms::owner_read);
    doc.plan.planName = "Changed";
    EXPECT_FALSE(save(path));
    EXPECT_EQ(lastMessage(), "Permission denied\n" + path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::readBytes(path), before);
}

// A refused save leaves both the plan and its backup as they were: the backup
// of the save before is not replaced by a copy of the file that stays.
TEST_F(PlanFileTest, ARefusedSaveKeepsTheBackupOfTheSaveBefore) {
    const std::string path = folder.file("kept.tdw");
    const std::string backup = folder.file("kept.bak.tdw");
    doc.plan.planName = "First";
    ASSERT_TRUE(save(path));
    doc.plan.planName = "Second";
    ASSERT_TRUE(save(path));
    const auto plan = test::readBytes(path);
    const auto older = test::readBytes(backup);
    // Two saves make the backup differ from the plan, so a backup replaced by a copy of the plan
    // would be noticed.
    ASSERT_NE(plan, older);

    struct Case {
        const char* what;
        fs::path locked;
        fs::perms perms;
    };
    const Case cases[] = {
        {"read-only plan", path, fs::perms::owner_read},
        {"read-only folder", folder.path(), fs::perms::owner_read | fs::perms::owner_exec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.plan.planName = "Third";
        fs::permissions(c.locked, c.perms);
        EXPECT_FALSE(save(path));
        // Full permissions come back before the comparisons, so the next case starts unlocked.
        fs::permissions(c.locked, fs::perms::owner_all);
        EXPECT_EQ(test::readBytes(path), plan);
        EXPECT_EQ(test::readBytes(backup), older);
    }
}

// The plan shows event 0 rebuilt from the Social Security age, which a file
// does not hold: the reader derives it from the event's whole-day start. The
// event rebuilt from that age must start on the same day, or every save and
// reopen moves the start back by a day.
TEST_F(PlanFileTest, TheSocialSecurityStartKeepsItsDayThroughSavesAndReopens) {
    // Sixteen birth days and two ages cover different fractions of a day in the age arithmetic.
    for (int day = 0; day < 16; ++day) {
        for (const float ssAge : {62.0f, 66.75f}) {
            SCOPED_TRACE("birth day " + std::to_string(day) + ", age " + std::to_string(ssAge));
            test::makeDefaultPlan(doc);
            doc.plan.birthDate = makeDate(1958, 1, 1) + day;
            // curAge is derived from the dates, as a plan shown on screen would hold it.
            doc.plan.curAge = static_cast<float>((doc.plan.planDate - doc.plan.birthDate) / 365.25);
            doc.plan.ssAge = ssAge;
            updateSSEvent(doc);
            const std::string first = folder.file("first.tdw");
            ASSERT_TRUE(save(first));
            ASSERT_TRUE(open(first));
            const float reopenedAge = target.plan.ssAge;
            updateSSEvent(target);  // as showing the plan does

            const std::string second = folder.file("second.tdw");
            target.app.planPath = second;
            ASSERT_TRUE(savePlan(targetEngine, host, test::countingStartValues()));
            // The start of event 0 rebuilt after reopening must be the same day as the first
            // file's.
            EXPECT_EQ(floatAt(test::readBytes(second), eventWordAt(0, 5)),
                      floatAt(test::readBytes(first), eventWordAt(0, 5)));
            ASSERT_TRUE(open(second));
            EXPECT_EQ(target.plan.ssAge, reopenedAge);
            // The age read back stays the same on each reopen and within a day of the age asked
            // for.
            EXPECT_NEAR(target.plan.ssAge, ssAge, 1.0 / 365.25);
        }
    }
}

TEST_F(PlanFileTest, SaveIntoAMissingFolderOrOntoAFolder) {
    const std::string missing = folder.file("no/such/folder/plan.tdw");
    // A folder that does not exist and a folder given in place of a file both report "File or path
    // not found".
    EXPECT_FALSE(save(missing));
    EXPECT_EQ(lastMessage(), "File or path not found\n" + missing);
    const std::string dir = folder.file("adir");
    fs::create_directory(dir);
    EXPECT_FALSE(save(dir));
    EXPECT_EQ(lastMessage(), "File or path not found\n" + dir);
}

TEST_F(PlanFileTest, TooManyEventsAndAccountsForTheTextAreaAreRefused) {
    const std::string path = folder.file("full.tdw");
    ASSERT_TRUE(save(path));
    const auto before = test::readBytes(path);
    test::makeRichPlan(doc, engine.st);
    // With 100 accounts the text area overflows. The records needed run to 20 + 2 × 41 + 6 × 100 =
    // 702, beyond record 700.
    doc.accounts.acctCount = "100";
    doc.accounts.acctName[100] = "One too many";
    EXPECT_FALSE(save(path));
    EXPECT_EQ(lastMessage(),
              "This plan cannot be saved: its 41 Financial Events and 100 accounts need more room than a plan "
              "file has. Remove one event or one account, then save again.\n" +
                  path);
    // The refused save leaves the earlier file untouched.
    EXPECT_EQ(test::readBytes(path), before);
    doc.events.eventCount = 40;  // 40 events and 100 accounts fill record 700 exactly
    // With 40 events, 20 + 80 + 600 = 700, so the save fits exactly.
    EXPECT_TRUE(save(path));
    prompter = ScriptedPasswordPrompter({"Sésame 42"});
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.accounts.acctName[100], "One too many");
}

TEST_F(PlanFileTest, APlanTheReaderWouldRefuseIsNeverSavedOverAGoodFile) {
    const std::string path = folder.file("guard.tdw");
    ASSERT_TRUE(save(path));
    const auto before = test::readBytes(path);
    const struct {
        const char* what;
        // Each case spoils one copy of the plan. A separate Engine saves it through the
        // two-argument savePlan.
        void (*spoil)(PlanDocument&);
    } cases[] = {
        {"goal income not a number", [](PlanDocument& d) { d.plan.goalIncome = std::nan(""); }},
        {"assets infinite", [](PlanDocument& d) { d.plan.taxableAssets = std::numeric_limits<float>::infinity(); }},
        {"double beyond a float", [](PlanDocument& d) { d.plan.endAssets = 1e300; }},
        {"event amount not a number", [](PlanDocument& d) { d.events.evTaxFree[0] = std::nanf(""); }},
        {"birth date out of range", [](PlanDocument& d) { d.plan.birthDate = makeDate(50, 1, 1); }},
        {"event date out of range", [](PlanDocument& d) { d.events.evEnd[0] = 1e9; }},
        {"ROI source", [](PlanDocument& d) { d.mix.roiSource = 9; }},
        {"schedule month", [](PlanDocument& d) { d.alg.yearStartMonth = 13; }},
        {"check value", [](PlanDocument& d) { d.controls.postToggle = 5; }},
        {"event count", [](PlanDocument& d) { d.events.eventCount = 42; }},
        {"account count", [](PlanDocument& d) { d.accounts.acctCount = "101"; }},
    };
    for (const auto& c : cases) {
        PlanDocument spoilt = doc;
        c.spoil(spoilt);
        Engine e(spoilt);
        spoilt.app.planPath = path;
        // Messages are cleared so each case must add exactly one of its own.
        host.messages.clear();
        EXPECT_FALSE(savePlan(e, host)) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_EQ(test::readBytes(path), before) << c.what;
    }
    // Only the message of the last case, an account count of 101, is checked.
    EXPECT_EQ(lastMessage(), "Unable to complete disk I/O - Error 9\n" + path);
}

TEST_F(PlanFileTest, SaveRunsThePendingEditsAndClearsTheChangedFlag) {
    doc.app.planChanged = true;
    ASSERT_TRUE(save(folder.file("p.tdw")));
    // The save runs the host's pending edits once. It also sets busy at least once and clears it
    // again before returning.
    EXPECT_EQ(host.pendingEditRuns, 1);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_FALSE(host.busy);
    EXPECT_GE(host.busyCalls, 1);
}

TEST_F(PlanFileTest, SavingThroughASymbolicLinkKeepsTheLink) {
    const std::string real = folder.file("real.tdw");
    const std::string link = folder.file("link.tdw");
    ASSERT_TRUE(save(real));
    fs::create_symlink(real, link);
    doc.plan.planName = "Through the link";
    // Saving through the link writes the file it points to and leaves the link a link.
    ASSERT_TRUE(save(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(trimSpaces(textRecord(test::readBytes(real), 3)), "Through the link");
}

// ---------------------------------------------------------------- opening

TEST_F(PlanFileTest, SiblingTagOpensAndOtherHeadersAreRefused) {
    const std::string path = folder.file("tags.tdw");
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    auto b = good;
    // "Tidewell" is accepted as a tag, as the opening that follows shows.
    std::memcpy(b.data(), "Tidewell", 8);
    EXPECT_TRUE(openBytes(b)) << lastMessage();
    // The tag check is exact: lower case, upper case, a near match and eight zero bytes are all
    // refused.
    for (const char* tag : {"tidewell", "kestrelv", "KESTRELV", "Kestrel ", "\0\0\0\0\0\0\0\0"}) {
        b = good;
        std::memcpy(b.data(), tag, 8);
        host.messages.clear();
        target.plan.planName = "Held before";
        target.app.planChanged = true;
        EXPECT_FALSE(openBytes(b)) << tag;
        ASSERT_EQ(host.messages.size(), 1u);
        // A refused header gives a message with no icon. The target's plan and planChanged stay as
        // they were, but planPath is set to "Untitled".
        EXPECT_EQ(host.messages[0].text, "/plans/mem.tdw is not a Kestrelvane data file");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(target.plan.planName, "Held before");
        EXPECT_TRUE(target.app.planChanged);
        EXPECT_EQ(target.app.planPath, "Untitled");
        EXPECT_FALSE(target.app.loadingPlan);
    }
    // An empty input and three bytes too short to hold a header both fail.
    EXPECT_FALSE(openBytes({}));
    EXPECT_FALSE(openBytes({'K', 'e', 's'}));
}

TEST_F(PlanFileTest, EveryVersionRangeEndsInAClearAnswer) {
    const std::string path = folder.file("versions.tdw");
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    const struct {
        const char* year;
        const char* message;  // empty: opens
    } cases[] = {
        {"2011", ""},
        {"2012", "Unable to complete disk I/O - Error 0"},
        {"9999", "Unable to complete disk I/O - Error 0"},
        // A current file labelled with an older version goes to that layout's
        // reader, which finds the bytes are not its layout.
        {"2010", "Bad file format - Unable to read file from disk"},
        {"2009", "Bad file format - Unable to read file from disk"},
        {"2006", "Bad file format - Unable to read file from disk"},
        {"2005", "Bad file format - Unable to read file from disk"},
        {"   4", "Bad file format - Unable to read file from disk"},
        {"   1", "Bad file format - Unable to read file from disk"},
        {"ease", "Bad file format - Unable to read file from disk"},
    };
    for (const auto& c : cases) {
        auto b = good;
        // The four year characters sit at bytes 25 to 28 of the header record.
        std::memcpy(b.data() + 25, c.year, 4);
        host.messages.clear();
        test::makeDefaultPlan(target);
        target.plan.planName = "Held before";
        target.app.planChanged = true;
        const bool opened = openBytes(b);
        // Only 2011 opens; the message text is empty for the cases that open.
        EXPECT_EQ(opened, c.message[0] == '\0') << c.year;
        if (!opened) {
            ASSERT_EQ(host.messages.size(), 1u) << c.year;
            EXPECT_EQ(host.messages[0].text, std::string(c.message) + "\n/plans/mem.tdw");
            EXPECT_EQ(target.plan.planName, "Held before");
            EXPECT_TRUE(target.app.planChanged);
            EXPECT_EQ(target.app.planPath, "Untitled");
        }
        EXPECT_FALSE(target.app.loadingPlan);
        EXPECT_FALSE(host.busy);
    }
}

// Years after 2011 give the "Error 0" message. Older years and non-numeric text end in the
// bad-format message.
TEST_F(PlanFileTest, MissingFileOrFolder) {
    const std::string missing = folder.file("nothing.tdw");
    // open() resets the target to its defaults, so the "Anonymous" checked below is the default
    // name, not a kept one.
    target.plan.planName = "Held before";
    EXPECT_FALSE(open(missing));
    EXPECT_EQ(lastMessage(), "File or path not found\n" + missing);
    EXPECT_EQ(target.plan.planName, "Anonymous");
    EXPECT_EQ(target.app.planPath, "Untitled");
    EXPECT_FALSE(target.app.loadingPlan);
    // A folder, also one named like a plan, is said to be one.
    EXPECT_FALSE(open(folder.path().string()));
    EXPECT_EQ(lastMessage(), "This is a folder, not a file\n" + folder.path().string());
    fs::create_directory(folder.file("y.tdw"));
    EXPECT_FALSE(open(folder.file("y.tdw")));
    EXPECT_EQ(lastMessage(), "This is a folder, not a file\n" + folder.file("y.tdw"));
    EXPECT_FALSE(open(""));
    // /dev/null exists but is not a regular file, and it is reported as not found.
    EXPECT_FALSE(open("/dev/null"));  // not a regular file
    EXPECT_EQ(lastMessage(), "File or path not found\n/dev/null");
    // After the failures a good file opens.
    const std::string path = folder.file("good.tdw");
    ASSERT_TRUE(save(path));
    // The failures before leave nothing behind that stops a good file from opening.
    EXPECT_TRUE(open(path));
    EXPECT_FALSE(target.app.loadingPlan);
}

TEST_F(PlanFileTest, PathsAreUsedExactlyAsGiven) {
    const std::string path = folder.file("Mixed Case Ünï.tdw");
    ASSERT_TRUE(save(path));
    EXPECT_TRUE(fs::exists(fs::path(path)));
    // Paths are matched exactly: a name differing only in case is not found.
    EXPECT_FALSE(open(folder.file("mixed case ünï.tdw")));
    EXPECT_TRUE(open(path));
    EXPECT_EQ(target.app.planPath, path);
}

// A damaged file never opens: each case ends with the bad-format message and
// the plan held before untouched.
TEST_F(PlanFileTest, DamagedFilesAreRefusedAsBadFormat) {
    test::makeRichPlan(doc, engine.st);
    // The password is cleared so that no case stops at a prompt.
    doc.client.planPassword.clear();
    const std::string path = folder.file("damaged.tdw");
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    const int n = 41;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> spoil;
    } cases[] = {
        {"event count 42", [](auto& b) { putText(b, 17, " 42"); }},
        {"event count 1000", [](auto& b) { putText(b, 17, " 1000"); }},
        {"event count -1", [](auto& b) { putText(b, 17, "-1"); }},
        {"event count text", [](auto& b) { putText(b, 17, "many"); }},
        {"event count huge", [](auto& b) { putText(b, 17, "1e300"); }},
        {"accounts 101", [](auto& b) { putText(b, 20 + 2 * n, "101"); }},
        {"accounts past record 700", [](auto& b) { putText(b, 20 + 2 * n, "100"); }},
        {"accounts huge", [](auto& b) { putText(b, 20 + 2 * n, "4e9"); }},
        {"NaN goal income", [&](auto& b) { putFloat(b, sAt(n, 2), nan); }},
        {"infinite age", [&](auto& b) { putFloat(b, sAt(n, 24), inf); }},
        {"NaN event amount", [&](auto& b) { putFloat(b, eventWordAt(12, 3), nan); }},
        {"NaN filler is fine, NaN flag is not", [&](auto& b) { putFloat(b, eventWordAt(2, 9), nan); }},
        {"absurd age", [&](auto& b) { putFloat(b, sAt(n, 8), 1e20f); }},
        {"event date 0", [&](auto& b) { putFloat(b, eventWordAt(4, 5), 0.0f); }},
        {"event date 13/1/2005", [&](auto& b) { putFloat(b, eventWordAt(4, 6), 13012005.0f); }},
        {"event date 2/30/2011", [&](auto& b) { putFloat(b, eventWordAt(4, 6), 2302011.0f); }},
        {"dependent date", [&](auto& b) { putFloat(b, sAt(n, 60), 12345.0f); }},
        {"birth date 0", [&](auto& b) { putFloat(b, sAt(n, 152), 0.0f); }},
        {"birth date fraction", [&](auto& b) { putFloat(b, sAt(n, 152), 7191958.5f); }},
        {"ROI source 7", [&](auto& b) { b[sAt(n, 213)] = 7; }},
        {"ROI source -1", [&](auto& b) { b[sAt(n, 213)] = 0xFF; b[sAt(n, 213) + 1] = 0xFF; }},
        {"schedule month 0", [&](auto& b) { putFloat(b, sAt(n, 52), 0.0f); }},
        {"schedule day 40", [&](auto& b) { putFloat(b, sAt(n, 53), 40.0f); }},
        {"check value 3", [&](auto& b) { putFloat(b, sAt(n, 27), 3.0f); }},
        {"check value -1", [&](auto& b) { putFloat(b, sAt(n, 30), -1.0f); }},
        {"truncated in the numbers", [](auto& b) { b.resize(b.size() - 1); }},
        {"truncated in the texts", [](auto& b) { b.resize(30000); }},
    };
    for (const auto& c : cases) {
        auto b = good;
        c.spoil(b);
        host.messages.clear();
        // The target is reset for each case, so the checks below see only that case's effect.
        test::makeDefaultPlan(target);
        target.plan.planName = "Held before";
        target.events.evName[0] = "Held before";
        target.app.planChanged = true;
        EXPECT_FALSE(openBytes(b)) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_EQ(host.messages[0].text, "Bad file format - Unable to read file from disk\n/plans/mem.tdw") << c.what;
        EXPECT_EQ(target.plan.planName, "Held before") << c.what;
        EXPECT_EQ(target.events.evName[0], "Held before") << c.what;
        // The defaults hold no events, so an eventCount other than 0 would mean a damaged file was
        // partly read.
        EXPECT_EQ(target.events.eventCount, 0) << c.what;
        EXPECT_TRUE(target.app.planChanged) << c.what;
        EXPECT_EQ(target.app.planPath, "Untitled") << c.what;
        EXPECT_FALSE(target.app.loadingPlan) << c.what;
    }
    // The untouched file still opens.
    EXPECT_TRUE(openBytes(good));
}

TEST_F(PlanFileTest, DamagedScrambledFieldsReadAsEmpty) {
    const std::string path = folder.file("scr.tdw");
    doc.client.clientAcctNo = "12345";
    ASSERT_TRUE(save(path));
    auto b = test::readBytes(path);
    // "98765x" does not unscramble. The field reads as empty while the rest of the plan still
    // opens.
    putText(b, 13, "98765x");
    ASSERT_TRUE(openBytes(b));
    EXPECT_EQ(target.client.clientAcctNo, "");
}

TEST_F(PlanFileTest, ALongerFileThanNeededStillOpens) {
    const std::string path = folder.file("long.tdw");
    ASSERT_TRUE(save(path));
    auto b = test::readBytes(path);
    // 5000 extra bytes after the last plan record are ignored.
    b.resize(b.size() + 5000, 0xAB);
    EXPECT_TRUE(openBytes(b));
}

// Prefixes of a saved file fail cleanly and leave the plan as it was. Every
// length is tried where the reader reads (the header, the text records 1 to
// 20 and the whole numeric area); the unread stretch of the text area between
// them, where every length fails at the same first numeric read, is sampled.
TEST_F(PlanFileTest, TruncationSweep) {
    const std::string path = folder.file("sweep.tdw");
    doc.plan.planName = "Swept";
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    // The default plan's file is 140924 bytes, so every prefix is shorter than a whole file.
    ASSERT_EQ(good.size(), 140924u);
    test::makeDefaultPlan(target);
    const PlanDocument before = target;
    int tried = 0;
    for (std::size_t length = 0; length < good.size();) {
        host.messages.clear();
        target.app.planPath = "/plans/mem.tdw";
        // Each length gives a span over the first bytes of the good file; no copy is needed.
        ASSERT_FALSE(openPlanBytes(targetEngine, services, std::span(good).first(length))) << length;
        ASSERT_EQ(host.messages.size(), 1u) << length;
        // After each failure the target must still hold its defaults. planPath is reset to
        // "Untitled", so it is set again at the top of the loop.
        ASSERT_EQ(target.plan.planName, "Anonymous") << length;
        ASSERT_EQ(target.events.evName[0], before.events.evName[0]) << length;
        ASSERT_EQ(target.plan.birthDate, before.plan.birthDate) << length;
        ASSERT_EQ(target.app.planPath, "Untitled") << length;
        ++tried;
        // Lengths below textAt(21) + 10 = 4010, and from 10 bytes before the numeric area on, are
        // tried one by one. Between them the step is 97, which keeps the total well above 5000
        // tries.
        const bool read = length < textAt(21) + 10 || length + 10 >= 140000;
        length += read ? 1 : 97;
    }
    EXPECT_GT(tried, 5000);
    EXPECT_TRUE(openBytes(good));
    EXPECT_EQ(target.plan.planName, "Swept");
}

// ---------------------------------------------------------------- passwords

TEST_F(PlanFileTest, ProtectedPlanWrongThenRight) {
    doc.client.planPassword = "Open Up";
    const std::string path = folder.file("locked.tdw");
    ASSERT_TRUE(save(path));
    // With a password, record 2 is no longer blank.
    EXPECT_NE(textRecord(test::readBytes(path), 2), std::string(200, ' '));
    prompter = ScriptedPasswordPrompter({"open up", "Open Up"});
    ASSERT_TRUE(open(path));
    EXPECT_EQ(prompter.timesAsked(), 2);
    EXPECT_EQ(prompter.lastCaption(), path);
    // The wrong-case answer costs one beep and one mismatch message before the right answer opens
    // the plan.
    EXPECT_EQ(host.beeps, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "The password you entered did not match the password recorded for this file.  Kestrelvane cannot "
              "open this file.");
    // The plan keeps its protection for the next save.
    EXPECT_EQ(target.client.planPassword, "Open Up");
}

TEST_F(PlanFileTest, ProtectedPlanCancelled) {
    doc.client.planPassword = "Open Up";
    doc.plan.planName = "Secret plan";
    const std::string path = folder.file("locked.tdw");
    ASSERT_TRUE(save(path));
    // An empty script leaves the prompter with no answers, which the reader takes as giving up
    // after one prompt.
    prompter = ScriptedPasswordPrompter();
    test::makeDefaultPlan(target);
    target.app.planChanged = true;
    target.app.planPath = path;
    EXPECT_FALSE(openPlan(targetEngine, services));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(prompter.timesAsked(), 1);
    // Giving up at the prompt ends without a message. Unlike a refused header, it also clears
    // planChanged and leaves the target at its defaults under "Untitled".
    EXPECT_FALSE(target.app.planChanged);
    EXPECT_EQ(target.plan.planName, "Anonymous");
    EXPECT_EQ(target.app.planPath, "Untitled");
    EXPECT_FALSE(target.app.loadingPlan);
    EXPECT_FALSE(host.busy);
}

TEST_F(PlanFileTest, ProtectedPlanMasterPassword) {
    doc.client.planPassword = "Open Up";
    const std::string path = folder.file("locked.tdw");
    ASSERT_TRUE(save(path));
    // The master password is looked up under the name saveSettingCompat uses; the plan's own
    // password is kept for the next save.
    saveSettingCompat(settings, kMasterPasswordKey, "master key");
    prompter = ScriptedPasswordPrompter({"master key"});
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(target.client.planPassword, "Open Up");
}

TEST_F(PlanFileTest, SavedSolvedStateComesBackForTheCaller) {
    const std::string path = folder.file("solved.tdw");
    doc.app.planComplete = false;
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.app.savedPlanComplete, 0.0f);
    doc.app.planComplete = true;
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));
    EXPECT_EQ(target.app.savedPlanComplete, 1.0f);
    // The solved word from the file goes to savedPlanComplete for the caller. planComplete is not
    // taken from the file.
    EXPECT_FALSE(target.app.planComplete);  // the caller's, not the file's
}

// ---------------------------------------------------------------- Assets at Retirement Age

// They are kept in the filler word at the head of the numeric area, which
// every reader passes over; 0.0 there, all earlier writers put in it, stands
// for S3's figure. Saved again, the plan read back gives the same bytes.
TEST_F(PlanFileTest, TheAssetsAtRetirementAgeComeBackFromTheFillerWord) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const struct {
        const char* what;
        float retAssets;
        float distStartAssets;
        // The filler holds retAssets, 0 when it equals distStartAssets, and -0.0 for a target of
        // 0, so that 0 keeps meaning "the same".
        std::uint32_t word;  // the filler's bits
        float back;
    } cases[] = {
        {"a target above the projection", 200000000.0f, 1085174272.0f, bits(200000000.0f), 200000000.0f},
        {"a target below it, with cents", 812345.5f, 1085174272.0f, bits(812345.5f), 812345.5f},
        {"the assets at the distribution start", 812345.5f, 812345.5f, 0u, 812345.5f},
        {"a target of 0", 0.0f, 36756.0f, bits(-0.0f), 0.0f},
        {"0 at both ages", 0.0f, 0.0f, 0u, 0.0f},
        {"assets that borrowed", -2500.25f, 1000.0f, bits(-2500.25f), -2500.25f},
        {"not a number", nan, 1000.0f, 0u, 1000.0f},
    };
    const std::string path = folder.file("target.tdw");
    const std::string again = folder.file("again.tdw");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.plan.retAssets = c.retAssets;
        doc.plan.distStartAssets = c.distStartAssets;
        ASSERT_TRUE(save(path)) << lastMessage();
        const auto saved = test::readBytes(path);
        EXPECT_EQ(bits(floatAt(saved, 140000)), c.word);
        EXPECT_EQ(floatAt(saved, sAt(0, 3)), c.distStartAssets);

        test::makeDefaultPlan(target);
        // The value held before opening must never survive; each case expects its own figure.
        target.plan.retAssets = 36756.0f;  // what the plan held before
        target.app.planPath = path;
        ASSERT_TRUE(openPlan(targetEngine, services)) << lastMessage();
        EXPECT_EQ(bits(target.plan.retAssets), bits(c.back));
        EXPECT_EQ(target.plan.distStartAssets, c.distStartAssets);

        target.app.planPath = again;
        ASSERT_TRUE(savePlan(targetEngine, host, test::countingStartValues())) << lastMessage();
        // Saving the opened plan again writes the same bytes, filler word included.
        EXPECT_EQ(test::readBytes(again), saved);
    }
}

// A file of an earlier release, or a damaged word, gives the figure a plan
// opened without the word showed, never the plan held before.
TEST_F(PlanFileTest, AFillerWordWithoutAnAmountGivesTheAssetsAtTheDistributionStart) {
    const std::string path = folder.file("filler.tdw");
    doc.plan.distStartAssets = 654321.5f;
    doc.plan.retAssets = 654321.5f;
    ASSERT_TRUE(save(path));
    const auto good = test::readBytes(path);
    const struct {
        float word;
        float back;
    } cases[] = {
        {0.0f, 654321.5f},
        {std::numeric_limits<float>::quiet_NaN(), 654321.5f},
        {std::numeric_limits<float>::infinity(), 654321.5f},
        {-std::numeric_limits<float>::infinity(), 654321.5f},
        {-0.0f, 0.0f},
        {4242.0f, 4242.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto b = good;
        putFloat(b, 140000, c.word);
        test::makeDefaultPlan(target);
        target.plan.retAssets = 36756.0f;
        ASSERT_TRUE(openBytes(b)) << lastMessage();
        EXPECT_EQ(target.plan.retAssets, c.back);
        // The result never keeps a negative sign, even when the word was -0.0.
        EXPECT_FALSE(std::signbit(target.plan.retAssets));
    }
}

// The older layouts keep no Assets at Retirement Age: an opened plan takes the
// assets at the distribution start they keep, as the box showed them.
TEST_F(PlanFileTest, OlderLayoutsGiveTheAssetsAtTheDistributionStart) {
    using fixture::Layout;
    for (const Layout l : {Layout::V1, Layout::V4, Layout::Y2005, Layout::Y2006, Layout::Y2008, Layout::Y2010}) {
        SCOPED_TRACE(fixture::layoutName(l));
        // The V1 layout is given 0 as distinctPlan's first argument, the other layouts 2.
        fixture::FixturePlan fp = fixture::distinctPlan(l == Layout::V1 ? 0 : 2, 0);
        test::makeDefaultPlan(target);
        target.plan.retAssets = 36756.0f;
        ASSERT_TRUE(openBytes(fixture::writeFixture(l, fp))) << lastMessage();
        EXPECT_EQ(target.plan.distStartAssets, fp.scalars.at("distStartAssets"));
        // These layouts keep no target, so retAssets copies the distStartAssets just read.
        EXPECT_EQ(target.plan.retAssets, target.plan.distStartAssets);
    }
}

// No layout stores the debt total: an opened plan takes the debts of the way
// its assets were entered (the defaults before the reading hold none).
TEST_F(PlanFileTest, AnOpenedPlanTakesTheDebtsOfTheWayItsAssetsWereEntered) {
    Accounts& a = doc.accounts;
    a.acctCount = "2";
    // One bank account of 9000 and one debt account of -2500.
    a.acctName[1] = "Savings";
    a.acctValue[1] = "9000";
    a.acctOwner[1] = "You";
    a.acctTaxType[1] = "Bank Account";
    a.acctName[2] = "Car loan";
    a.acctValue[2] = "-2500";
    a.acctOwner[2] = "You";
    a.acctTaxType[2] = "Debt";
    // The interview debt is negative.
    doc.intvw.intvwDebts = -800;
    const struct {
        float method, debts;
    } cases[] = {{1, 2500}, {-1, 800}, {0, 800}};
    const std::string path = folder.file("debts.tdw");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        doc.intvw.assetEntryMethod = c.method;
        ASSERT_TRUE(save(path));
        ASSERT_TRUE(open(path));
        EXPECT_EQ(target.plan.debtTotal, c.debts);
    }
}

}  // namespace
}  // namespace kv
