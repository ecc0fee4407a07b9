// Start-up to a shown cover screen: the program started with
// --quit-when-shown, which ends it as soon as its first window has been
// painted, timed from the start of the process to its end. Each run has a
// settings store of its own in which this version already ran, so no
// first-run prompt waits for an answer. The window is drawn on Qt's
// offscreen platform unless QT_QPA_PLATFORM chooses another (xvfb-run with
// QT_QPA_PLATFORM=xcb for a real X server). Target: the cover screen shown
// within 100 ms on an idle machine (the figure the program prints); the time
// taken here also holds the loading of the shared libraries and the end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A home of its own: the settings say this version ran before.
fs::path prepareHome() {
    const fs::path home = fs::temp_directory_path() / ("kv-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(home / "config" / "Kestrelvane");
    fs::create_directories(home / "data");
    std::ofstream(home / "config" / "Kestrelvane" / "Kestrelvane.conf") << "[Settings]\nVersion=Desk Release 2011\n";
    return home;
}

bool runOnce(const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string var = *e;
        if (var.rfind("XDG_CONFIG_HOME=", 0) == 0 || var.rfind("XDG_DATA_HOME=", 0) == 0) continue;
        env.push_back(var);
    }
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = KV_PROGRAM_PATH;
    std::string flag = "--quit-when-shown";
    char* argv[] = {program.data(), flag.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToShownCover(benchmark::State& state) {
    const fs::path home = prepareHome();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runOnce(home)) {
            state.SkipWithError("the program did not start and end by itself");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}
BENCHMARK(BM_StartupToShownCover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
