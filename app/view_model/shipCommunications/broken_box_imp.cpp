#include "view_model/shipCommunications/broken_box_imp.h"

#include "state/ship_communications_cells.h"
#include "state/text_controller.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"
#include "utils/validators.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/shipCommunications/report_store.h"

#include <QPointer>

#include <cmath>

namespace tw::communications {

namespace {

const QString kTable = QStringLiteral("tb_BrokenBoxSubmissions");

// The holder row must be the signed-in user's too, as in the document lists. A ship without a
// registration cannot be named in a report, so it is left out.
constexpr QLatin1StringView kMyShips{
    "SELECT d.docMatriculaNavio AS docMatriculaNavio, d.docActividadeNavio AS docActividadeNavio, "
    "d.docTipoNavio AS docTipoNavio FROM tb_documentDetails d INNER JOIN tb_docTitulares t "
    "ON d.docIdDownload = t.docIdDownload AND t.idUserEntity = d.idUserEntity "
    "WHERE d.docClassifs LIKE '%NAVIO%' AND d.idUserEntity = ? AND IFNULL(d.docMatriculaNavio, '') <> '' "
    "GROUP BY d.docMatriculaNavio"};

QString textOrNotAvailable(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("N/A");
}

QString trueOrFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QString communicationDateText(const QDateTime& localTime) {
    return localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

bool validCoordinate(const QString& text, double limit) {
    if (!Validators::validateNumberWithFourDecimalHousesOrMore(text)) return false;
    bool read = false;
    const double value = text.toDouble(&read);
    return read && std::isfinite(value) && std::abs(value) <= limit;
}

QString coordinateText(double value) { return QString::number(value, 'f', 6); }

std::shared_ptr<GeneralDocumentsObject> shipRow(const QVariant& registration, const QVariant& activity,
                                                const QVariant& type) {
    auto ship = std::make_shared<GeneralDocumentsObject>();
    ship->docMatriculaNavio = textOrNotAvailable(registration);
    ship->docActividadeNavio = textOrNotAvailable(activity);
    ship->docTipoNavio = textOrNotAvailable(type);
    return ship;
}

QCoro::Task<> BrokenBoxImp::getMyShipsBD(state::Store& ref) {
    QPointer<state::Store> store(&ref);
    auto signedIn = documents::signedInUser();
    const QString user = co_await signedIn;
    auto db = co_await DbHelper().db();
    const QVariantList arguments{user};
    auto query = db->rawQuery(QString(kMyShips), arguments);
    const Rows rows = co_await query;
    auto ships = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const QVariantMap& row : rows)
        ships->push_back(shipRow(row.value(QStringLiteral("docMatriculaNavio")),
                                 row.value(QStringLiteral("docActividadeNavio")),
                                 row.value(QStringLiteral("docTipoNavio"))));
    if (!store) co_return;
    BrokenBoxImp model;
    model.setListMyShipsBrokenBoxShipLicenseNumberModal(*store, ships);
    model.setTempListMyShipsBrokenBoxShipLicenseNumberModal(*store, ships);
}

void BrokenBoxImp::setListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                 state::RowList<GeneralDocumentsObject> list) {
    ref.set(cells::listMyShipsBrokenBoxShipLicenseNumberModal, std::move(list));
}

void BrokenBoxImp::setTempListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                     state::RowList<GeneralDocumentsObject> list) {
    ref.set(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal, std::move(list));
}

void BrokenBoxImp::setItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref, const QString& registration,
                                                                 int position) {
    const bool others = ref.read(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal) != 0;
    ref.set(cells::radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal, others ? position : -1);
    ref.set(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal, others ? -1 : position);
    ref.set(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal, registration);
    ref.set(cells::buttonBoolBrokenBoxShipLicenseNumberModal, true);
}

void BrokenBoxImp::setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                             const QString& registration) {
    ref.set(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal, registration);
}

