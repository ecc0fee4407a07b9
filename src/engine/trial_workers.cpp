/*
 * Runs one job at a time on a fixed set of threads, each owning a PlanDocument and an Engine over
 * it. start stores the job under mutex_, raises jobNumber_ and sets busy_ to the worker count.
 * Each thread's serve loop wakes when jobNumber_ differs from the number it last ran, runs the job
 * and lowers busy_. wait sleeps until busy_ is 0 and rethrows the failure kept; the destructor
 * sets stopping_ and joins every thread.
 */
#include "engine/trial_workers.h"

#include <utility>

#include "engine/engine.h"

namespace kv {

struct TrialWorkers::Worker {
    PlanDocument doc;
    Engine engine{doc};
    std::thread thread;
};

TrialWorkers::TrialWorkers(int threads) {
    const int n = threads < 1 ? 1 : threads;
    workers_.reserve(static_cast<std::size_t>(n));
    // Every Worker exists before any thread starts, and each sits behind a unique_ptr, so the &w a
    // thread captures stays valid.
    for (int i = 0; i < n; ++i) workers_.push_back(std::make_unique<Worker>());
    for (int i = 0; i < n; ++i) {
        Worker& w = *workers_[static_cast<std::size_t>(i)];
        w.thread = std::thread([this, &w, i] { serve(w, i); });
    }
}

TrialWorkers::~TrialWorkers() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    jobReady_.notify_all();
    for (auto& w : workers_) {
        if (w->thread.joinable()) w->thread.join();
    }
}

void TrialWorkers::start(std::function<void(Engine&, int)> job) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::move(job);
        ++jobNumber_;
        busy_ = size();
        failure_ = nullptr;
    }
    jobReady_.notify_all();
}

void TrialWorkers::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    jobDone_.wait(lock, [this] { return busy_ == 0; });
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void TrialWorkers::serve(Worker& w, int index) {
    std::uint64_t served = 0;
    for (;;) {
        std::function<void(Engine&, int)> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            jobReady_.wait(lock, [&] { return stopping_ || jobNumber_ != served; });
            if (stopping_) return;
            served = jobNumber_;
            job = job_;
        }
        std::exception_ptr failure;
        try {
            job(w.engine, index);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Only the first exception of a job is kept, and busy_ falls even when the job threw,
            // so wait still returns.
            if (failure && !failure_) failure_ = failure;
            --busy_;
        }
        jobDone_.notify_all();
    }
}

}  // namespace kv
