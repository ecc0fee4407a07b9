#pragma once
// Helpers of the plan-file tests: a host that records what it was asked to
// show, a temporary folder, and plans with every field set.

#include <filesystem>
#include <memory>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planfile/plan_file_host.h"
#include "planfile/scrambler.h"

namespace kv::test {

struct ShownMessage {
    std::string text;
    MessageIcon icon;
};

class RecordingHost final : public PlanFileHost {
public:
    void showMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }
    // busy keeps only the latest state while busyCalls counts each time it was turned on, so a
    // test can check the pointer was shown and also that it ended off.
    void setBusyPointer(bool b) override {
        busy = b;
        if (b) ++busyCalls;
    }
    void beep() override { ++beeps; }
    void finishPendingEdits() override { ++pendingEditRuns; }

    // Messages are kept in the order shown; tests read back() for the latest one.
    std::vector<ShownMessage> messages;
    bool busy = false;
    int busyCalls = 0;
    int beeps = 0;
    int pendingEditRuns = 0;
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // Two random_device draws go into the name, making a clash with another run's folder unlikely.
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("kv-planfile-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    // Owner permissions are restored on the folder and every entry first, so entries a test made
    // read-only do not block removal. Each call takes an error_code, so the destructor never
    // throws and ignores any failure.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Only joins the name onto the folder; no file is created.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// trunc drops any earlier content; a failed write is not reported.
inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The default plan of a person born on 1 June 1960, dated 15 March 2011.
inline void makeDefaultPlan(PlanDocument& doc) {
    loadRiskArrays(doc.hist);
    doc.plan.birthDate = makeDate(1960, 6, 1);
    applyNewPlanDefaults(doc, makeDate(2011, 3, 15), [](float age) { return lifeExpectancyAge(age); });
    doc.app.versionText = "Desk Release 2011";
}

// A start-value source for the scrambler that walks 10..249 in order, so that
// saved files are the same from run to run.
inline StartValueSource countingStartValues() {
    // The counter lives in a shared_ptr, so every copy of the returned function advances the same
    // count.
    auto next = std::make_shared<int>(10);
    return [next] {
        const int v = *next;
        *next = v == 249 ? 10 : v + 1;
        return v;
    };
}

// A plan with every saved field set to a value of its own: 41 user events,
// 99 accounts, 31 dependents, a password and client details with characters
// beyond ASCII.
inline void makeRichPlan(PlanDocument& doc, ProjectionState& st) {
    makeDefaultPlan(doc);
    Plan& p = doc.plan;
    // Each distinct() call adds 1.5 and returns the sum (2.75, 4.25, 5.75, …), so no two fields
    // filled this way are equal and a swap between them on save or load shows.
    float next = 1.25f;
    auto distinct = [&next] { return next += 1.5f; };

    p.birthDate = makeDate(1958, 7, 19);
    p.planDate = makeDate(2011, 2, 3);
    // The age is the date difference divided by 365.25, so it agrees with the birth and plan dates
    // set just above.
    p.curAge = static_cast<float>((p.planDate - p.birthDate) / 365.25);
    p.goalIncome = 123456.789;
    p.distStartAssets = distinct();
    p.yearsToRet = 9.3;
    p.postROI = 5.7;
    p.preROI = 7.9;
    p.taxDefContrib = 12001.5;
    p.taxableContrib = 8002.25;
    p.taxFreeContrib = 5003.75;
    p.taxDefAssets = distinct();
    p.taxableAssets = distinct();
    p.taxFreeAssets = distinct();
    p.fedTaxRate = 27.5f;
    p.stateTaxRate = 6.25f;
    p.distYears = 24.6;
    p.otherIncome = 15004.125;
    p.distStartAge = 63.4;
    p.endAssets = 250005.5;
    p.inflation = 3.4f;
    p.baseInflation = 3.4f;
    p.taxesFromSavings = 1;
    p.distAtRet = 0;
    p.planName = "Retirement of José Ñúñez";
    doc.controls.filingStatus = 3;
    doc.controls.preToggle = 1;
    doc.controls.postToggle = 0;
    doc.controls.consume = false;
    doc.controls.futureDollarsShown = false;
    p.futureDollars = false;
    doc.app.planComplete = true;
    // Called after the control fields are set so that the texts it refreshes match them.
    refreshControlTexts(doc);

    st.taxableBal = distinct();
    st.taxDefBal = distinct();
    st.taxFreeBal = distinct();

    AlgorithmSettings& a = doc.alg;
    a.seppRate = distinct();
    a.seppAmortize = true;
    a.seppAnnuityFactor = distinct();
    a.seppAnnuity = false;
    a.allowSepp = false;
    a.accelSepp = true;
    a.seppWaitAge = true;
    a.allowEarlyTD = false;
    a.tdWithdrawMin = 3;
    a.rothConvert = false;
    a.borrowLevel = 1;
    a.forceBorrow = true;
    a.borrowRate = distinct();
    a.seppShare = 0.75f;
    a.seppMinAge = distinct();
    a.rrpOn = true;
    a.rrpMinIncome = distinct();
    a.rrpRate = 0.045f;
    a.probMix = 2;
    a.fedTaxAdjust = 0.125f;
    a.calendarYears = false;
    a.yearStartMonth = 7;
    a.yearStartDay = 15;
    a.seppToMinDist = true;
    a.seppConvertAge = 57;
    a.early401kOn = true;
    a.early401kAmt = distinct();
    a.deferTaxes = true;
    a.seppAccounts = "You   Rollover IRA";
    a.early401kAcct = "Spouse 401(k) at work";
    // The moduli keep months within 1..12 and days within 1..28, valid in any month. For example,
    // i=3 gives start 2003-04-04, end 2023-09-07 and label "Dbc"; every third label gets "bc" so
    // lengths vary.
    for (int i = 0; i < kDependentSlots; ++i) {
        a.depStart[i] = makeDate(2000 + i % 11, 1 + i % 12, 1 + i % 28);
        a.depEnd[i] = makeDate(2020 + i % 13, 1 + (i + 5) % 12, 1 + (i + 3) % 28);
        a.depLabel[i] = std::string(1, static_cast<char>('A' + i % 26)) + (i % 3 == 0 ? "bc" : "");
    }

    FinancialEvents& ev = doc.events;
    ev.eventCount = kMaxUserEvents;
    // The loop runs through kMaxUserEvents inclusive, so slot 0 (named "Social Security") is
    // filled along with the kMaxUserEvents user slots.
    for (int i = 0; i <= kMaxUserEvents; ++i) {
        ev.evName[i] = i == 0 ? "Social Security" : "Event " + std::to_string(i) + " é";
        ev.evNote[i] = "Note of event " + std::to_string(i) + " – “quoted”";
        ev.evGeneric[i] = distinct();
        ev.evTaxDef[i] = -distinct();
        ev.evTaxable[i] = distinct();
        ev.evTaxFree[i] = distinct();
        ev.evStart[i] = makeDate(2012 + i % 30, 1 + i % 12, 1 + i % 28);
        // Every seventh event ends at kDistStartAgeDate instead of a plain date. Each flag uses
        // its own modulus so no two share a pattern; for example, i=0 sets all flags except evOff.
        ev.evEnd[i] = i % 7 == 0 ? kDistStartAgeDate : makeDate(2045 + i % 20, 1 + (i + 3) % 12, 2 + i % 27);
        ev.evInflAdj[i] = i % 2 == 0;
        ev.evTaxed[i] = i % 3 == 0;
        ev.evPenalty[i] = i % 4 == 0;
        ev.evToDeath[i] = i % 5 == 0;
        ev.evFutureDollars[i] = i % 6 == 0;
        ev.evOff[i] = i % 7 == 1;
        ev.evInflType[i] = static_cast<float>(i % 3);
        ev.evInflRate[i] = distinct();
    }
    // Overrides the start the loop gave event 3 with kRetirementAgeDate.
    ev.evStart[3] = kRetirementAgeDate;

    InterviewDetail& in = doc.intvw;
    // The pointer-to-member list lets one loop give each of these float fields its own value.
    for (float InterviewDetail::*f : {&InterviewDetail::intvwPension, &InterviewDetail::intvwContrib401k,
                                      &InterviewDetail::intvwCashCDs, &InterviewDetail::intvwFoodMo,
                                      &InterviewDetail::intvwOtherYr, &InterviewDetail::intvwOtherIncome,
                                      &InterviewDetail::intvwRothBasis, &InterviewDetail::intvwOtherTF,
                                      &InterviewDetail::intvwContribDebt, &InterviewDetail::intvw401kStocks}) {
        in.*f = distinct();
    }
    in.intvwDebts = -distinct();
    in.assetEntryMethod = 1;

    Accounts& ac = doc.accounts;
    // The count is stored as text and matches the 1..99 loop; slot 0 is left as it was.
    ac.acctCount = "99";
    static const char* const kOwners[4] = {"You", "Spouse", "Joint", "Other"};
    // Owners cycle through four names. Tax types use entries 1..26 and allocations entries 1..7 of
    // their name tables, so those tables must hold at least 27 and 8 entries.
    for (int i = 1; i <= 99; ++i) {
        ac.acctName[i] = "Account " + std::to_string(i) + " Ünïcode";
        ac.acctValue[i] = std::to_string(1000 * i + 17);
        ac.acctOwner[i] = kOwners[i % 4];
        ac.acctTaxType[i] = ac.taxTypeNames[1 + i % 26];
        ac.acctAlloc[i] = ac.allocNames[1 + i % 7];
        ac.acctContrib[i] = std::to_string(10 * i + 3);
    }

    ClientDetails& c = doc.client;
    c.planPassword = "Sésame 42";
    c.clientName = "José Müller";
    c.clientAddr1 = "12 Rue de l’Église";
    c.clientAddr2 = "Apt 3";
    c.clientCity = "Zürich 8001";
    c.clientPhone2 = "555-0102";
    c.clientPhone = "555-0101";
    c.clientOther = "Prefers e-mail – “no calls”";
    c.clientCompany = "Ñandú & Co.";
    c.clientCountry = "Switzerland";
    c.clientAcctNo = "CH-0042-77";
    c.clientEmail = "jose@example.org";

    // The mix rates are set after the other sections, so distinct() keeps counting up and they
    // differ from every earlier value.
    doc.mix.roiSource = 0;
    doc.mix.stockROI = distinct();
    doc.mix.bondROI = distinct();
    doc.mix.cashROI = distinct();
}

}  // namespace kv::test
