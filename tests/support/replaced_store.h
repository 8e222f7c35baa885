// A store that a restart of the interface root replaces, for the tests of what outlives it.
#pragma once

#include "state/store.h"

#include <cstddef>
#include <new>

namespace tw::test {

// The root's next store often takes the memory of the one it replaces, and a coroutine that went
// on writing to the old one would then write into the new one. Here the new store always takes the
// old one's place, so that such a write always shows in it (and the sanitizer sees no freed memory).
class ReplacedStore {
public:
    ReplacedStore() : store_(new (place_) state::Store) {}
    ~ReplacedStore() { store_->~Store(); }
    ReplacedStore(const ReplacedStore&) = delete;
    ReplacedStore& operator=(const ReplacedStore&) = delete;

    state::Store& current() { return *store_; }
    void replace() {
        store_->~Store();
        store_ = new (place_) state::Store;
    }

private:
    alignas(state::Store) std::byte place_[sizeof(state::Store)];
    state::Store* store_;
};

}  // namespace tw::test
