#pragma once
// The readers of every plan-file layout and the migrations that bring an older
// plan up to date. openPlan picks one by the header's version. Each reader
// fills the document of its context and throws PlanFileError for anything it
// cannot read; it returns false only when the user gives up at the password
// prompt of a protected plan.

#include <string>

#include "planfile/plan_layout.h"

namespace kv {

struct PlanDocument;
struct ProjectionState;
class PlanFileHost;
class PasswordPrompter;
class SettingsStore;

struct PlanReadContext {
    PlanDocument& doc;          // the document being filled
    ProjectionState& st;        // the projection state the file also holds
    const PlanFileBytes& file;  // the whole file
    std::string path;           // caption of the password prompt
    int version = 0;            // the header's version
    PlanFileHost& host;
    // The prompt for a protected plan; null when a plan is read back only to
    // check it, which asks nothing.
    PasswordPrompter* prompter = nullptr;
    const SettingsStore* settings = nullptr;
};

// The current layout, versions 2011 up to (not including) 2012.
bool readPlan2011(PlanReadContext& ctx);

// The older layouts. readPlan2008 serves 2008 and 2009.
bool readPlan2010(PlanReadContext& ctx);
bool readPlan2008(PlanReadContext& ctx);
bool readPlan2007(PlanReadContext& ctx);
bool readPlan2006(PlanReadContext& ctx);
bool readPlan2005(PlanReadContext& ctx);
bool readPlanV4(PlanReadContext& ctx);
bool readPlanV3(PlanReadContext& ctx);
bool readPlanV2(PlanReadContext& ctx);
bool readPlanV1(PlanReadContext& ctx);

// The migration chain: each step ends by running the next one
// (upgradeTo2006 -> upgradeTo2007 -> upgradeTo2010).
void upgradeTo2006(PlanReadContext& ctx);
void upgradeTo2007(PlanReadContext& ctx);
void upgradeTo2010(PlanReadContext& ctx);

}  // namespace kv
