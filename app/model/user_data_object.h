#pragma once

#include <QString>

namespace tw {

// The registered user as the registration answer describes it.
struct UserDataObject {
    QString idUser;
    qint64 idUserEntity = 0;
    QString txtEmail;
    QString txtName;
    QString txtPhone;
};

}  // namespace tw
