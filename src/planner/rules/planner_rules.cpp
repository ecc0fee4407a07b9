/*
 * Builds the Planner's texts (the plan path from the command line, the start-up questions, the
 * About box, the history and table-update messages) and holds the command rules that need no
 * window. Those rules are the window height for a count of events, converting a shown amount at a
 * rate, the dollar switch's inflation bookkeeping, the new plan's birth-date check and the Make
 * Current steps. chooseFutureDollars parks the entered rate in baseInflation, and
 * chooseTodaysDollars restores it from there. Make Current calls movePlanDateToToday first, and
 * the age it returns feeds keepRetirementAge.
 */
#include "planner/rules/planner_rules.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/rebasing.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "engine/history_file.h"

namespace kv {

namespace {

// The three parts of the number printed after the version text in the About box's first line.
constexpr int kAboutMajor = 11;
constexpr int kAboutMinor = 1;
constexpr int kAboutRevision = 1;

}  // namespace

std::string planPathFromCommandLine(const std::string& commandLine) {
    // A path with blanks arrives in double quotes; only that surrounding pair
    // is removed, so a path is never cut short.
    if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"') {
        // Both ends must be quotes: "\"a b\"" becomes "a b", while a lone opening quote, or a
        // single '"' of size 1, comes back unchanged.
        return commandLine.substr(1, commandLine.size() - 2);
    }
    return commandLine;
}

std::string welcomePromptText(const std::string& versionText) {
    const std::string product = kAppName;
    return "Welcome to " + product + " " + versionText + ".  Do you want to read the " + product +
           " Overview and \"Getting Started\" tutorial first? (recommended)";
}

std::string whatChangedPromptText(const std::string& versionText) {
    return "Data files are converted to a new format when they are saved with this version, and "
           "earlier versions cannot read them afterwards.  Please make backup copies of your data "
           "files before you use them with this version.\r\rThere are several important changes in " +
           versionText + ".  Do you want to review a summary of the changes first?";
}

std::string aboutText(const std::string& versionText, const std::string& websiteAddress) {
    const std::string product = kAppName;
    std::string text = product + " " + versionText + " - " + std::to_string(kAboutMajor) + "." +
                       std::to_string(kAboutMinor) + "." + std::to_string(kAboutRevision) + "  for Linux";
    text += "\n\n";
    text += "Copyright (c) 2011 " + product + " Software.  All rights reserved.";
    text += "\n\n";
    // The web-site button shows only where there is a web site to go to.
    if (websiteAddress.empty()) {
        text += "Questions and suggestions are welcome.";
    } else {
        text += "Questions and suggestions are welcome: use \"Visit Our Website...\" below, or go to " +
                websiteAddress + ".";
    }
    text += "\n\n";
    text += product +
            " Software does not guarantee the technical accuracy of this program or of the "
            "statistical or tax data used in it, and is not liable for any loss or damage resulting "
            "from its use, misuse or failure to perform.";
    return text;
}

std::string historyNotFoundText(const std::vector<std::string>& folders) {
    std::string text = std::string("The monthly history file ") + kHistoryFileName + " was not found";
    // The folders join as " in A or in B", so an empty list gives the bare sentence ending in "was
    // not found.".
    for (std::size_t i = 0; i < folders.size(); ++i) text += (i == 0 ? " in " : " or in ") + folders[i];
    return text + ".";
}

std::string tablesCurrentText(int taxTableYear) {
    return "IRS tables and ROI Calculator values are up to date for " + std::to_string(taxTableYear) +
           ".";
}

int plannerHeight(int eventCount, int designHeight, int rowHeight, int roomBelowTop) {
    int h = designHeight;
    // Up to eight events the design height stays as it is; only rows beyond the eighth add height.
    if (eventCount > kListedEventsInDesign) {
        // Example in twips: 10 events give 9100 + 2250 - 1800 = 9550, then capped at roomBelowTop.
        h = designHeight + rowHeight * eventCount - rowHeight * kListedEventsInDesign;
        if (h > roomBelowTop) h = roomBelowTop;
    }
    return h;
}

