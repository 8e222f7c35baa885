// The symbols of the kit, drawn from vector outlines in any colour and size.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tw::kit {

enum class Icon {
    None,
    Search,
    Close,
    Plus,
    ArrowBack,
    ArrowForward,
    Menu,
    Filter,
    Eye,
    EyeOff,
    Edit,
    Bin,
    Share,
    Group,
    NoEntry,
    Document,
    HeartOutline,
    Briefcase,
    Building,
    Calendar,
    Clock,
    Key,
    Language,
    QrCode,
    SettingsApplications,
    Fish,
    ViewList,
    LocationSearching,
    Import,
    Refresh,
    Warning,
    PictureAsPdf,
    RemoveCircleOutline,
    ExpandLess,
    ExpandMore,
    Download
};

QPixmap iconPixmap(Icon icon, const QColor& colour, int size);
// The symbol's name, for the accessible name of a control that shows only the symbol.
QString iconName(Icon icon);

}  // namespace tw::kit
