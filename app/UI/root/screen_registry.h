// The screens that the routes, tabs, side menu, bell and splash open, by name. A feature plugs
// its screen in once, from its own source file:
//
//   static const tw::screens::Attachment attachLogin{
//       tw::screens::kLogin, [](tw::state::Store& store) -> QWidget* { return new Login(store); }};
//
// Until a screen is attached, build() gives an empty page under its title.
#pragma once

#include "state/store.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tw::screens {

inline constexpr char kLogin[] = "Login";
inline constexpr char kRegister[] = "Register";                    // the credentials step, route "/register"
inline constexpr char kRegisterNavScreen[] = "RegisterNavScreen";  // the wizard the splash shows
inline constexpr char kOngoingOrderInquiry[] = "OngoingOrderInquiry";
inline constexpr char kOtherDocuments[] = "OtherDocuments";
inline constexpr char kMaritimeDocuments[] = "MaritimeDocuments";
inline constexpr char kCrewDocuments[] = "CrewDocuments";
inline constexpr char kShipDocuments[] = "ShipDocuments";
inline constexpr char kDocumentsToImport[] = "DocumentsToImport";
inline constexpr char kNotifications[] = "BottomNavNotificationsScreen";
inline constexpr char kSynchronization[] = "BottomNavSynchronizationScreen";
inline constexpr char kThirdPartyDocuments[] = "ThidPartyDocuments";
inline constexpr char kShipCommunications[] = "ShipCommunications";
inline constexpr char kReportCaptures[] = "ReportCaptures";                // opened by the communications hub
inline constexpr char kConsultCommunications[] = "ConsultCommunications";  // the stored communications
inline constexpr char kSettings[] = "Settings";
inline constexpr char kHelp[] = "Help";

using Factory = std::function<QWidget*(state::Store&)>;

void attach(const QString& name, Factory factory);
bool isAttached(const QString& name);
// A new screen of that name, or its empty stand-in page.
QWidget* build(const QString& name, state::Store& store);

struct Attachment {
    Attachment(const char* name, Factory factory) { attach(QString::fromLatin1(name), std::move(factory)); }
};

}  // namespace tw::screens
