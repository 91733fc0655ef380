#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One background thread running posted jobs in the order they came. A job that throws is dropped: whoever
// needs its result asks again on their own thread and learns why. Jobs not yet started when the worker is
// destroyed are dropped too; the one running is finished first.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> job);
    bool idle() const;  // nothing waiting or running

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;  // last, so that it starts once the rest is made
};
