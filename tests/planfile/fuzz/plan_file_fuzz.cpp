// libFuzzer target: arbitrary bytes opened as a plan file. Build with clang and
// -DKV_BUILD_FUZZ=ON; run with the seeds of tests/planfile/fuzz/corpus, e.g.
//   build/fuzz/src/planfile/plan_file_fuzz tests/planfile/fuzz/corpus
// and copy any crash input it finds into that folder, where the replay test
// picks it up.

#include "planfile/fuzz/plan_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::test::fuzzOnePlanFile(data, size);
    return 0;
}
