#include "data_ref/app_parameters_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"
#include "utils/db_helper.h"

#include <algorithm>

namespace tw {

QCoro::Task<AppParametersObject> getAppParams(QPointer<QObject> context) {
    console::printLine(QStringLiteral("CALL SERVIÇO getAppParams"));
    const RestResponse response = co_await backend::call(Headers(), endpoints::getParams(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    co_return backend::decode<AppParametersObject>(response);
}

QCoro::Task<AppParametersObject> fetchAppParametersBd() {
    console::printLine(QStringLiteral("Fiz o getAppParametersBD ---------------"));
    const auto database = co_await DbHelper().db();
    const Rows rows = co_await database->rawQuery(QStringLiteral("SELECT * FROM tb_appParameters"));
    if (rows.isEmpty()) throw AppException(QStringLiteral("No application parameters are stored"));
    co_return AppParametersObject::fromRow(rows.first());
}

namespace {
constexpr int kDefaultAppThreads = 10;
}  // namespace

int boundedAppThreads(int stored) {
    if (stored < 1) return kDefaultAppThreads;
    return std::min(stored, kMostAppThreads);
}

QCoro::Task<int> readMaxAppThreads() {
    try {
        const int stored = (co_await fetchAppParametersBd()).maxAppThreads;
        co_return boundedAppThreads(stored);
    } catch (const std::exception&) {
        console::printLine(QStringLiteral("Error on getAppParametersBD"));
        co_return kDefaultAppThreads;
    }
}

}  // namespace tw
