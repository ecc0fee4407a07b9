#include "planfile/open_plan.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "planfile/file_errors.h"
#include "planfile/file_io.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_layout.h"
#include "planfile/plan_readers.h"

namespace kv {

namespace fs = std::filesystem;

namespace {


using Reader = bool (*)(PlanReadContext&);
using Migration = void (*)(PlanReadContext&);

struct LayoutRow {
    Reader reader = nullptr;        // null: the version is refused
    Migration migration = nullptr;  // the first step of the chain, or none
};

// The dispatch by header version, tested in this order.
LayoutRow layoutFor(int v) {
    if (v < 2) return {readPlanV1, upgradeTo2006};
    if (v < 3) return {readPlanV2, upgradeTo2006};
    if (v < 4) return {readPlanV3, upgradeTo2006};
    if (v < 2005) return {readPlanV4, upgradeTo2006};
    if (v == 2005) return {readPlan2005, upgradeTo2006};
    if (v == 2006) return {readPlan2006, upgradeTo2007};
    if (v == 2007) return {readPlan2007, upgradeTo2010};
    if (v < 2010) return {readPlan2008, upgradeTo2010};
    if (v == 2010) return {readPlan2010, nullptr};
    if (v == 2011) return {readPlan2011, nullptr};
    return {};
}

// Reads the file whole (as far as any plan file reaches).
std::vector<unsigned char> loadFile(const std::string& path) {
    const std::string bytes = readFileBytes(path, kMaxPlanFileBytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool hasPlanTag(std::span<const unsigned char> bytes) {
    if (bytes.size() < 8) return false;
    const std::string tag(reinterpret_cast<const char*>(bytes.data()), 8);
    return tag == std::string(kProductTag).substr(0, 8) || tag == kSiblingTag;
}

// The values the current layout derives when it reads a plan, derived again
// for a plan of any layout: an older layout's migration works some of them out
// otherwise (ages in double precision, the Plan Date without the current
// reader's tenth of a day, the Roth contributions apart from the Interview's
// basis), and the plan opened must be the one its next save gives back.
void deriveAsTheCurrentLayoutReads(PlanDocument& doc) {
    Plan& p = doc.plan;
    keepStoredPrecision(p);
    const Date planDate = datePart(p.birthDate + static_cast<double>(p.curAge) * kDaysPerYear + 0.1);
    if (isStorableDate(planDate)) p.planDate = planDate;
    p.rothContrib = doc.intvw.intvwRothBasis;
    const float ssAge = storedSocialSecurityAge(doc);
    if (std::isfinite(ssAge)) p.ssAge = ssAge;
    p.ssIncome = doc.events.evGeneric[0] + doc.events.evTaxable[0];
    doc.controls.deathText = formatRate(p.distStartAge + p.distYears);
}

// The steps after any reader, and the way out whatever the result.
void finishOpen(Engine& engine, PlanFileHost& host, bool read, bool closingSteps) {
    AppState& app = engine.doc.app;
    if (closingSteps && read) deriveAsTheCurrentLayoutReads(engine.doc);
    if (closingSteps) {
        applyRoiSource(engine.doc);
        calcScheduleAlignment(engine);
        app.planChanged = false;
    }
    if (!read) app.planPath = kUntitledPlanPath;
    host.setBusyPointer(false);
    app.loadingPlan = false;
}

}  // namespace

int parseVersion(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    const std::string last = text.substr(end >= 4 ? end - 4 : 0, end >= 4 ? 4 : end);
    std::size_t i = 0;
    while (i < last.size() && (last[i] == ' ' || last[i] == '\t')) ++i;
    bool negative = false;
    if (i < last.size() && (last[i] == '-' || last[i] == '+')) {
        negative = last[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < last.size() && last[i] >= '0' && last[i] <= '9'; ++i) value = value * 10 + (last[i] - '0');
    return negative ? -value : value;
}

bool openPlanBytes(Engine& engine, PlanFileServices& services, std::span<const unsigned char> bytes) {
    PlanDocument& doc = engine.doc;
    PlanFileHost& host = services.host;
    const std::string path = doc.app.planPath;
    host.setBusyPointer(true);
    doc.app.loadingPlan = true;

    if (!hasPlanTag(bytes)) {
        host.showMessage(path + " is not a " + kProductTag + " data file", MessageIcon::None);
        finishOpen(engine, host, false, false);
        return false;
    }
    const std::string header(reinterpret_cast<const char*>(bytes.data()),
                             bytes.size() < kHeaderBytes ? bytes.size() : kHeaderBytes);
    const int version = parseVersion(header);
    const LayoutRow row = layoutFor(version);
    if (row.reader == nullptr) {
        // A layout newer than this release: refused with no error pending.
        reportFileError(host, path, kErrNone);
        finishOpen(engine, host, false, false);
        return false;
    }

    // Read into a copy of the plan, with the events, the Interview and the
    // asset list emptied as a fresh read needs them.
    bool read = false;
    PlanDocument fresh;
    ProjectionState st = engine.st;
    const bool ran = reportingFileErrors(host, path, [&] {
        fresh = doc;
        fresh.events = FinancialEvents{};
        resetInterviewData(fresh);
        fresh.intvw.assetEntryMethod = -1;
        const PlanFileBytes file(bytes);
        PlanReadContext ctx{fresh, st, file, path, version, host, &services.prompter, &services.settings};
        read = row.reader(ctx);
        if (read && row.migration != nullptr) row.migration(ctx);
        // The layouts before 2011 keep no Assets at Retirement Age: the plan
        // shows, and a Calc aims at, the assets at the distribution start
        // they keep, as the current layout does for a file that has none.
        if (read && row.reader != readPlan2011) fresh.plan.retAssets = fresh.plan.distStartAssets;
    });
    if (!ran) {
        // The plan held before stays.
        finishOpen(engine, host, false, false);
        return false;
    }

    if (read) {
        doc = std::move(fresh);
        engine.st = st;
    }
    finishOpen(engine, host, read, true);
    return read;
}

bool openPlan(Engine& engine, PlanFileServices& services) {
    PlanFileHost& host = services.host;
    host.setBusyPointer(true);
    engine.doc.app.loadingPlan = true;
    std::vector<unsigned char> bytes;
    if (!reportingFileErrors(host, engine.doc.app.planPath,
                             [&] { bytes = loadFile(engine.doc.app.planPath); })) {
        finishOpen(engine, host, false, false);
        return false;
    }
    return openPlanBytes(engine, services, bytes);
}

}  // namespace kv
