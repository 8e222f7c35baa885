#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace tw::test {

namespace detail {
// Turns the event loop until done is set or the deadline passes; false on time-out.
bool spinUntil(const bool& done, int timeoutMs);

template <typename T>
struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
};

template <typename T>
QCoro::Task<> capture(QCoro::Task<T> inner, std::shared_ptr<TaskState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) co_await std::move(inner);
        else state->value.emplace(co_await std::move(inner));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}
}  // namespace detail

// Runs a coroutine to its end on this thread's event loop and gives its value, rethrowing its
// exception. (QCoro::waitFor hangs when the coroutine throws.) Throws after timeoutMs.
template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 30000) {
    auto state = std::make_shared<detail::TaskState<T>>();
    auto running = detail::capture(std::move(task), state);
    if (!detail::spinUntil(state->done, timeoutMs))
        throw std::runtime_error("runTask: the coroutine did not finish in time");
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state->value);
}

}  // namespace tw::test
