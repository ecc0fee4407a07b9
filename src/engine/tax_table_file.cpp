#include "engine/tax_table_file.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/money_rules.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "model/text.h"

namespace kv {

namespace {

// A tables file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxTablesFileBytes = 64 * 1024;

constexpr const char* kQuestion =
    "Automatically update IRS tables and ROI Calculator values for the current year from the "
    "internet?";

// The values of a file in order: separated by commas or line breaks (a comma
// at the end of a line included); blank lines are skipped, an empty value
// between two commas is not a number.
bool splitValues(std::string_view text, std::vector<double>& values, std::string& problem) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
    std::size_t lineStart = 0;
    int lineNo = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNo;
        if (!trimBlanks(line).empty()) {
            std::size_t fieldStart = 0;
            while (true) {
                const std::size_t comma = line.find(',', fieldStart);
                const std::string_view field = line.substr(
                    fieldStart, comma == std::string_view::npos ? std::string_view::npos
                                                                : comma - fieldStart);
                // A comma that ends a line only separates it from the next one.
                if (comma == std::string_view::npos && fieldStart > 0 &&
                    trimBlanks(field).empty()) {
                    break;
                }
                double v = 0;
                if (!parseDataNumber(field, v)) {
                    problem = "line " + std::to_string(lineNo) + ": \"" +
                              std::string(trimBlanks(field)) + "\" is not a number";
                    return false;
                }
                values.push_back(v);
                if (values.size() > kTablesFileValues) {
                    problem = "more than " + std::to_string(kTablesFileValues) + " values";
                    return false;
                }
                if (comma == std::string_view::npos) break;
                fieldStart = comma + 1;
            }
        }
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
    }
    if (values.size() < kTablesFileValues) {
        problem = "only " + std::to_string(values.size()) + " of " +
                  std::to_string(kTablesFileValues) + " values";
        return false;
    }
    return true;
}

// Reads the values in file order, checking each against its field.
class ValueReader {
public:
    explicit ValueReader(const std::vector<double>& values) : values_(values) {}

    const std::string& problem() const { return problem_; }
    bool ok() const { return problem_.empty(); }

    double next() { return values_[index_++]; }

    // A whole number from lo to hi.
    bool whole(double& v, double lo, double hi, const char* what) {
        v = next();
        if (v == std::trunc(v) && v >= lo && v <= hi) return true;
        return fail(what, "must be a whole number from " + wholeText(lo) + " to " + wholeText(hi));
    }
    // An amount from 0 up to what a Single holds.
    bool amount(float& out, const char* what) {
        const double v = next();
        if (v >= 0 && v <= FLT_MAX) {
            out = static_cast<float>(v);
            return true;
        }
        return fail(what, "must be an amount not below 0");
    }
    bool amount(double& out, const char* what) {
        const double v = next();
        if (v >= 0) {
            out = v;
            return true;
        }
        return fail(what, "must be an amount not below 0");
    }
    bool fail(const char* what, const std::string& rule) {
        if (problem_.empty()) {
            problem_ = "value " + std::to_string(index_) + " (" + what + ") " + rule;
        }
        return false;
    }

private:
    static std::string wholeText(double x) { return std::to_string(static_cast<long long>(x)); }

    const std::vector<double>& values_;
    std::size_t index_ = 0;
    std::string problem_;
};

bool readFileText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One byte more than a tables file may hold tells a file that is too large.
    std::string buffer(kMaxTablesFileBytes + 1, '\0');
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (in.bad()) return false;
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > kMaxTablesFileBytes) return false;
    buffer.resize(got);
    text = std::move(buffer);
    return true;
}

