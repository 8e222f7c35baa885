#pragma once

#include <QJsonObject>
#include <QString>

namespace tw {

// The answer of the one-time code request.
struct RequestPinDetailsObject {
    QString pinNum;
    QString validadData;

    static RequestPinDetailsObject fromJson(const QJsonObject& object);
};

}  // namespace tw
