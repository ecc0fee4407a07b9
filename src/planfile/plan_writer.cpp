/*
 * Turns the plan held by the engine into the bytes of a current-layout file and saves them.
 * buildPlanImage fills a zeroed image through ImageWriter: first the 200-byte text records (plain,
 * or scrambled for the private fields), then the numeric area (the filler word, 14 words per
 * event, then S1..S216). The event count n and account count m fix where every later record lies,
 * so both are checked before anything is written. savePlan runs three steps in a fixed order: it
 * builds the bytes, reads them back through readPlan2011 on copies of the engine's data, and only
 * then writes the file and makes its backup.
 */
#include "planfile/plan_writer.h"

#include <cstdint>
#include <new>

#include "engine/engine.h"
#include "model/format.h"
#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/file_errors.h"
#include "planfile/file_io.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_fields.h"
#include "planfile/plan_layout.h"
#include "planfile/plan_readers.h"

namespace kv {

namespace {

// The error number thrown when the event or account count lies beyond its table.
constexpr int kErrSubscriptOutOfRange = 9;

// The record gets Windows-1252 bytes; PlanImage::putText then cuts them to 200 and pads them.
std::string textOf(const std::string& utf8) { return utf8ToCp1252(utf8); }

// Holds a reference to the caller's start-value source, so that source must outlive the writer.
// Each scrambled record draws its own start value.
class ImageWriter {
public:
    ImageWriter(std::size_t length, const StartValueSource& startValues)
        : image_(length), startValues_(startValues) {}

    void text(int k, const std::string& utf8) { image_.putText(k, textOf(utf8)); }

    // A scrambled field keeps at most the characters whose digits fit a record
    // whole: cut there, it reads back as its first 65 characters, where the
    // digits cut at 200 would read back as nothing.
    void scrambled(int k, const std::string& utf8) {
        // Spaces are trimmed before the cut so they take no room. The cut counts Windows-1252
        // bytes, one per character: an 80-character text keeps 65, which gives 3 x 66 = 198
        // digits. The text goes back to UTF-8 because scrambleField takes UTF-8.
        std::string bytes = trimSpaces(utf8ToCp1252(utf8));
        if (bytes.size() > kScrambledTextLimit) bytes.resize(kScrambledTextLimit);
        const std::string plain = cp1252ToUtf8(bytes);
        // An empty source means a random value for each field.
        const int v = startValues_ ? startValues_() : randomStartValue();
        image_.putText(k, scrambleField(plain, v));
    }

    void number(std::size_t offset, float value) { image_.putFloat(offset, value); }
    void shortNumber(std::size_t offset, std::int16_t value) { image_.putInt16(offset, value); }

