#include "engine/run_cache.h"

#include "engine/engine.h"

namespace kv {

ProjectionScope::ProjectionScope(Engine& e) : e_(e) {
    if (e_.caches.depth++ == 0) {
        refreshEventSteps(e_);
        refreshTaxYears(e_);
    }
}

ProjectionScope::~ProjectionScope() { --e_.caches.depth; }


}  // namespace kv
