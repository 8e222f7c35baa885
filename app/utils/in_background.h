// A job run on a thread of a pool, its result or its exception answered on a future that the
// caller awaits: the caller's thread stays free while the job runs.
#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>

namespace tw {

// The exception reaches the awaiting caller as it was thrown (QtConcurrent would wrap it).
template <class Job>
QFuture<std::invoke_result_t<Job&>> inBackground(QThreadPool& pool, Job job) {
    using Result = std::invoke_result_t<Job&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> answer = promise->future();
    promise->start();
    pool.start([promise, job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) job();
            else promise->addResult(job());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return answer;
}

}  // namespace tw
