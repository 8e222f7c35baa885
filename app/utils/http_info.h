#pragma once

#include <QString>

namespace tw {

// One backend endpoint: a path relative to the base URL and a method.
struct HttpInfo {
    QString path;
    QString method;
    bool cached = false;

    QString toString() const;
};

}  // namespace tw
