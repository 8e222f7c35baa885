// What the variable of a test-only hook names: a place and which pass through it counts, "name" or
// "name:N" (the N-th pass, counting from 1). Compiled into the build the tests use only.
#pragma once

#include <QString>
#include <QStringView>

#include <atomic>

namespace tw {

class HookTarget {
public:
    // Read once, from the environment variable of that name; unset, no place is ever reached.
    explicit HookTarget(const char* variable);
    // Whether this pass through the place is the one named: true once at most. Any thread.
    bool reached(QStringView place);

private:
    QString place_;
    int pass_ = 1;
    std::atomic<int> seen_{0};
};

}  // namespace tw
