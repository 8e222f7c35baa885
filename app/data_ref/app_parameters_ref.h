#pragma once

#include "model/app_parameters_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace tw {

// The backend's application parameters (registration mode).
QCoro::Task<AppParametersObject> getAppParams(QPointer<QObject> context);

// The stored parameters: the first row of "tb_appParameters". Fails when there is no row or a
// value is missing or of another type.
QCoro::Task<AppParametersObject> fetchAppParametersBd();

// How many groups of documents are fetched side by side: the stored value, or 10 when it cannot
// be read or is below 1.
QCoro::Task<int> readMaxAppThreads();

}  // namespace tw