void BrokenBoxImp::setButtonBoolBrokenBoxShipLicenseNumberModal(state::Store& ref, bool value) {
    ref.set(cells::buttonBoolBrokenBoxShipLicenseNumberModal, value);
}

void BrokenBoxImp::setSelectedTabIndexBrokenBoxShipLicenseNumberModal(state::Store& ref, int tab) {
    ref.set(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal, tab);
}

void BrokenBoxImp::clearItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref) {
    if (!ref.read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty()) return;
    ref.set(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal, QString());
    ref.set(cells::buttonBoolBrokenBoxShipLicenseNumberModal, false);
    ref.set(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal, -1);
    ref.set(cells::radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal, -1);
    ref.read(cells::searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal)->clear();
    ref.read(cells::searchFieldControllerOtherShipsBrokenBoxShipLicenseNumberModal)->clear();
    ref.set(cells::listOtherShipsBrokenBoxShipLicenseNumberModal,
            state::newList<std::shared_ptr<GeneralDocumentsObject>>());
}

void BrokenBoxImp::resetBrokenBoxShipLicenseNumberModal(state::Store& ref) {
    ref.set(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal, QString());
    clearItemCheckedBrokenBoxShipLicenseNumberModal(ref);
}

void BrokenBoxImp::searchMyShips(state::Store& ref) {
    const QString query =
        ref.read(cells::searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal)->text().toLower();
    const auto& all = ref.read(cells::listMyShipsBrokenBoxShipLicenseNumberModal);
    auto shown = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const auto& ship : *all)
        if (ship->docMatriculaNavio.toLower().contains(query)) shown->push_back(ship);
    const QString ticked = ref.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal);
    if (!ticked.isEmpty()) {
        const bool shownTicked = std::any_of(shown->begin(), shown->end(),
                                             [&](const auto& ship) { return ship->docMatriculaNavio == ticked; });
        setButtonBoolBrokenBoxShipLicenseNumberModal(ref, shownTicked);
    }
    setTempListMyShipsBrokenBoxShipLicenseNumberModal(ref, shown);
}

void BrokenBoxImp::setSwitchPersonalOther(state::Store& ref, bool value) {
    ref.set(cells::switchPersonalOtherBrokenBox, value);
    ref.toggle(cells::refreshFlagBrokenBox);
    console::printLine(QStringLiteral("switchPersonalOtherBrokenBox: ") + trueOrFalse(value) +
                       QStringLiteral("   ||   refreshFlagBrokenBox: ") +
                       trueOrFalse(ref.read(cells::refreshFlagBrokenBox)));
}

void BrokenBoxImp::setBrokenBoxGenericObject(state::Store& ref, std::shared_ptr<BrokenBoxSubmissionModel> report) {
    ref.set(cells::genericBrokenBoxFormObject, std::move(report));
}

QCoro::Task<> BrokenBoxImp::saveBrokenBoxFormSubmissionToDB(std::shared_ptr<BrokenBoxSubmissionModel> report) {
    console::printLine(QStringLiteral("--------- A executar saveBrokenBoxFormSubmissionToDB"));
    auto storing = storeReport(kTable, std::move(report));
    co_await storing;
}

QCoro::Task<OwnContact> BrokenBoxImp::loadOwnContact(state::Store& ref) {
    QPointer<state::Store> store(&ref);
    SecureStorage storage;
    OwnContact own;
    auto name = storage.getValueByKey(QString(SecureStorage::kTxtName));
    own.name = (co_await name).value_or(QString());
    auto phone = storage.getValueByKey(QString(SecureStorage::kTxtPhone));
    own.phone = (co_await phone).value_or(QString());
    auto email = storage.getValueByKey(QString(SecureStorage::kTxtEmail));
    own.email = (co_await email).value_or(QString());
    if (store) {
        store->set(cells::initialName, own.name);
        store->set(cells::initialPhone, own.phone);
        store->set(cells::initialEmail, own.email);
    }
    co_return own;
}

}  // namespace tw::communications
