#pragma once

#include "model/person_object.h"

#include <QList>
#include <QString>

#include <memory>

namespace tw {

// One expandable panel of the share and cancel-share sheets.
struct ExpansionPanelListObject {
    QString title;
    QString detail;
    bool isExpanded = false;
    QList<std::shared_ptr<PersonObject>> persons;
};

}  // namespace tw
