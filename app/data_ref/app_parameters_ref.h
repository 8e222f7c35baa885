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

// The backend's value bounds the load: each group holds a connection and a worker thread, and a
// worker up to 16 MB of answer, so no answer may open more than this many.
inline constexpr int kMostAppThreads = 16;

// How many groups of documents are fetched side by side for a stored value: 10 below 1, at most
// kMostAppThreads.
int boundedAppThreads(int stored);

// How many groups of documents are fetched side by side: the stored value bounded as above, or 10
// when it cannot be read.
QCoro::Task<int> readMaxAppThreads();

}  // namespace tw
