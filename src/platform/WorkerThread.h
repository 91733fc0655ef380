#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

struct SDL_Thread;

// One background thread running posted jobs in the order they came. A job that throws is dropped: whoever
// needs its result asks again on their own thread and learns why. Jobs not yet started when the worker is
// destroyed are dropped too; the one running is finished first. An SDL thread, so that SDL's own per-thread
// state (the error text of a failed call) is freed with it.
class WorkerThread {
public:
    explicit WorkerThread(const char* name);  // throws std::runtime_error when no thread can be made
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> job);
    bool idle() const;  // nothing waiting or running

private:
    static int run(void* self);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, stopping_ = false;
    SDL_Thread* thread_ = nullptr;  // started once the rest is made
};
