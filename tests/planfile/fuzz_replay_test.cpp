#include <gtest/gtest.h>

#include <filesystem>

#include "planfile/fuzz/plan_fuzz_entry.h"

namespace kv {
namespace {

// Replays the fuzz target's seeds and every crash input kept beside them.
TEST(FuzzReplay, EveryKeptInputEndsCleanly) {
    const std::filesystem::path corpus(KV_PLANFILE_CORPUS_DIR);
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        const auto bytes = test::readBytes(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        test::fuzzOnePlanFile(bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 4);
}

}  // namespace
}  // namespace kv
