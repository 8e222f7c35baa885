#pragma once

#include "utils/login_details.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace tw {

// The PDF content of a document, as the body's bytes. Runs in background workers: the caller
// reads the login details beforehand, and no sheet can be opened from here.
QCoro::Task<QByteArray> getDocumentsPdfData(QString docIdDownload, LoginDetails loginDetails);

}  // namespace tw
