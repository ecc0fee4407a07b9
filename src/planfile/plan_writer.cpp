#include "planfile/plan_writer.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>

#include "engine/engine.h"
#include "model/format.h"
#include "planfile/code_page.h"
#include "planfile/file_errors.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_fields.h"
#include "planfile/plan_layout.h"
#include "planfile/plan_readers.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr int kErrSubscriptOutOfRange = 9;

std::string textOf(const std::string& utf8) { return utf8ToCp1252(utf8); }

class ImageWriter {
public:
    ImageWriter(std::size_t length, const StartValueSource& startValues)
        : image_(length), startValues_(startValues) {}

    void text(int k, const std::string& utf8) { image_.putText(k, textOf(utf8)); }

    // A scrambled field keeps at most the characters whose digits fit a record
    // whole: cut there, it reads back as its first 65 characters, where the
    // digits cut at 200 would read back as nothing.
    void scrambled(int k, const std::string& utf8) {
        std::string bytes = trimSpaces(utf8ToCp1252(utf8));
        if (bytes.size() > kScrambledTextLimit) bytes.resize(kScrambledTextLimit);
        const std::string plain = cp1252ToUtf8(bytes);
        const int v = startValues_ ? startValues_() : randomStartValue();
        image_.putText(k, scrambleField(plain, v));
    }

    void number(std::size_t offset, float value) { image_.putFloat(offset, value); }
    void shortNumber(std::size_t offset, std::int16_t value) { image_.putInt16(offset, value); }

    std::vector<unsigned char> take() { return std::move(image_.bytes()); }

private:
    PlanImage image_;
    const StartValueSource& startValues_;
};

float flag10(bool on) { return on ? 1.0f : 0.0f; }
float flagMinus1(bool on) { return on ? -1.0f : 0.0f; }

float requiredDateNumber(Date date, const char* what) {
    const float n = dateToNumber(date);
    if (n == 0) throw PlanFileError(kErrInvalidFormat, what, std::string("This plan cannot be saved: ") + what + ".");
    return n;
}

// No write permission for anyone: the user has marked the file or folder
// read-only, which a save honours even where the system would let it through.
bool markedReadOnly(fs::perms p) {
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

std::string uniqueSuffix() {
    thread_local std::mt19937_64 gen{std::random_device{}()};
    static const char* const kHex = "0123456789abcdef";
    std::uint64_t r = gen();
    std::string s = ".kvsave-";
    for (int i = 0; i < 12; ++i, r >>= 4) s += kHex[r & 0xF];
    return s;
}

fs::path folderOf(const fs::path& p) {
    const fs::path dir = p.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

fs::path tempBeside(const fs::path& p) {
    return folderOf(p) / ("." + p.filename().string() + uniqueSuffix());
}

// Copies the plan file to its backup name, through a temporary file so that a
// copy that fails half-way leaves the earlier backup whole. Every failure is
// silent: the backup is a courtesy and never stops a save.
void makeBackup(const std::string& planPath) {
    std::error_code ec;
    const fs::path source(planPath);
    if (!fs::is_regular_file(source, ec)) return;
    const fs::path backup(backupPathFor(planPath));
    const fs::file_status folder = fs::status(folderOf(backup), ec);
    if (ec || markedReadOnly(folder.permissions())) return;
    const fs::file_status old = fs::status(backup, ec);
    if (!ec && fs::exists(old) && (!fs::is_regular_file(old) || markedReadOnly(old.permissions()))) return;
    const fs::path temp = tempBeside(backup);
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, backup, ec);
    if (ec) fs::remove(temp, ec);
}

[[noreturn]] void failWith(const std::error_code& ec, int fallback) {
    const int n = ec ? errorNumberFromErrno(ec.value()) : fallback;
    throw PlanFileError(n == 0 ? fallback : n);
}

// Writes bytes whole to a temporary file beside the destination and renames it
// over the destination; a failure at any step leaves the destination as it was.
void writeWholeFile(const std::string& planPath, const std::vector<unsigned char>& bytes) {
    fs::path dest(planPath);
    if (planPath.empty() || !dest.has_filename()) throw PlanFileError(kErrBadFileName);
    std::error_code ec;
    // A plan reached through a symbolic link is saved to the link's target, so
    // the link stays a link.
    if (fs::is_symlink(fs::symlink_status(dest, ec))) {
        const fs::path resolved = fs::weakly_canonical(dest, ec);
        if (!ec) dest = resolved;
    }
    const fs::path folder = folderOf(dest);
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (ec || !fs::exists(folderStatus)) failWith(ec, kErrPathNotFound);
    if (!fs::is_directory(folderStatus)) throw PlanFileError(kErrPathNotFound);
    if (markedReadOnly(folderStatus.permissions())) throw PlanFileError(kErrPermissionDenied);
    const fs::file_status old = fs::status(dest, ec);
    const bool existed = !ec && fs::exists(old);
    if (existed) {
        if (!fs::is_regular_file(old)) throw PlanFileError(kErrPathFileAccess);
        if (markedReadOnly(old.permissions())) throw PlanFileError(kErrPermissionDenied);
    }

    const fs::path temp = tempBeside(dest);
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            const int err = errno;
            throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : kErrPathFileAccess);
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        const int err = errno;
        const bool written = static_cast<bool>(out);
        out.close();
        if (!written || out.fail()) {
            fs::remove(temp, ec);
            throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : kErrDeviceIo);
        }
    }
    if (fs::file_size(temp, ec) != bytes.size() || ec) {
        fs::remove(temp, ec);
        throw PlanFileError(kErrDeviceIo);
    }
    if (existed) fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
    fs::rename(temp, dest, ec);
    if (ec) {
        const std::error_code renameError = ec;
        fs::remove(temp, ec);
        failWith(renameError, kErrPathFileAccess);
    }
}

