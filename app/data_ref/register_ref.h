#pragma once

#include "model/register_details_object.h"
#include "model/register_verify_credentials_object.h"
#include "model/request_pin_details_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tw {

// Asks for a one-time code, sent by the chosen method ("EMAIL" or "SMS", the cell sendMethod).
QCoro::Task<RequestPinDetailsObject> getPinRequest(QPointer<QObject> context, QString sendMethod);
// Registers the installation with the stored one-time code; refusals "err.pin_invalid" and
// "err.pin_expired" keep their code as the text.
QCoro::Task<RegisterDetailsObject> appRegister(QPointer<QObject> context);
// Checks the stored portal credentials.
QCoro::Task<RegisterVerifyCredentialsObject> userVerifyCredentials(QPointer<QObject> context);

}  // namespace tw
