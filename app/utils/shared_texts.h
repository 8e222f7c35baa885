// Equal texts read from many rows (document types, states, holders, dates) kept as one shared
// copy each, so that a long list holds every distinct text once instead of once per row.
#pragma once

#include <QSet>
#include <QString>

namespace tw {

class SharedTexts {
public:
    // The copy kept of an equal text, or text itself, kept from now on.
    QString take(const QString& text) {
        const auto found = texts_.constFind(text);
        if (found != texts_.cend()) return *found;
        texts_.insert(text);
        return text;
    }

private:
    QSet<QString> texts_;
};

}  // namespace tw
