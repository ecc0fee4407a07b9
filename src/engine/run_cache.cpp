#include "engine/run_cache.h"

#include "engine/engine.h"

#include <cmath>

namespace kv {

ProjectionScope::ProjectionScope(Engine& e) : e_(e) {
    if (e_.caches.depth++ == 0) {
        refreshEventSteps(e_);
        refreshTaxYears(e_);
    }
}

ProjectionScope::~ProjectionScope() { --e_.caches.depth; }

void dropRunCaches(Engine& e) {
    e.caches.events.known = false;
    e.caches.tax.known = false;
    EngineMemo& m = e.memo;
    m.powerBase = std::nan("");
    m.powersKnown = 0;
    m.tableFactorKnown = false;
    for (EngineMemo::Power& p : m.powerSlots) p.known = false;
    e.st.stepCalendar.valid = false;
}


}  // namespace kv
