// The readers of the layouts before 2011 and the migration chain are not part
// of this release yet. Until they are, a plan of such a layout is refused with
// a message that says so; nothing of it is read.

#include "planfile/file_errors.h"
#include "planfile/plan_readers.h"

namespace kv {

namespace {

[[noreturn]] void refuseOlderLayout(const PlanReadContext& ctx) {
    throw PlanFileError(kErrInvalidFormat, "older layout",
                        "This plan was saved in the file layout of version " +
                            std::to_string(ctx.version) +
                            ", which this release of Kestrelvane cannot open.");
}

}  // namespace

bool readPlan2010(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlan2008(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlan2007(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlan2006(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlan2005(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlanV4(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlanV3(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlanV2(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
bool readPlanV1(PlanReadContext& ctx) { refuseOlderLayout(ctx); }

void upgradeTo2006(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
void upgradeTo2007(PlanReadContext& ctx) { refuseOlderLayout(ctx); }
void upgradeTo2010(PlanReadContext& ctx) { refuseOlderLayout(ctx); }

}  // namespace kv
