#pragma once
// The threads the Monte Carlo trials run on. Each worker thread owns an engine
// over its own copy of the plan, so that trials run side by side without
// sharing anything; the threads stay alive between analyses and wait for the
// next job.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kv {

struct Engine;

class TrialWorkers {
public:
    // `threads` worker threads (at least one).
    explicit TrialWorkers(int threads);
    ~TrialWorkers();
    TrialWorkers(const TrialWorkers&) = delete;
    TrialWorkers& operator=(const TrialWorkers&) = delete;

    int size() const { return static_cast<int>(workers_.size()); }

    // Starts `job` on every worker, each calling it with its own engine and its
    // number, and returns at once.
    void start(std::function<void(Engine& engine, int worker)> job);
    // Waits until every worker has finished the job started last; an exception
    // a worker's job threw is thrown again here.
    void wait();

private:
    struct Worker;
    void serve(Worker& w, int index);

    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable jobDone_;
    std::function<void(Engine&, int)> job_;
    std::uint64_t jobNumber_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace kv
