#pragma once

#include <QObject>

#include <functional>

namespace tw {

// Opens the authorisation-expired sheet over a screen. The shell fills it in; the core only
// calls it, so that it stays free of widgets.
using AuthorisationExpiredPresenter = std::function<void(QObject* screen)>;

void setAuthorisationExpiredPresenter(AuthorisationExpiredPresenter presenter);
// Does nothing while no presenter is set.
void presentAuthorisationExpired(QObject* screen);

}  // namespace tw