    // Moves the bytes out, so it is called once, after every record is written.
    std::vector<unsigned char> take() { return std::move(image_.bytes()); }

private:
    PlanImage image_;
    const StartValueSource& startValues_;
};

// The reader treats any nonzero word as true, so 1 and -1 both read back as set.
float flag10(bool on) { return on ? 1.0f : 0.0f; }
float flagMinus1(bool on) { return on ? -1.0f : 0.0f; }

// A 0 from dateToNumber marks a date the layout cannot store; the save stops and names the field.
float requiredDateNumber(Date date, const char* what) {
    const float n = dateToNumber(date);
    if (n == 0) throw PlanFileError(kErrInvalidFormat, what, std::string("This plan cannot be saved: ") + what + ".");
    return n;
}

// Reads the new bytes back as the file will be read when it is opened; a
// refusal there stops the save before the good file is touched.
void checkReadable(const Engine& engine, const std::vector<unsigned char>& bytes, PlanFileHost& host) {
    // The reader runs on copies, so the check leaves the engine's plan and projection state
    // unchanged. The null prompter means a protected plan is read back without a password prompt.
    PlanDocument scratch = engine.doc;
    ProjectionState st = engine.st;
    const PlanFileBytes file(bytes);
    PlanReadContext ctx{scratch, st, file, scratch.app.planPath, 2011, host, nullptr, nullptr};
    try {
        readPlan2011(ctx);
    } catch (const PlanFileError& e) {
        // The error number is kept, and the message says the plan cannot be saved.
        throw PlanFileError(e.number(), e.what(),
                            std::string("This plan cannot be saved: ") + e.what() + ".");
    }
}

}  // namespace

std::string backupFailedText(const std::string& backupPath, const PlanFileError& cause) {
    return "The plan was not saved, because its backup copy could not be made (" + cause.messageText() +
           "):\n" + backupPath +
           "\nThe plan file below still holds the plan as it was saved before. To keep this plan, save it "
           "under another name with Save As.";
}

// The suffix test ignores case, so "A.TDW" becomes "A.bak.tdw".
std::string backupPathFor(const std::string& planPath) {
    std::string base = planPath;
    if (base.size() >= 4 && equalsIgnoreCase(base.substr(base.size() - 4), ".tdw")) {
        base.resize(base.size() - 4);
    }
    return base + ".bak.tdw";
}

std::vector<unsigned char> buildPlanImage(const Engine& engine, const StartValueSource& startValues) {
    const PlanDocument& doc = engine.doc;
    const Plan& p = doc.plan;
    const AlgorithmSettings& alg = doc.alg;
    const FinancialEvents& ev = doc.events;
    const ProjectionState& st = engine.st;

    // n is the index of the last event, so events 0..n take n + 1 slots.
    const int n = ev.eventCount;
    if (n < 0 || n > kMaxUserEvents) throw PlanFileError(kErrSubscriptOutOfRange, "the event count");
    // m comes from the account-count text and is never negative. Example: n = 10 and m = 100 put
    // the last text record at 26 + 20 + 594 = 640, within the 700 records.
    const long m = storedAccountCount(doc.accounts.acctCount);
    if (m > kMaxAccounts) throw PlanFileError(kErrSubscriptOutOfRange, "the account count");
    if (lastTextRecord(n, static_cast<int>(m)) > kTextRecordCount) {
        throw PlanFileError(
            kErrNone, "the text area is full",
            "This plan cannot be saved: its " + std::to_string(n) + " Financial Events and " +
                std::to_string(m) +
                " accounts need more room than a plan file has. Remove one event or one account, "
                "then save again.");
    }
    // The rate in the model is 0 in future dollars. The rate the inflation box shows is saved
    // instead: if the box still reads as baseInflation formats, the unrounded base rate is kept;
    // an edited box gives its parsed number.
    float inflation = p.inflation;
    if (doc.controls.futureDollarsShown) {
        // While future dollars are shown the rate is the one the inflation box
        // shows, kept as entered: the box shows it to two decimals only.
        double rate = 0;
        if (!parseNumber(doc.controls.inflationText, rate)) {
            throw PlanFileError(kErrTypeMismatch, "the inflation box holds no number");
        }
        inflation = formatRate(p.baseInflation) == formatRate(rate) ? p.baseInflation : static_cast<float>(rate);
    }

    // Records and words not written below stay zero.
    ImageWriter w(planFileLength(n), startValues);

    // The text area.
    w.text(1, std::string("Kestrelvane ") + kVersionWords + kVersionYear + std::string(21, ' '));
    w.scrambled(2, doc.client.planPassword);
    w.text(3, p.planName);
    w.text(4, doc.client.clientName);
    w.text(5, doc.client.clientCompany);
    w.text(6, doc.client.clientAddr1);
    w.text(7, doc.client.clientAddr2);
    w.text(8, doc.client.clientCity);
    w.text(9, doc.client.clientCountry);
    w.text(10, doc.client.clientPhone);
    w.text(11, doc.client.clientPhone2);
    w.text(12, doc.client.clientEmail);
    w.scrambled(13, doc.client.clientAcctNo);
    w.scrambled(14, doc.client.clientOther);
    w.text(15, alg.seppAccounts);
    w.text(16, alg.early401kAcct);
    // Record 17 holds the text of n; the reader trims, parses and rounds it.
    w.text(17, " " + std::to_string(n));
    for (int i = 0; i <= n; ++i) {
        w.text(18 + 2 * i, ev.evName[i]);
        w.text(19 + 2 * i, ev.evNote[i]);
    }
    // The count is stored as its text. Account i then takes six records from 21 + 2n + 6(i - 1);
    // with n = 2, account 1 uses records 25 to 30.
    w.text(20 + 2 * n, doc.accounts.acctCount);
    for (int i = 1; i <= m; ++i) {
        const int r = 21 + 2 * n + 6 * (i - 1);
        w.scrambled(r, doc.accounts.acctName[i]);
        w.scrambled(r + 1, doc.accounts.acctValue[i]);
        w.text(r + 2, doc.accounts.acctOwner[i]);
        w.text(r + 3, doc.accounts.acctTaxType[i]);
        w.text(r + 4, doc.accounts.acctAlloc[i]);
        w.scrambled(r + 5, doc.accounts.acctContrib[i]);
    }

    // The numeric area: the filler with the Assets at Retirement Age, the
    // events, then S1..S216.
    w.number(numericRecordOffset(0), retirementAssetsWord(p.retAssets, p.distStartAssets));
    // Event i takes numeric records 14i + 1 to 14i + 14, since record 0 is the filler. S1 follows
    // at 14(n + 1) + 1, right after word 14 of the last event.
    for (int i = 0; i <= n; ++i) {
        const auto word = [&](int k, float v) { w.number(numericRecordOffset(kEventWords * i + k), v); };
        word(1, ev.evGeneric[i]);
        word(2, ev.evTaxDef[i]);
        word(3, ev.evTaxable[i]);
        word(4, ev.evTaxFree[i]);
        word(5, requiredDateNumber(ev.evStart[i], "an event's start date lies outside the years 100 to 9999"));
        word(6, requiredDateNumber(ev.evEnd[i], "an event's end date lies outside the years 100 to 9999"));
        word(7, flag10(ev.evInflAdj[i]));
        word(8, flag10(ev.evTaxed[i]));
        word(9, flag10(ev.evPenalty[i]));
        word(10, flag10(ev.evToDeath[i]));
        word(11, flag10(ev.evFutureDollars[i]));
        word(12, flag10(ev.evOff[i]));
        word(13, ev.evInflType[i]);
        word(14, ev.evInflRate[i]);
    }

    const auto s = [&](int k, float v) { w.number(planRecordOffset(n, k), v); };
    s(1, flag10(doc.controls.futureDollarsShown));
    s(2, static_cast<float>(p.goalIncome));
    s(3, p.distStartAssets);
    s(4, st.taxableBal);
    s(5, st.taxDefBal);
    s(6, st.taxFreeBal);
    s(7, static_cast<float>(p.endAssets));
    s(8, static_cast<float>(p.yearsToRet));
    s(9, static_cast<float>(p.postROI));
    s(10, static_cast<float>(p.preROI));
    s(11, static_cast<float>(p.taxDefContrib));
    s(12, static_cast<float>(p.taxableContrib));
    s(13, static_cast<float>(p.taxFreeContrib));
    s(14, p.taxDefAssets);
    s(15, p.taxableAssets);
    s(16, p.taxFreeAssets);
    s(17, p.fedTaxRate);
    s(18, p.stateTaxRate);
    // Filing status 2 is saved as 1.0 and 3 as 2.0; anything else is saved as 0, which reads back
    // as Single.
    s(19, doc.controls.filingStatus == 2 ? 1.0f : doc.controls.filingStatus == 3 ? 2.0f : 0.0f);
    s(20, static_cast<float>(p.distYears));
    s(21, static_cast<float>(p.otherIncome));
    s(22, static_cast<float>(p.distStartAge));
    s(23, inflation);
    s(24, p.curAge);
    s(25, flag10(doc.controls.consume));
    s(26, flag10(doc.app.planComplete));
    s(27, static_cast<float>(doc.controls.preToggle));
    s(28, static_cast<float>(doc.controls.postToggle));
    s(29, static_cast<float>(p.distAtRet));
    s(30, static_cast<float>(p.taxesFromSavings));
    // Each setting entry names either a numeric member or a flag member; flags are stored as -1 or
    // 0.
    for (std::size_t i = 0; i < kSettingRecords.size(); ++i) {
        const SettingRecord& r = kSettingRecords[i];
        s(kFirstSettingRecord + static_cast<int>(i), r.number != nullptr ? alg.*r.number : flagMinus1(alg.*r.flag));
    }
    // Each dependent slot takes three records. An unset date (0) is stored as 0; any other date
    // must be storable.
    for (int i = 0; i < kDependentSlots; ++i) {
        const int k = kFirstDependentRecord + 3 * i;
        const auto dependentDate = [](Date d) {
            return d == 0 ? 0.0f : requiredDateNumber(d, "a dependent's date lies outside the years 100 to 9999");
        };
        s(k, dependentDate(alg.depStart[i]));
        s(k + 1, dependentDate(alg.depEnd[i]));
        s(k + 2, encodeDependentLabel(alg.depLabel[i], startValues));
    }
    // The plan date is not stored; the reader derives it from this birth date and the current age.
    s(152, requiredDateNumber(p.birthDate, "the birth date lies outside the years 100 to 9999"));
    for (std::size_t i = 0; i < kInterviewRecords.size(); ++i) {
        s(kFirstInterviewRecord + static_cast<int>(i), doc.intvw.*kInterviewRecords[i]);
    }
    // S213 is written as a 16-bit integer at the start of its word. The word's other two bytes
    // stay zero from the zeroed image.
    w.shortNumber(planRecordOffset(n, 213), doc.mix.roiSource);
    s(214, doc.mix.stockROI);
    s(215, doc.mix.bondROI);
    s(216, doc.mix.cashROI);
    return w.take();
}

bool savePlan(Engine& engine, PlanFileHost& host, const StartValueSource& startValues, FileCalls& calls) {
    PlanDocument& doc = engine.doc;
    const std::string path = doc.app.planPath;
    host.setBusyPointer(true);
    // Pending edits are committed first so that the bytes hold them.
    host.finishPendingEdits();
    // The new file is written first; the file it replaces becomes the backup
    // only then, so a save that fails keeps the backup made before it. A
    // backup that cannot be made stops the save: the file keeps the plan
    // saved before, rather than being replaced with no copy of it left.
    const bool written = reportingFileErrors(host, path, [&] {
        const std::vector<unsigned char> bytes = buildPlanImage(engine, startValues);
        // The read-back happens before any file is touched, so a refused value leaves the plan
        // file and its backup as they were.
        checkReadable(engine, bytes, host);
        const std::string backup = backupPathFor(path);
        try {
            writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                backup, calls);
        } catch (const BackupError& e) {
            throw PlanFileError(e.number(), e.what(), backupFailedText(backup, e));
        }
    });
    if (!written) return false;
    // planChanged is cleared only after the write has succeeded; on failure it keeps its value.
    doc.app.planChanged = false;
    host.setBusyPointer(false);
    return true;
}

}  // namespace kv
