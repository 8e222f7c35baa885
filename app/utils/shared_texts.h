// Equal texts read from many rows (document types, states, holders, dates) kept as one shared
// copy each, so that a long list holds every distinct text once instead of once per row.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

namespace tw {

class SharedTexts {
public:
    // The copy kept of the text of these UTF-8 bytes, made and kept the first time: a text seen
    // before is found by its bytes, without decoding them again.
    QString take(QByteArrayView utf8) {
        const std::string_view bytes(utf8.data(), size_t(utf8.size()));
        const auto found = texts_.find(bytes);
        if (found != texts_.end()) return found->second;
        return texts_.emplace(std::string(bytes), QString::fromUtf8(utf8)).first->second;
    }

private:
    // Looked up by a view of the bytes, so that finding a text makes no string.
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> texts_;
};

}  // namespace tw
