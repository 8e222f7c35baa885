#include "view_model/auth/register_model.h"

#include "data_ref/app_parameters_ref.h"
#include "data_ref/register_ref.h"
#include "state/registration_cells.h"
#include "state/store.h"
#include "utils/console.h"
#include "utils/db_helper.h"

namespace tw::auth {

namespace {
constexpr QLatin1StringView kTable{"tb_appParameters"};

void printIndex(state::Store& ref) {
    console::printLine(QStringLiteral("indexRegister: ") + QString::number(ref.read(cells::indexRegister)));
}

const QString& sendMethodText(bool sms) {
    static const QString kSms = QStringLiteral("SMS");
    static const QString kEmail = QStringLiteral("EMAIL");
    return sms ? kSms : kEmail;
}
}  // namespace

void RegisterModelImp::setIndex(state::Store& ref, int index) {
    ref.set(cells::indexRegister, index);
    printIndex(ref);
}

void RegisterModelImp::incrementIndex(state::Store& ref) {
    ref.set(cells::indexRegister, ref.read(cells::indexRegister) + 1);
    printIndex(ref);
}

void RegisterModelImp::decrementIndex(state::Store& ref) {
    ref.set(cells::indexRegister, ref.read(cells::indexRegister) - 1);
    printIndex(ref);
}

void RegisterModelImp::setSwitchSms(state::Store& ref, bool value) {
    ref.set(cells::switchSmsRegister, value);
    ref.set(cells::switchEmailRegister, !value);
    ref.set(cells::sendMethod, sendMethodText(value));
    console::printLine(QStringLiteral("switchSms: ") + (value ? QStringLiteral("true") : QStringLiteral("false")));
}

void RegisterModelImp::setSwitchEmail(state::Store& ref, bool value) {
    ref.set(cells::switchEmailRegister, value);
    ref.set(cells::switchSmsRegister, !value);
    ref.set(cells::sendMethod, sendMethodText(!value));
    console::printLine(QStringLiteral("switchEmail: ") + (value ? QStringLiteral("true") : QStringLiteral("false")));
}

void RegisterModelImp::setIsLoadingButton(state::Store& ref, bool value) { ref.set(cells::isLoadingButton, value); }

QCoro::Task<AppParametersObject> RegisterModelImp::getAppParametersBD() { co_return co_await fetchAppParametersBd(); }

QCoro::Task<> RegisterModelImp::saveAppParametersBD(AppParametersObject parameters) {
    const auto db = co_await DbHelper().db();
    Batch batch;
    const Rows rows = co_await db->rawQuery(QStringLiteral("SELECT * FROM tb_appParameters"));
    if (rows.isEmpty()) batch.insert(QString(kTable), parameters.toJson());
    else batch.update(QString(kTable), parameters.toJson(), QStringLiteral("id = ?"), {1});
    co_await db->commit(std::move(batch));
}

QCoro::Task<RegisterVerifyCredentialsObject> RegisterModelImp::getUserVerifyCredentials(QPointer<QObject> context) {
    co_return co_await userVerifyCredentials(context);
}

QCoro::Task<RequestPinDetailsObject> RegisterModelImp::getPinDetails(QPointer<QObject> context, state::Store& ref) {
    co_return co_await getPinRequest(context, ref.read(cells::sendMethod));
}

QCoro::Task<RegisterDetailsObject> RegisterModelImp::putAppRegister(QPointer<QObject> context) {
    co_return co_await appRegister(context);
}

QCoro::Task<AppParametersObject> RegisterModelImp::getAppParametersService(QPointer<QObject> context) {
    co_return co_await getAppParams(context);
}

}  // namespace tw::auth