// Writes text and one line break to the folder's tables file: first to a
// temporary file beside it, then renamed into place, so that a failed write
// never leaves a damaged file. Returns 0 or the platform's error number.
int writeTablesFile(const std::string& folder, const std::string& text) {
    const std::string path = tablesFilePath(folder);
    const std::string temp = path + ".new";
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return errno != 0 ? errno : EIO;
    const std::string body = text + "\n";
    bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    ok = std::fflush(f) == 0 && ok;
    int err = ok ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(f) != 0 && err == 0) err = errno != 0 ? errno : EIO;
    if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) err = errno != 0 ? errno : EIO;
    if (err != 0) std::remove(temp.c_str());
    return err;
}

std::string yearText(int year) { return std::to_string(year); }

}  // namespace

bool parseDataNumber(std::string_view text, double& out) {
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) return false;
    }
    if (t.empty()) return false;
    double v = 0;
    const char* end = t.data() + t.size();
    const auto [stop, ec] = std::from_chars(t.data(), end, v, std::chars_format::general);
    if (ec != std::errc{} || stop != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseTablesText(std::string_view text, TablesFile& out, std::string& problem) {
    std::vector<double> values;
    values.reserve(kTablesFileValues);
    if (!splitValues(text, values, problem)) return false;

    ValueReader r(values);
    TablesFile f;
    TaxTables& t = f.tax;
    double year = 0;
    r.whole(year, 1, kTablesYearLimit * 10.0, "the table year");
    t.taxTableYear = static_cast<int>(year);

    for (int status = 1; status <= kFilingStatusCount; ++status) {
        float below = 0;
        for (int bracket = 1; bracket <= kBracketTops; ++bracket) {
            const double v = r.next();
            if (!(v > below && v <= FLT_MAX)) {
                r.fail("a bracket top", "must be above 0 and above the top before it");
            }
            t.fedBrackets[status][bracket] = static_cast<float>(v);
            below = static_cast<float>(v);
        }
    }
    for (int bracket = 1; bracket <= kTaxRates; ++bracket) {
        const double v = r.next();
        if (!(v >= 0 && v < 1)) r.fail("a bracket rate", "must be a fraction from 0 up to 1");
        t.fedRates[bracket] = static_cast<float>(v);
    }
    r.amount(t.exemptionAmt, "the exemption");
    for (int s = 1; s <= kFilingStatusCount; ++s) r.amount(t.stdDeduction[s], "a standard deduction");
    for (int s = 1; s <= kFilingStatusCount; ++s) r.amount(t.deduction65[s], "a deduction from 65");
    for (int s = 1; s <= kFilingStatusCount; ++s) r.amount(t.ssTaxBase[s], "a Social Security base");
    for (int s = 1; s <= kFilingStatusCount; ++s) {
        double v = 0;
        r.whole(v, 0, INT32_MAX, "an exemption phase-out");
        t.exemptPhaseOut[s] = static_cast<std::int32_t>(v);
    }
    for (int s = 1; s <= kFilingStatusCount; ++s) r.amount(t.statusLimits[s], "a status limit");
    for (double& average : f.averages) {
        average = r.next();
        if (!(average > -100 && average < 100)) {
            r.fail("a historical average", "must be a percentage above -100 and below 100");
        }
    }
    if (!r.ok()) {
        problem = r.problem();
        return false;
    }
    out = f;
    return true;
}

bool isNewerTablesYear(int fileYear, int yearInForce) {
    return fileYear > yearInForce && fileYear < kTablesYearLimit;
}

void applyTablesFile(PlanDocument& doc, const TablesFile& file) {
    doc.tax = file.tax;
    for (int i = 0; i < kHistoricalAverages; ++i) *doc.hist.averageInFileOrder(i) = file.averages[i];
}

std::string tablesFilePath(const std::string& folder) {
    if (folder.empty()) return kTablesFileName;
    if (folder.back() == '/') return folder + kTablesFileName;
    return folder + "/" + kTablesFileName;
}

namespace {

// Takes the tables file in the folder when it is complete and newer than the
// tables in force; false leaves everything as it was.
bool takeNewerTablesFile(PlanDocument& doc, const std::string& folder) {
    std::string text;
    TablesFile file;
    std::string problem;
    if (!readFileText(tablesFilePath(folder), text) || !parseTablesText(text, file, problem) ||
        !isNewerTablesYear(file.tax.taxTableYear, doc.tax.taxTableYear)) {
        return false;
    }
    applyTablesFile(doc, file);
    return true;
}

}  // namespace

bool readTables(PlanDocument& doc, const std::string& folder) {
    if (takeNewerTablesFile(doc, folder)) return true;
    // The built-in tables and averages. Only the tables: the dependents belong
    // to the open plan, and a tables file that cannot be used must not erase them.
    loadBuiltInTaxTables(doc.tax);
    loadRiskArrays(doc.hist);
    return false;
}

std::string tablesFileUrl(const std::string& server) {
    std::string s(trimBlanks(server));
    while (!s.empty() && s.back() == '/') s.pop_back();
    if (s.empty()) return "";
    return s + "/" + kTablesFileName;
}

TableUpdateOutcome updateTables(PlanDocument& doc, const std::string& folder,
                                const TableUpdateServices& sv) {
    const int currentYear = yearOf(sv.clock.today());
    if (currentYear <= doc.tax.taxTableYear) return TableUpdateOutcome::NotDue;

    // A newer good file already in the folder is taken. One that is not newer
    // than the tables in force is left alone: reading it again would replace
    // the tables it gave with the built-in ones.
    if (takeNewerTablesFile(doc, folder)) applyRoiSource(doc);
    if (currentYear <= doc.tax.taxTableYear) return TableUpdateOutcome::TablesCurrent;

    TableUpdateHost& host = sv.host;
    auto unavailable = [&] {
        host.showMessage("Updates for " + yearText(currentYear) + " unavailable (will continue using " +
                             yearText(doc.tax.taxTableYear) + " values and try again later).",
                         UpdateIcon::Error);
        return TableUpdateOutcome::Unavailable;
    };
    auto downloadFailed = [&] {
        host.setBusy(false);
        host.showMessage("Failure downloading " + yearText(currentYear) +
                             " updates from Quarrydale Software (will continue using " +
                             yearText(doc.tax.taxTableYear) + " values and try again later).",
                         UpdateIcon::Error);
        return TableUpdateOutcome::DownloadFailed;
    };

    const std::string url = tablesFileUrl(getSettingCompat(sv.settings, kTablesServerKey));
    if (url.empty()) return unavailable();

    double updated = 0;
    if (!parseNumber(getSettingCompat(sv.settings, kYearTablesUpdatedKey), updated)) updated = 0;
    if (updated != currentYear && !host.askYesNo(kQuestion)) return TableUpdateOutcome::Declined;

    host.setBusy(true);
    std::string text;
    if (!sv.downloader.fetchText(url, text) || text.empty()) return downloadFailed();

    // The download is checked in full before it replaces anything.
    TablesFile file;
    std::string problem;
    if (!parseTablesText(text, file, problem)) return downloadFailed();
    if (!isNewerTablesYear(file.tax.taxTableYear, doc.tax.taxTableYear)) {
        host.setBusy(false);
        return unavailable();
    }

    if (const int err = writeTablesFile(folder, text); err != 0) {
        host.setBusy(false);
        host.showMessage("Could not write " + tablesFilePath(folder) + " - Error " +
                             std::to_string(err) +
                             ".  Update could not be completed (will continue using " +
                             yearText(doc.tax.taxTableYear) + " values and try again later).",
                         UpdateIcon::Error);
        return TableUpdateOutcome::WriteFailed;
    }

    host.setBusy(false);
    applyTablesFile(doc, file);
    // The expected returns follow the new averages.
    applyRoiSource(doc);
    if (doc.tax.taxTableYear >= currentYear) {
        host.showMessage("IRS tables and ROI Calculator values have been updated for " +
                             yearText(doc.tax.taxTableYear),
                         UpdateIcon::Information);
        return TableUpdateOutcome::Updated;
    }
    return unavailable();
}

}  // namespace kv
