#include "engine/run_cache.h"

#include "engine/engine.h"

#include <cmath>

namespace kv {

namespace {

// A new generation for the kept later years: older ones count as unknown.
void nextGeneration(LookAheadCache& c, std::uint32_t& generation) {
    if (++generation != 0) return;
    for (AheadYear& y : c.years) y.eventsGeneration = y.roomGeneration = 0;
    for (AheadStep& s : c.steps) s.eventsGeneration = s.roomGeneration = 0;
    c.eventsGeneration = c.roomGeneration = 1;
}

}  // namespace

ProjectionScope::ProjectionScope(Engine& e) : e_(e) {
    if (e_.caches.depth++ == 0) {
        if (e_.caches.keepNothing) dropRunCaches(e_);
        const bool events = refreshEventSteps(e_);
        const bool tax = refreshTaxYears(e_);
        // The later years' events are in projection dollars, which the tax
        // inputs name (future dollars shown, the rate).
        LookAheadCache& ahead = e_.caches.ahead;
        if (events || tax) nextGeneration(ahead, ahead.eventsGeneration);
        if (tax) nextGeneration(ahead, ahead.roomGeneration);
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
    m.distributionGrowth.known = false;
    m.accumulationGrowth.known = false;
    for (PlannerControls::InflationFactor& f : e.doc.controls.inflationFactors) f.known = false;
    e.st.stepCalendar.valid = false;
}


}  // namespace kv
