// One call at a time for actions that must not overlap, such as a PIN check or a wizard step's
// backend call. A press that finds a call running is dropped (tryTake); a caller that must run
// after it waits its turn (take), in the order of arrival.
#pragma once

#include <coroutine>
#include <deque>
#include <optional>
#include <utility>

namespace tw::auth {

class Turns {
public:
    // Held while the call runs; the next waiting caller goes on when it ends.
    class [[nodiscard]] Turn {
    public:
        explicit Turn(Turns* owner) : owner_(owner) {}
        Turn(Turn&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (owner_) owner_->release();
        }

    private:
        Turns* owner_;
    };

    class Awaiter {
    public:
        explicit Awaiter(Turns* turns) : turns_(turns) {}
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting) { turns_->waiting_.push_back(waiting); }
        // A waiting caller is handed the turn by the one before it; it never has to take it.
        Turn await_resume() noexcept { return Turn(turns_); }

    private:
        Turns* turns_;
    };

    bool busy() const { return busy_; }
    // The turn at once, or nothing while another call runs.
    std::optional<Turn> tryTake();
    // The turn after every call that came before.
    Awaiter take() { return Awaiter(this); }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

}  // namespace tw::auth
