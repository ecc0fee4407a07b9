#include "engine/engine_host.h"

#include "engine/engine.h"
#include "model/records.h"

namespace kv {

EngineHost& hostOf(const Engine& e) {
    // Stateless, so one shared instance serves every engine without a host.
    static NullEngineHost silent;
    if (e.host != nullptr) return *e.host;
    return silent;
}

}  // namespace kv
