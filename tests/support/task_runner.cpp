#include "task_runner.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tw::test::detail {

bool spinUntil(const bool& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done;
}

}  // namespace tw::test::detail
