#pragma once
// One fuzz input: arbitrary bytes opened as a plan file. Whatever the bytes,
// the open must end without a crash; a plan that opens must save and open
// again. Shared by the libFuzzer target and the replay test.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "planfile/open_plan.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_writer.h"
#include "planfile/planfile_test_support.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"

namespace kv::test {

inline void fuzzOnePlanFile(const std::uint8_t* data, std::size_t size) {
    PlanDocument doc;
    makeDefaultPlan(doc);
    Engine engine(doc);
    RecordingHost host;
    InMemorySettingsStore settings;
    saveSettingCompat(settings, kMasterPasswordKey, "fuzz master");
    ScriptedPasswordPrompter prompter({"a wrong guess", "fuzz master"});
    PlanFileServices services{host, prompter, settings};
    doc.app.planPath = "fuzz.tdw";
    if (!openPlanBytes(engine, services, std::span<const unsigned char>(data, size))) return;

    // What was read can be written and read back.
    const std::vector<unsigned char> image = buildPlanImage(engine);
    PlanDocument again;
    makeDefaultPlan(again);
    Engine engine2(again);
    ScriptedPasswordPrompter prompter2({"fuzz master"});
    PlanFileServices services2{host, prompter2, settings};
    again.app.planPath = "fuzz-again.tdw";
    if (!openPlanBytes(engine2, services2, image)) std::abort();
}

}  // namespace kv::test
