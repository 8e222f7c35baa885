#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <unistd.h>
#include <cstdio>

namespace tw::test {

// Sends the process's standard output to a file while it lives, so that a test reads the
// console lines the code under test printed.
class StdoutCapture {
public:
    StdoutCapture() {
        file_.open();
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        dup2(file_.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    QStringList lines() const {
        std::fflush(stdout);
        QFile copy(file_.fileName());
        if (!copy.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(copy.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace tw::test