int plannerHeightTwips(int eventCount, int roomBelowTopTwips) {
    return plannerHeight(eventCount, kDesignHeightTwips, kEventRowTwips, roomBelowTopTwips);
}

std::string convertShownAmount(const std::string& shown, double rate, double years) {
    double v = 0;
    // Unreadable text counts as 0, so the box then shows a zero amount whatever the rate.
    if (!parseNumber(shown, v)) v = 0;
    // Example: 1000 at rate 3 over 2 years is 1000 × 1.03² = 1060.9 before formatMoney.
    return formatMoney(v * std::pow(1.0 + rate / 100.0, years));
}

void chooseFutureDollars(Engine& e) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    // Only a switch from today's dollars parks the rate; doing it again while future dollars are
    // shown would overwrite baseInflation with the 0 set below.
    if (!doc.controls.futureDollarsShown) {
        p.baseInflation = p.inflation;
        p.inflation = 0;
        // 1 is what chooseTodaysDollars' formula gives for an inflation of 0.
        e.st.deflator = 1;
    }
    p.futureDollars = true;
    doc.controls.futureDollarsShown = true;
}

void chooseTodaysDollars(Engine& e) {
    Plan& p = e.doc.plan;
    p.futureDollars = false;
    e.doc.controls.futureDollarsShown = false;
    // Restores the rate parked by chooseFutureDollars; without a switch before it, whatever
    // baseInflation holds is taken.
    p.inflation = p.baseInflation;
    // Example: inflation 3 gives 1 / 1.03 ≈ 0.9709, stored as a float.
    e.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
}

Check newPlanBirthDate(const std::string& text, Date today, Date& birth, float& age) {
    constexpr const char* kInvalidBirthDate = "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy";
    constexpr double kDaysPerCentury = 36525;
    constexpr double kOldestAge = 200;
    Date d = 0;
    if (!readDateOrYear(text, d)) return Check::refuse(kInvalidBirthDate);
    if (d > today) d -= kDaysPerCentury;  // a two-digit year read as a future one
    // Still in the future (a year typed a century or more ahead): no age can come of it.
    if (d > today) return Check::refuse(kInvalidBirthDate);
    const double years = (today - d) / kDaysPerYear;
    // Written as a negated comparison so that a NaN age is refused as well.
    if (!(years < kOldestAge)) return Check::refuse(kInvalidBirthDate);
    // birth and age are written only on acceptance; every refusal leaves them as they were.
    birth = d;
    age = static_cast<float>(years);
    return Check::accept();
}

float movePlanDateToToday(Engine& e, Date today) {
    Plan& p = e.doc.plan;
    // Rebasing needs both the old and the new Plan Date, so it runs before planDate is
    // overwritten.
    rebaseEventsToPlanDate(e.doc, p.planDate, today);
    p.planDate = today;
    return static_cast<float>((today - p.birthDate) / kDaysPerYear);
}

void keepRetirementAge(Engine& e, float newAge) {
    Plan& p = e.doc.plan;
    // curAge + yearsToRet stays constant: age 40 with 25 years to go and a new age of 42.5 gives
    // 22.5 years, so retirement stays at 65.
    p.yearsToRet = p.curAge + p.yearsToRet - newAge;
    p.curAge = newAge;
    // Called last, once both fields hold their new values.
    calcScheduleAlignment(e);
}

void startDistributionsAtRetirement(Engine& e) {
    Plan& p = e.doc.plan;
    // Life expectancy is taken before distStartAge changes: start 65 with 25 years is 90; retiring
    // at 62 then gives start 62 and 28 years.
    const double lifeExpectancy = p.distYears + p.distStartAge;
    p.distStartAge = p.curAge + p.yearsToRet;
    p.distYears = lifeExpectancy - p.distStartAge;
}

}  // namespace kv
