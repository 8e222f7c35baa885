#include "utils/authorisation_expired.h"

namespace tw {

namespace {
AuthorisationExpiredPresenter& presenter() {
    static AuthorisationExpiredPresenter instance;
    return instance;
}
}  // namespace

void setAuthorisationExpiredPresenter(AuthorisationExpiredPresenter value) { presenter() = std::move(value); }

void presentAuthorisationExpired(QObject* screen) {
    if (presenter()) presenter()(screen);
}

}  // namespace tw
