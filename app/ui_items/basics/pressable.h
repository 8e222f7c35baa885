// Controls that act on a tap without being buttons: links, tiles and rows. Assistive technology
// sees them as what they are (a link, a button) named by their visible text, with the same
// "Press" action a button has; the keyboard reaches them with Tab and presses with Space or Enter.
// A control that holds a check box also offers the "Toggle" action, and Space ticks it; one with
// a menu offers "ShowMenu", also opened with the Menu key or Shift+F10.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace tw::kit {

class Pressable {
public:
    virtual ~Pressable() = default;

    // What a tap does.
    virtual void press() = 0;
    // The visible text that names the control.
    virtual QString pressableName() const = 0;
    virtual QAccessible::Role pressableRole() const { return QAccessible::Button; }
    // False while a tap does nothing.
    virtual bool canPress() const { return true; }

    // The check box of the control, if it has one.
    virtual bool isCheckable() const { return false; }
    virtual bool isTicked() const { return false; }
    virtual void toggle() {}

    // The control's menu, if it has one.
    virtual bool hasMenu() const { return false; }
    virtual void showMenu() {}
    // Further actions, named by their visible texts (the entries of a row's menu).
    virtual QStringList menuActions() const { return {}; }
    virtual void runMenuAction(const QString&) {}

protected:
    // Call from the widget's constructor: Tab focus, Space and Enter press, and the accessible
    // interface with its "Press" action.
    static void makePressable(QWidget* widget);
};

// A text that holds several links (the legal line): each link is an accessible child of the text,
// a link named by its words with its own "Press" action.
class PressableLinks {
public:
    virtual ~PressableLinks() = default;

    virtual int linkCount() const = 0;
    virtual QString linkName(int index) const = 0;
    virtual void pressLink(int index) = 0;

protected:
    // Call from the widget's constructor.
    static void makeLinksPressable(QWidget* widget);
};

}  // namespace tw::kit
