// Finds controls as assistive technology sees them: by their accessible name among the shown
// ones, and uses them through their accessible interfaces.
#pragma once

#include <QAccessible>
#include <QTest>
#include <QWidget>

namespace tw::test {

inline QAccessibleInterface* findShown(QAccessibleInterface* root, const QString& name,
                                       QAccessible::Role role = QAccessible::NoRole) {
    if (!root || root->state().invisible) return nullptr;
    if (root->text(QAccessible::Name) == name && (role == QAccessible::NoRole || root->role() == role)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findShown(root->child(i), name, role)) return found;
    return nullptr;
}

inline QAccessibleInterface* findShownIn(QWidget* widget, const QString& name,
                                         QAccessible::Role role = QAccessible::NoRole) {
    return findShown(QAccessible::queryAccessibleInterface(widget), name, role);
}

// Runs the "Press" action of the shown control of that name; false when there is none.
inline bool pressNamed(QWidget* root, const QString& name) {
    auto* target = findShownIn(root, name);
    if (!target || !target->actionInterface() ||
        !target->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Types text into the shown field of that name, as a screen reader's edit does.
inline bool typeInto(QWidget* root, const QString& name, const QString& text) {
    auto* field = findShownIn(root, name, QAccessible::EditableText);
    if (!field) return false;
    field->setText(QAccessible::Value, text);
    return true;
}

// The names of the shown buttons, in tree order.
inline void collectButtons(QAccessibleInterface* root, QStringList& names) {
    if (!root || root->state().invisible) return;
    if (root->role() == QAccessible::Button) names << root->text(QAccessible::Name);
    for (int i = 0; i < root->childCount(); ++i) collectButtons(root->child(i), names);
}

// The first element of that name (and role, when given), shown or hidden: a check that a control
// is gone has to look through the hidden pages too.
inline QAccessibleInterface* findNamed(QAccessibleInterface* root, const QString& name,
                                       QAccessible::Role role = QAccessible::NoRole) {
    if (!root) return nullptr;
    if (root->text(QAccessible::Name) == name && (role == QAccessible::NoRole || root->role() == role)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findNamed(root->child(i), name, role)) return found;
    return nullptr;
}

inline QAccessibleInterface* findIn(QWidget* widget, const QString& name,
                                    QAccessible::Role role = QAccessible::NoRole) {
    return widget ? findNamed(QAccessible::queryAccessibleInterface(widget), name, role) : nullptr;
}

// Runs the "Press" action of the button of that name, shown or hidden; false when there is none.
inline bool press(QWidget* root, const QString& name) {
    auto* target = findIn(root, name, QAccessible::Button);
    if (!target || !target->actionInterface()) return false;
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

}  // namespace tw::test
