#include "view_model/shipCommunications/consult_communications_model.h"

#include "model/broken_box_submission_model.h"
#include "model/reported_capture_model.h"
#include "state/ship_communications_cells.h"
#include "state/store.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"
#include "view_model/shipCommunications/broken_box_imp.h"
#include "view_model/shipCommunications/report_captures_model.h"
#include "view_model/shipCommunications/report_store.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

namespace tw::communications {

namespace {
// The entry's report marked communicated now, stored over its pending row.
QCoro::Task<> completeCommunication(const Communication& entry) {
    const QString now = communicationDateText(QDateTime::currentDateTime());
    if (const auto* capture = dynamic_cast<const ReportedCaptureModel*>(&entry)) {
        auto report = std::make_shared<ReportedCaptureModel>(*capture);
        report->communicationState = 1;
        report->communicationDate = now;
        auto storing = storeReport(QStringLiteral("tb_DeepSeaCaptureSubmissions"), report);
        co_await storing;
    } else if (const auto* box = dynamic_cast<const BrokenBoxSubmissionModel*>(&entry)) {
        auto report = std::make_shared<BrokenBoxSubmissionModel>(*box);
        report->communicationState = 1;
        report->communicationDate = now;
        auto storing = BrokenBoxImp().saveBrokenBoxFormSubmissionToDB(report);
        co_await storing;
    }
}

const bool registered = [] {
    kit::listViewModels().communications = [] { return std::make_unique<ConsultCommunicationsModelImp>(); };
    return true;
}();
}  // namespace

QCoro::Task<state::RowList<Communication>> ConsultCommunicationsModelImp::getSubmittedCommunicationsBD(
    state::Store& ref) {
    QPointer<state::Store> store(&ref);
    auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const std::optional<QString> user = co_await reading;
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    const QVariantList arguments{user ? QVariant(*user) : QVariant()};
    auto readingBoxes =
        database->rawQuery(QStringLiteral("SELECT * FROM tb_BrokenBoxSubmissions WHERE idUserEntity = ?"), arguments);
    const Rows boxes = co_await readingBoxes;
    auto readingCaptures = database->rawQuery(
        QStringLiteral("SELECT * FROM tb_DeepSeaCaptureSubmissions WHERE idUserEntity = ?"), arguments);
    const Rows captures = co_await readingCaptures;
    auto list = state::newList<std::shared_ptr<Communication>>();
    for (const QVariantMap& row : boxes)
        list->push_back(std::make_shared<BrokenBoxSubmissionModel>(BrokenBoxSubmissionModel::fromRow(row)));
    for (const QVariantMap& row : captures)
        list->push_back(std::make_shared<ReportedCaptureModel>(ReportedCaptureModel::fromRow(row)));
    std::stable_sort(list->begin(), list->end(),
                     [](const auto& a, const auto& b) { return a->submissionDate < b->submissionDate; });
    if (store) {
        ConsultCommunicationsModelImp self;
        self.setList(*store, list);
        self.setTempList(*store, list);
    }
    co_return list;
}

void ConsultCommunicationsModelImp::setList(state::Store& ref, state::RowList<Communication> list) {
    ref.set(cells::listConsultCommunications, std::move(list));
}

void ConsultCommunicationsModelImp::setTempList(state::Store& ref, state::RowList<Communication> list) {
    ref.set(cells::tempListConsultCommunications, std::move(list));
}

void ConsultCommunicationsModelImp::addItemChecked(state::Store& ref, const std::shared_ptr<Communication>& row) {
    auto& ticked = *ref.read(cells::listItemsCheckedConsultCommunications);
    ticked.push_back(row);
    if (ticked.size() == 1) setButtonBoolConsultCommunicationsValue(ref, true);
    ref.toggle(cells::refreshFlagConsultCommunications);
}

void ConsultCommunicationsModelImp::deleteItemChecked(state::Store& ref, const std::shared_ptr<Communication>& row) {
    auto& ticked = *ref.read(cells::listItemsCheckedConsultCommunications);
    ticked.erase(std::remove(ticked.begin(), ticked.end(), row), ticked.end());
    if (ticked.empty()) setButtonBoolConsultCommunicationsValue(ref, false);
    ref.toggle(cells::refreshFlagConsultCommunications);
}

void ConsultCommunicationsModelImp::clearAllItemsChecked(state::Store& ref) {
    ref.read(cells::listItemsCheckedConsultCommunications)->clear();
    setButtonBoolConsultCommunicationsValue(ref, false);
    ref.toggle(cells::refreshFlagConsultCommunications);
}

void ConsultCommunicationsModelImp::setButtonBoolConsultCommunicationsValue(state::Store& ref, bool value) {
    ref.set(cells::buttonBoolConsultCommunications, value);
}

QCoro::Task<int> ConsultCommunicationsModelImp::completeCheckedCommunications(state::Store& ref) {
    QPointer<state::Store> store(&ref);
    // A copy: the ticks may change while the rows are written.
    const std::vector<std::shared_ptr<Communication>> ticked = *ref.read(cells::listItemsCheckedConsultCommunications);
    int completed = 0;
    std::exception_ptr failure;
    try {
        for (const auto& entry : ticked) {
            // Only a stored pending report has a row to complete.
            if (entry->communicationState != 0 || entry->id <= 0) continue;
            auto completing = completeCommunication(*entry);
            co_await completing;
            ++completed;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (store) {
        ConsultCommunicationsModelImp().clearAllItemsChecked(*store);
        auto reading = ConsultCommunicationsModelImp().getSubmittedCommunicationsBD(*store);
        co_await reading;
    }
    if (failure) std::rethrow_exception(failure);
    co_return completed;
}

void openStoredCommunication(state::Store& ref, const Communication& entry) {
    if (const auto* capture = dynamic_cast<const ReportedCaptureModel*>(&entry)) {
        ReportCapturesImp().setReportedCaptureGenericObject(ref, std::make_shared<ReportedCaptureModel>(*capture));
    } else if (const auto* box = dynamic_cast<const BrokenBoxSubmissionModel*>(&entry)) {
        BrokenBoxImp().setBrokenBoxGenericObject(ref, std::make_shared<BrokenBoxSubmissionModel>(*box));
    }
}

}  // namespace tw::communications
