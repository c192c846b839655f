/*
 * Keeps one replaceable query behind a mutex and answers false while none is set.
 */
#include "framework/analytics/build_flags.h"

#include <mutex>

namespace Orbisk::Analytics {

namespace {
std::mutex gMutex;
std::function<bool()> gQuery;
}  // namespace

bool BuildFlags::IsDev() {
    std::function<bool()> q;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // Copied so that the query runs without the lock held.
        q = gQuery;
    }
    return q ? q() : false;
}

void BuildFlags::SetDevQuery(std::function<bool()> query) {
    std::lock_guard<std::mutex> lock(gMutex);
    gQuery = std::move(query);
}

}  // namespace Orbisk::Analytics
