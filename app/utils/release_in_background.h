// Lets go of a value on a pool thread, so that when it held the last reference to a long list
// (tens of thousands of records), freeing the list costs that thread and not a turn of the UI
// thread's event loop.
#pragma once

#include <QThreadPool>

#include <utility>

namespace tw {

template <typename T>
void releaseInBackground(T value) {
    // Reset inside the job: the job's copy is let go there, whenever the pool frees the job itself.
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held = T(); });
}

}  // namespace tw
