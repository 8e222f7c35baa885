#pragma once

#include "utils/json_reader.h"

#include <QJsonObject>
#include <QList>

#include <memory>

namespace tw {

// "recordCount" of a list answer.
struct RecordCount {
    int listedRecs = 0;
    int totalRecs = 0;
};

// A list answer of the backend: {"recordCount": {...}, "resultData": [...]}. Items are read by
// Item::fromJson in the answer's order.
template <class Item>
struct ListEnvelope {
    RecordCount recordCount;
    QList<std::shared_ptr<Item>> resultData;

    static ListEnvelope fromJson(const QJsonObject& object) {
        const json::Reader reader(object);
        ListEnvelope envelope;
        if (const auto count = reader.object(u"recordCount")) {
            envelope.recordCount.listedRecs = count->requiredInt32(u"listedRecs");
            envelope.recordCount.totalRecs = count->requiredInt32(u"totalRecs");
        }
        if (const auto items = reader.array(u"resultData")) {
            for (const QJsonValue& item : *items)
                envelope.resultData.append(
                    std::make_shared<Item>(Item::fromJson(json::Reader::asObject(item, u"resultData"))));
        }
        return envelope;
    }
};

}  // namespace tw
