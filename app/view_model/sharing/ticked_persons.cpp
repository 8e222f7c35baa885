#include "view_model/sharing/ticked_persons.h"

#include "utils/console.h"

#include <QStringList>

#include <algorithm>

namespace tw::sharing {

namespace {

void printFlag(const char* name, bool value) {
    console::printLine(QString::fromLatin1(name) + QStringLiteral(": ") +
                       (value ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace

void TickedPersons::add(state::Store& ref, const std::shared_ptr<PersonObject>& person) const {
    ref.read(ticked)->push_back(person);
    ref.toggle(refresh);
    ref.set(footShown, true);
    printFlag(footShown.name, true);
}

void TickedPersons::remove(state::Store& ref, const std::shared_ptr<PersonObject>& person) const {
    const auto& list = ref.read(ticked);
    std::erase(*list, person);
    ref.toggle(refresh);
    if (list->empty()) ref.set(footShown, false);
    printFlag(footShown.name, ref.read(footShown));
}

void TickedPersons::addAll(state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) const {
    const auto& list = ref.read(ticked);
    for (const auto& person : persons)
        if (std::find(list->begin(), list->end(), person) == list->end()) list->push_back(person);
    ref.toggle(refresh);
    ref.set(footShown, true);
    console::printLine(QStringLiteral("List:") + describe(list));
}

void TickedPersons::clear(state::Store& ref) const {
    ref.read(ticked)->clear();
    ref.toggle(refresh);
    ref.set(footShown, false);
}

bool TickedPersons::holds(state::Store& ref, const std::shared_ptr<PersonObject>& person) const {
    const auto& list = ref.read(ticked);
    return std::find(list->begin(), list->end(), person) != list->end();
}

QString describe(const QList<std::shared_ptr<PersonObject>>& persons) {
    QStringList names;
    for (const auto& person : persons) names << person->name;
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString describe(const state::RowList<PersonObject>& persons) {
    return describe(QList<std::shared_ptr<PersonObject>>(persons->begin(), persons->end()));
}

}  // namespace tw::sharing
