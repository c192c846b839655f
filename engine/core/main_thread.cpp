/*
 * Lets any thread queue work that the main thread runs when it calls Drain. The queue is guarded
 * by a mutex, but the main thread's id is not, so call Bind before other threads start.
 */
#include "engine/core/main_thread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine {

namespace {
std::mutex gMutex;
std::deque<std::function<void()>> gQueue;
// Until Bind is called, the thread that ran static initialisation counts as the main one.
std::thread::id gMainId = std::this_thread::get_id();
}  // namespace

void MainThread::Bind() {
    gMainId = std::this_thread::get_id();
}
bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == gMainId;
}

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(gMutex);
    gQueue.push_back(std::move(fn));
}

int MainThread::Drain() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // Taking the whole queue lets tasks run without the lock, so a task may call Post; what it
        // adds waits for the next Drain.
        work.swap(gQueue);
    }
    int n = 0;
    for (auto& fn : work) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("main-thread task: ") + e.what());
        }
        // A task that threw a standard exception is logged and counted too.
        ++n;
    }
    return n;
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(gMutex);
    gQueue.clear();
}

}  // namespace engine