// Reads the new bytes back as the file will be read when it is opened; a
// refusal there stops the save before the good file is touched.
void checkReadable(const Engine& engine, const std::vector<unsigned char>& bytes, PlanFileHost& host) {
    PlanDocument scratch = engine.doc;
    ProjectionState st = engine.st;
    const PlanFileBytes file(bytes);
    PlanReadContext ctx{scratch, st, file, scratch.app.planPath, 2011, host, nullptr, nullptr};
    try {
        readPlan2011(ctx);
    } catch (const PlanFileError& e) {
        throw PlanFileError(e.number(), e.what(),
                            std::string("This plan cannot be saved: ") + e.what() + ".");
    }
}

}  // namespace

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

    const int n = ev.eventCount;
    if (n < 0 || n > kMaxUserEvents) throw PlanFileError(kErrSubscriptOutOfRange, "the event count");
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
    float inflation = p.inflation;
    if (doc.controls.futureDollarsShown) {
        double rate = 0;
        if (!parseNumber(doc.controls.inflationText, rate)) {
            throw PlanFileError(kErrTypeMismatch, "the inflation box holds no number");
        }
        inflation = static_cast<float>(rate);
    }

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
    w.text(17, " " + std::to_string(n));
    for (int i = 0; i <= n; ++i) {
        w.text(18 + 2 * i, ev.evName[i]);
        w.text(19 + 2 * i, ev.evNote[i]);
    }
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

    // The numeric area: the filler, the events, then S1..S216.
    w.number(numericRecordOffset(0), 0.0f);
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
    for (std::size_t i = 0; i < kSettingRecords.size(); ++i) {
        const SettingRecord& r = kSettingRecords[i];
        s(kFirstSettingRecord + static_cast<int>(i), r.number != nullptr ? alg.*r.number : flagMinus1(alg.*r.flag));
    }
    for (int i = 0; i < kDependentSlots; ++i) {
        const int k = kFirstDependentRecord + 3 * i;
        const auto dependentDate = [](Date d) {
            return d == 0 ? 0.0f : requiredDateNumber(d, "a dependent's date lies outside the years 100 to 9999");
        };
        s(k, dependentDate(alg.depStart[i]));
        s(k + 1, dependentDate(alg.depEnd[i]));
        s(k + 2, encodeDependentLabel(alg.depLabel[i], startValues));
    }
    s(152, requiredDateNumber(p.birthDate, "the birth date lies outside the years 100 to 9999"));
    for (std::size_t i = 0; i < kInterviewRecords.size(); ++i) {
        s(kFirstInterviewRecord + static_cast<int>(i), doc.intvw.*kInterviewRecords[i]);
    }
    w.shortNumber(planRecordOffset(n, 213), doc.mix.roiSource);
    s(214, doc.mix.stockROI);
    s(215, doc.mix.bondROI);
    s(216, doc.mix.cashROI);
    return w.take();
}

bool savePlan(Engine& engine, PlanFileHost& host, const StartValueSource& startValues) {
    PlanDocument& doc = engine.doc;
    const std::string path = doc.app.planPath;
    makeBackup(path);
    host.setBusyPointer(true);
    host.finishPendingEdits();
    try {
        const std::vector<unsigned char> bytes = buildPlanImage(engine, startValues);
        checkReadable(engine, bytes, host);
        writeWholeFile(path, bytes);
    } catch (const PlanFileError& e) {
        reportFileError(host, path, e);
        return false;
    } catch (const std::bad_alloc&) {
        reportFileError(host, path, kErrOutOfMemory);
        return false;
    } catch (const fs::filesystem_error& e) {
        reportFileError(host, path, errorNumberFromErrno(e.code().value()));
        return false;
    }
    doc.app.planChanged = false;
    host.setBusyPointer(false);
    return true;
}

}  // namespace kv
