#include "view_model/shipCommunications/report_captures_model.h"

#include "l10n/app_localizations.h"
#include "l10n/captures_texts.h"
#include "state/ship_communications_cells.h"
#include "state/store.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"
#include "utils/validators.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/shipCommunications/broken_box_imp.h"
#include "view_model/shipCommunications/report_store.h"

#include <QPointer>
#include <QUuid>

#include <algorithm>

namespace tw::communications {

namespace {
QString trueOrFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

bool sameValues(const CapturedDeepSeaSpeciesModel& card, const SpeciesValues& values) {
    return card.deepSeaSpeciesName == values.species && card.captureZone == values.zone &&
           card.onBoardQuantity == values.onBoard && card.unloadQuantity == values.unload;
}
}  // namespace

QString kilogramValue(const QString& typed) {
    QString kept = typed;
    return kept.replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<QString> kilogramError(const QString& text) {
    const auto& texts = AppLocalizations::of();
    if (text.isEmpty()) return texts.text(l10n::captures::kFillIn);
    if (Validators::validateKilogramValue(kilogramValue(text))) return std::nullopt;
    return texts.text(l10n::captures::kInvalidValue);
}

void ReportCapturesImp::setReportedCaptureGenericObject(state::Store& ref,
                                                        std::shared_ptr<ReportedCaptureModel> report) {
    ref.set(cells::genericDeepSeaSpeciesCaptureFormObject, std::move(report));
}

void ReportCapturesImp::setSwitchPersonalOther(state::Store& ref, bool value) {
    ref.set(cells::switchPersonalOtherReportCaptures, value);
    ref.toggle(cells::refreshFlagReportCaptures);
    console::printLine(QStringLiteral("switchPersonalOther: ") + trueOrFalse(value) +
                       QStringLiteral("   ||   refreshFlagReportCaptures: ") +
                       trueOrFalse(ref.read(cells::refreshFlagReportCaptures)));
}

void ReportCapturesImp::addDeepSeaSpeciesCard(state::Store& ref, std::shared_ptr<CapturedDeepSeaSpeciesModel> card) {
    ref.read(cells::listDeepSeaSpeciesCard)->push_back(std::move(card));
    ref.toggle(cells::refreshFlagBrokenBox);
}

void ReportCapturesImp::editDeepSeaSpeciesCard(state::Store& ref, const SpeciesValues& values) {
    const auto& cards = ref.read(cells::listDeepSeaSpeciesCard);
    const int index = ref.read(cells::deepSeaSpeciesCardBeingEditedIndex);
    if (index < 0 || index >= int(cards->size())) return;
    CapturedDeepSeaSpeciesModel& card = *cards->at(size_t(index));
    card.deepSeaSpeciesName = values.species;
    card.captureZone = values.zone;
    card.onBoardQuantity = values.onBoard;
    card.unloadQuantity = values.unload;
    ref.toggle(cells::refreshFlagBrokenBox);
}

void ReportCapturesImp::removeDeepSeaSpeciesCard(state::Store& ref,
                                                 const std::shared_ptr<CapturedDeepSeaSpeciesModel>& card) {
    auto& cards = *ref.read(cells::listDeepSeaSpeciesCard);
    cards.erase(std::remove(cards.begin(), cards.end(), card), cards.end());
    ref.toggle(cells::refreshFlagBrokenBox);
}

bool ReportCapturesImp::verifyCardDuplication(state::Store& ref, const SpeciesValues& values) {
    for (const auto& card : *ref.read(cells::listDeepSeaSpeciesCard)) {
        if (sameValues(*card, values)) {
            console::printLine(QStringLiteral("There's a duplicate"));
            return true;
        }
    }
    console::printLine(QStringLiteral("No duplicates"));
    return false;
}

bool ReportCapturesImp::checkIfFieldValuesRemainUnchanged(state::Store& ref, const SpeciesValues& values) {
    const QString oldSpecies = ref.read(cells::speciesNameOldValue);
    const QString oldZone = ref.read(cells::captureZoneOldValue);
    console::printLine(QStringLiteral("Deep sea species name old value: ") + oldSpecies);
    console::printLine(QStringLiteral("Deep sea species name new value: ") + values.species);
    console::printLine(QStringLiteral("Capture zone old value: ") + oldZone);
    console::printLine(QStringLiteral("Capture zone new value: ") + values.zone);
    // An emptied quantity field changes nothing: the card keeps no empty quantity.
    const bool unchanged = values.species == oldSpecies && values.zone == oldZone &&
                           (values.onBoard == ref.read(cells::onBoardQuantityOldValue) ||
                            ref.read(cells::onBoardQuantityTextController)->text().isEmpty()) &&
                           (values.unload == ref.read(cells::unloadQuantityOldValue) ||
                            ref.read(cells::unloadQuantityTextController)->text().isEmpty());
    ref.toggle(cells::refreshFlagBrokenBox);
    return unchanged;
}

void ReportCapturesImp::setDeepSeaSpeciesCapturesDialogMode(state::Store& ref, int mode) {
    ref.set(cells::deepSeaSpeciesCapturesDialogMode, mode);
}

void ReportCapturesImp::setDeepSeaSpeciesCardBeingEditedIndex(state::Store& ref, int index) {
    ref.set(cells::deepSeaSpeciesCardBeingEditedIndex, index);
}

void ReportCapturesImp::setSpeciesNameOldValue(state::Store& ref, const QString& value) {
    ref.set(cells::speciesNameOldValue, value);
}
void ReportCapturesImp::setCaptureZoneOldValue(state::Store& ref, const QString& value) {
    ref.set(cells::captureZoneOldValue, value);
}
void ReportCapturesImp::setOnBoardQuantityOldValue(state::Store& ref, const QString& value) {
    ref.set(cells::onBoardQuantityOldValue, value);
}
void ReportCapturesImp::setUnloadQuantityOldValue(state::Store& ref, const QString& value) {
    ref.set(cells::unloadQuantityOldValue, value);
}

void ReportCapturesImp::setOnBoardQuantityTextControllerValue(state::Store& ref, const QString& value) {
    ref.read(cells::onBoardQuantityTextController)->setText(value);
}

void ReportCapturesImp::setUnloadQuantityTextControllerValue(state::Store& ref, const QString& value) {
    ref.read(cells::unloadQuantityTextController)->setText(value);
}

void ReportCapturesImp::clearCapturedDeepSeaSpeciesDialogTextControllers(state::Store& ref) {
    ref.read(cells::onBoardQuantityTextController)->clear();
    ref.read(cells::unloadQuantityTextController)->clear();
}

QCoro::Task<SubmitOutcome> ReportCapturesImp::submitReport(state::Store& ref, ReportedCaptureModel draft) {
    // This view model may be a temporary gone after the first wait, and the store may go with a
    // restart of the interface.
    ReportCapturesImp self;
    QPointer<state::Store> store(&ref);
    std::optional<QString> user;
    try {
        auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
        user = co_await reading;
    } catch (...) {
        console::printLine(errorText(std::current_exception()));
        co_return SubmitOutcome::NotKept;
    }
    if (!store) co_return SubmitOutcome::Stopped;
    auto report = std::make_shared<ReportedCaptureModel>(std::move(draft));
    report->captureId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    report->submissionDate = communicationDateText(QDateTime::currentDateTime());
    report->communicationDate = QString();
    report->communicationState = -1;
    report->idUserEntity = user.value_or(QString());
    self.setReportedCaptureGenericObject(*store, report);
    for (const auto& card : *store->read(cells::listDeepSeaSpeciesCard)) {
        card->reportedCaptureId = report->captureId;
        card->idUserEntity = report->idUserEntity;
    }
    confirm_pin::ConfirmPinImp().setIndex(*store, confirm_pin::kCaptureReportIndex);
    bool connected = false;
    try {
        auto checking = Validators::checkInternetConnection();
        connected = co_await checking;
    } catch (...) {
        co_return SubmitOutcome::Stopped;
    }
    if (!store) co_return SubmitOutcome::Stopped;
    if (connected) co_return SubmitOutcome::ConfirmPin;
    // Kept at once as pending, as the no-internet page tells; the PIN later completes this row.
    report->communicationState = 0;
    try {
        auto saving = self.saveReportedCaptureFormSubmissionToDB(*store, report);
        co_await saving;
    } catch (...) {
        report->communicationState = -1;
        console::printLine(QStringLiteral("Error on  saveReportedCaptureFormSubmissionToDB: ") +
                           errorText(std::current_exception()));
        co_return SubmitOutcome::NotKept;
    }
    co_return SubmitOutcome::NoInternet;
}

QCoro::Task<> ReportCapturesImp::saveReportedCaptureFormSubmissionToDB(state::Store& ref,
                                                                       std::shared_ptr<ReportedCaptureModel> report) {
    console::printLine(QStringLiteral("--------- A executar saveReportedCaptureFormSubmissionToDB"));
    QPointer<state::Store> store(&ref);
    const QString table = QStringLiteral("tb_DeepSeaCaptureSubmissions");
    std::vector<std::shared_ptr<CapturedDeepSeaSpeciesModel>> cards;
    auto addSpecies = [&store, &cards, &report](Batch& batch) {
        if (!store) return false;
        cards = *store->read(cells::listDeepSeaSpeciesCard);
        for (const auto& card : cards) {
            // Linked to this report whatever the card was stamped with at submit.
            CapturedDeepSeaSpeciesModel line = *card;
            line.reportedCaptureId = report->captureId;
            line.idUserEntity = report->idUserEntity;
            batch.insert(QStringLiteral("tb_CapturedDeepSeaSpecies"), line.toJson());
        }
        return true;
    };
    auto storing = storeReport(table, report, addSpecies);
    const bool inserted = co_await storing;
    if (!inserted || !store) co_return;
    // The cards stored go; one added while they were written stays for the next report.
    auto& held = *store->read(cells::listDeepSeaSpeciesCard);
    held.erase(
        std::remove_if(held.begin(), held.end(),
                       [&](const auto& card) { return std::find(cards.begin(), cards.end(), card) != cards.end(); }),
        held.end());
    store->toggle(cells::refreshFlagBrokenBox);
}

}  // namespace tw::communications
