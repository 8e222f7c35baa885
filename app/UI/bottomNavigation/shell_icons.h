// The shell's line icons, drawn at any size in one colour.
#pragma once

#include <QColor>
#include <QIcon>

namespace tw {

enum class ShellIcon { Menu, Bell, Back, Close, List, Books, Person, People, Boat, Assignment, Settings, Help };

QIcon shellIcon(ShellIcon icon, const QColor& color, int size);

}  // namespace tw
