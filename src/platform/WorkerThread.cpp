/*
 * Runs posted jobs one at a time on an SDL thread: post and the destructor change the shared state
 * under mutex_ and then signal wake_, while run takes the front job and releases the lock as it
 * works, so that posting need not wait for a job to end.
 */
#include "platform/WorkerThread.h"

#include <SDL.h>

#include <exception>
#include <stdexcept>
#include <string>

WorkerThread::WorkerThread(const char* name) {
    thread_ = SDL_CreateThread(&WorkerThread::run, name, this);
    if (!thread_) throw std::runtime_error(std::string("cannot start a thread: ") + SDL_GetError());
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    // Joined before the members are destroyed, because run still uses them.
    SDL_WaitThread(thread_, nullptr);
}

void WorkerThread::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerThread::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !busy_;
}

int WorkerThread::run(void* self) {
    auto& worker = *static_cast<WorkerThread*>(self);
    std::unique_lock<std::mutex> lock(worker.mutex_);
    for (;;) {
        worker.wake_.wait(lock, [&] { return worker.stopping_ || !worker.jobs_.empty(); });
        if (worker.stopping_) return 0;
        std::function<void()> job = std::move(worker.jobs_.front());
        worker.jobs_.pop_front();
        // Set before the lock is released, or idle would see an empty queue and report true during
        // the job.
        worker.busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception&) {
        }
        lock.lock();
        worker.busy_ = false;
    }
}
