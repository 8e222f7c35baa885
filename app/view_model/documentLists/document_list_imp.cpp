#include "view_model/documentLists/document_list_imp.h"

#include "state/store_guard.h"
#include "state/text_controller.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/list_screen.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/release_in_background.h"
#include "utils/secure_storage.h"
#include "utils/shared_texts.h"

#include <array>

namespace tw::documents {

namespace {

// The holder rows of other users never join: the holder row must be the signed-in user's too.
constexpr QLatin1StringView kSelect{
    "SELECT d.*, t.titNifNipc AS titNifNipc, t.titNome AS titNome, t.titTipo AS titTipo "
    "FROM tb_documentDetails d INNER JOIN tb_docTitulares t "
    "ON d.docIdDownload = t.docIdDownload AND t.idUserEntity = d.idUserEntity WHERE "};

const DocumentListMember kCrewMember{
    2,
    &cells::chosenCrewmateNif,
    QLatin1StringView("(d.docClassifs = '[OUTRO]' OR (d.docClassifs = '[TITULAR]' AND d.docFlagUtilizadorTitular = 0)) "
                      "AND t.titNifNipc = ? AND d.idUserEntity = ?"),
    false,
    "Fiz o getCrewmatesDocumentsBD ---------------",
    "--------- A executar removeCrewDocumentsFromBD",
    &cells::documentStateFilterModalCrewDocumentsDetailsDetails,
    &cells::myDocumentsFilterModalCrewDocumentsDetailsDetails,
    &cells::thirdPartyDocumentsFilterCrewDocumentsDetailsDetails,
    &cells::pickedDateFilterModalCrewDocumentsDetailsDetails,
    &cells::searchFieldInputCrewDocumentsDetailsDetails,
    &cells::searchFieldInputControllerCrewDocumentsDetailsDetails};

const DocumentListMember kOwn{
    3,
    nullptr,
    QLatin1StringView("d.docClassifs = '[TITULAR]' AND d.docFlagUtilizadorTitular = 1 AND d.idUserEntity = ?"),
    false,
    "Fiz o getMaritimeDocumentsBD ---------------",
    "--------- A executar removeMaritimeDocumentsFromBD",
    &cells::documentStateFilterModalMaritimeDocuments,
    &cells::myDocumentsFilterModalMaritimeDocuments,
    &cells::thirdPartyDocumentsFilterModalMaritimeDocuments,
    &cells::pickedDateFilterModalMaritimeDocuments,
    &cells::searchFieldInputMaritimeDocuments,
    &cells::searchFieldInputControllerMaritimeDocuments};

const DocumentListMember kHolder{4,
                                 &cells::holderNif,
                                 kCrewMember.where,
                                 false,
                                 "Fiz o getHolderDocumentsBD ---------------",
                                 "--------- A executar removeDocumentsFromBD",
                                 &cells::documentStateFilterModalOtherDocuments,
                                 &cells::myDocumentsFilterModalOtherDocuments,
                                 &cells::thirdPartyDocumentsFilterModalOtherDocuments,
                                 &cells::pickedDateFilterModalOtherDocuments,
                                 &cells::searchFieldInputOtherDocuments,
                                 &cells::searchFieldInputControllerOtherDocuments};

const DocumentListMember kShip{
    6, &cells::chosenShipPlate,
    // A ship without a plate is chosen by the empty text, whether its plate is empty or NULL.
    QLatin1StringView("d.docClassifs LIKE '%NAVIO%' AND IFNULL(d.docMatriculaNavio, '') = ? AND d.idUserEntity = ?"),
    true, "Fiz o getShipDocumentsDetailsBD ---------------", "--------- A executar removeDocumentsFromBD",
    &cells::documentStateFilterModalShipDocumentsDetails, &cells::myDocumentsFilterModalShipDocumentsDetails,
    &cells::thirdPartyDocumentsFilterModalShipDocumentsDetails, &cells::pickedDateFilterModalShipDocumentsDetails,
    &cells::searchFieldInputShipDocumentsDetails, &cells::searchFieldInputControllerShipDocumentsDetails};

// The columns a record reads, in the order it reads them.
enum Column {
    kDataEmissao,
    kDataFinalValidade,
    kDataInicioValidade,
    kDataUltimaAtual,
    kEstado,
    kFile,
    kNum,
    kTipo,
    kTrackingUrl,
    kEmissor,
    kTitNifNipc,
    kTitNome,
    kTitTipo,
    kMimeType,
    kNumRastreio,
    kFlagPartilhavel,
    kFlagUtilizadorTitular,
    kIdDownload,
    kUpdateState,
    kFlagPartilhada,
    kFlagRecPartilha,
    kMatriculaNavio,
    kNomeNavio,
    kActividadeNavio,
    kTipoNavio,
    kColumnCount
};
constexpr std::array<const char*, kColumnCount> kColumnNames{"docDataEmissao",
                                                             "docDataFinalValidade",
                                                             "docDataInicioValidade",
                                                             "docDataUltimaAtual",
                                                             "docEstado",
                                                             "docFile",
                                                             "docNum",
                                                             "docTipo",
                                                             "docTrackingUrl",
                                                             "docEmissor",
                                                             "titNifNipc",
                                                             "titNome",
                                                             "titTipo",
                                                             "docMimeType",
                                                             "docNumRastreio",
                                                             "docFlagPartilhavel",
                                                             "docFlagUtilizadorTitular",
                                                             "docIdDownload",
                                                             "docUpdateState",
                                                             "docFlagPartilhada",
                                                             "docFlagRecPartilha",
                                                             "docMatriculaNavio",
                                                             "docNomeNavio",
                                                             "docActividadeNavio",
                                                             "docTipoNavio"};

// The values of one row as rawQuery gives it, a map by column name.
class MapRow {
public:
    explicit MapRow(const QVariantMap& row) : row_(row) {}

    // False when the column holds no text (nor, when nullable, NULL or nothing). Into may be
    // null, to check the column only.
    bool text(Column column, QString* into, bool nullable) const {
        const QVariant value = row_.value(QLatin1StringView(kColumnNames[column]));
        if (nullable && (value.isNull() || !value.isValid())) {
            if (into) into->clear();
            return true;
        }
        if (value.typeId() != QMetaType::QString) return false;
        if (into) *into = value.toString();
        return true;
    }
    bool integer(Column column, qint64& into) const {
        const QVariant value = row_.value(QLatin1StringView(kColumnNames[column]));
        if (value.typeId() != QMetaType::LongLong) return false;
        into = value.toLongLong();
        return true;
    }

private:
    const QVariantMap& row_;
};

// The values of the current row of a statement, read in place without a QVariant; texts that
// recur from row to row are found by their bytes in shared and stored once.
class CursorRow {
public:
    CursorRow(const RowCursor& row, const std::array<int, kColumnCount>& positions, SharedTexts& shared)
        : row_(row), positions_(positions), shared_(shared) {}

    bool text(Column column, QString* into, bool nullable) const {
        const int position = positions_[size_t(column)];
        const RowCursor::Kind kind = row_.kind(position);
        if (nullable && (kind == RowCursor::Kind::Null || kind == RowCursor::Kind::Absent)) {
            if (into) into->clear();
            return true;
        }
        if (kind != RowCursor::Kind::Text) return false;
        if (!into) return true;
        const QByteArrayView bytes = row_.utf8(position);
        // Names, numbers and addresses of single documents do not recur.
        const bool single = column == kFile || column == kNum || column == kTrackingUrl;
        *into = single ? QString::fromUtf8(bytes) : shared_.take(bytes);
        return true;
    }
    bool integer(Column column, qint64& into) const {
        const int position = positions_[size_t(column)];
        if (row_.kind(position) != RowCursor::Kind::Integer) return false;
        into = row_.integer(position);
        return true;
    }

private:
    const RowCursor& row_;
    const std::array<int, kColumnCount>& positions_;
    SharedTexts& shared_;
};

// The record of one row, or nothing when a column holds no value of its kind.
template <typename Row>
std::optional<GeneralDocumentsObject> readDocument(const Row& row, bool shipFields) {
    GeneralDocumentsObject d;
    const char* failed = nullptr;
    auto text = [&](Column column, QString* into, bool nullable = false) {
        if (!failed && !row.text(column, into, nullable)) failed = kColumnNames[column];
    };
    auto number = [&](Column column, auto* into) {
        qint64 value = 0;
        if (failed) return;
        if (!row.integer(column, value)) failed = kColumnNames[column];
        else if (into) *into = std::remove_pointer_t<decltype(into)>(value);
    };
    text(kDataEmissao, &d.docDataEmissao);
    text(kDataFinalValidade, &d.docDataFinalValidade);
    text(kDataInicioValidade, &d.docDataInicioValidade);
    text(kDataUltimaAtual, &d.docDataUltimaAtual);
    text(kEstado, &d.docEstado);
    text(kFile, &d.docFile);
    text(kNum, &d.docNum);
    text(kTipo, &d.docTipo);
    text(kTrackingUrl, &d.docTrackingUrl);
    text(kEmissor, &d.docEmissor);
    text(kTitNifNipc, &d.titNifNipc);
    text(kTitNome, &d.titNome);
    text(kTitTipo, &d.titTipo);
    text(kMimeType, nullptr);
    text(kNumRastreio, nullptr);
    number(kFlagPartilhavel, &d.docFlagPartilhavel);
    number(kFlagUtilizadorTitular, &d.docFlagUtilizadorTitular);
    number(kIdDownload, &d.docIdDownload);
    number(kUpdateState, &d.docUpdateState);
    number(kFlagPartilhada, &d.docFlagPartilhada);
    number(kFlagRecPartilha, static_cast<qint64*>(nullptr));
    if (shipFields) {
        text(kMatriculaNavio, &d.docMatriculaNavio, true);
        text(kNomeNavio, &d.docNomeNavio, true);
        text(kActividadeNavio, &d.docActividadeNavio, true);
        text(kTipoNavio, &d.docTipoNavio, true);
    }
    if (failed) {
        console::printLine(QStringLiteral("Documento ignorado, coluna sem valor válido: ") + QLatin1StringView(failed));
        return std::nullopt;
    }
    return d;
}

// Reads the records of a query on the database worker as its rows come, without a map per row;
// hostile rows are skipped as documentFromRow skips them.
QCoro::Task<Documents> readDocuments(std::shared_ptr<Database> db, QString sql, QVariantList arguments,
                                     bool shipFields) {
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    auto texts = std::make_shared<SharedTexts>();
    // The columns' positions, found on the first row: every row of the statement has the same.
    auto positions = std::make_shared<std::optional<std::array<int, kColumnCount>>>();
    auto take = [documents, texts, positions, shipFields](const RowCursor& row) {
        if (!*positions) {
            positions->emplace();
            for (int column = 0; column < kColumnCount; ++column)
                (**positions)[size_t(column)] = row.column(QLatin1StringView(kColumnNames[size_t(column)]));
        }
        if (auto document = readDocument(CursorRow(row, **positions, *texts), shipFields))
            documents->push_back(std::make_shared<GeneralDocumentsObject>(std::move(*document)));
    };
    auto reading = db->forEachRow(std::move(sql), std::move(arguments), std::move(take));
    co_await reading;
    co_return documents;
}

}  // namespace

const DocumentListMember& member(int screen) {
    switch (screen) {
    case kit::CrewMemberDocumentsList: return kCrewMember;
    case kit::HolderDocumentsList: return kHolder;
    case kit::ShipDocumentsList: return kShip;
    default: return kOwn;
    }
}

std::optional<GeneralDocumentsObject> documentFromRow(const QVariantMap& row, bool shipFields) {
    return readDocument(MapRow(row), shipFields);
}

QCoro::Task<QString> signedInUser() {
    const auto user = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    if (!user || user->isEmpty()) throw AppException(QStringLiteral("Sem utilizador autenticado"));
    co_return *user;
}

QCoro::Task<Documents> queryGroupedDocuments(const char* loadLine, QLatin1StringView tail, bool shipFields) {
    auto db = co_await DbHelper().db();
    console::printLine(QString::fromUtf8(loadLine));
    const auto user = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    QVariantList arguments;
    arguments << (user && !user->isEmpty() ? QVariant(*user) : QVariant());
    auto reading = readDocuments(db, kSelect + tail, arguments, shipFields);
    co_return co_await reading;
}

DocumentListImp::DocumentListImp(int screen)
    : CheckedListImp(member(screen).screen, {member(screen).searchFieldInput, member(screen).searchFieldController}),
      member_(member(screen)) {}

// View models are made for one call and may go before their coroutines end: what a coroutine
// needs of one after its first wait is copied first (the member is static).
QCoro::Task<Documents> DocumentListImp::queryDocuments(QString key, QString user) {
    const DocumentListMember& member = member_;
    auto db = co_await DbHelper().db();
    QVariantList arguments;
    if (member.key) arguments << key;
    arguments << user;
    auto reading = readDocuments(db, kSelect + member.where, arguments, member.shipFields);
    co_return co_await reading;
}

QCoro::Task<Documents> DocumentListImp::loadDocuments(state::Store& ref) {
    console::printLine(QString::fromUtf8(member_.loadLine));
    const QString key = member_.key ? ref.read(*member_.key) : QString();
    DocumentListImp self(member_.screen);
    const state::StoreGuard alive(&ref);
    const QString user = co_await signedInUser();
    Documents documents = co_await self.queryDocuments(key, user);
    if (!alive) co_return documents;
    const auto types = distinctTypes(documents);
    // The rows this load replaces are freed off the UI thread, where nothing else holds them.
    auto replacedFull = ref.read(*self.list_.full);
    auto replacedShown = ref.read(*self.list_.shown);
    ref.set(*self.list_.full, documents);
    ref.set(*self.list_.shown, documents);
    releaseInBackground(std::move(replacedFull));
    releaseInBackground(std::move(replacedShown));
    ref.set(*self.list_.types.all, types);
    ref.set(*self.list_.types.shown, types);
    co_return documents;
}

QCoro::Task<> DocumentListImp::deleteDocument(qint64 docIdDownload, QString user) {
    auto db = co_await DbHelper().db();
    Batch batch;
    const QString where = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");
    for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas"})
        batch.remove(QString::fromLatin1(table), where, {docIdDownload, user});
    co_await db->commit(std::move(batch));
}

void DocumentListImp::clearAllItemsChecked(state::Store& ref) {
    CheckedListImp::clearAllItemsChecked(ref);
    if (member_.screen == 4) console::printLine(QStringLiteral("List:") + kit::describeRows(ref.read(*list_.ticked)));
}

void DocumentListImp::deleteItemCheckedFlagDocumentTypesFilter(state::Store& ref, const QString& type) {
    CheckedListImp::deleteItemCheckedFlagDocumentTypesFilter(ref, type);
    console::printLine(ref.read(*list_.types.buttonBool) ? QStringLiteral("true") : QStringLiteral("false"));
}

void DocumentListImp::setDocumentState(state::Store& ref, const QString& option) {
    ref.set(*member_.documentState,
            kit::toggledChoice(ref.read(*member_.documentState), option, kit::choice::kValid, kit::choice::kInvalid));
    console::printLine(QStringLiteral("Document state ") + ref.read(*member_.documentState));
}

void DocumentListImp::setMyDocumentsState(state::Store& ref, const QString& option) {
    ref.set(*member_.myDocumentsState, kit::toggledChoice(ref.read(*member_.myDocumentsState), option,
                                                          kit::choice::kShared, kit::choice::kNotShared));
    console::printLine(QStringLiteral("My documents state ") + ref.read(*member_.myDocumentsState));
}

void DocumentListImp::setThirdPartyDocumentsState(state::Store& ref, const QString& option) {
    ref.set(*member_.thirdPartyState, kit::toggledChoice(ref.read(*member_.thirdPartyState), option,
                                                         kit::choice::kAllowed, kit::choice::kDenied));
    console::printLine(QStringLiteral("Third party documents state ") + ref.read(*member_.thirdPartyState));
}

void DocumentListImp::resetModalFilters(state::Store& ref) {
    setDocumentState(ref, QString());
    setMyDocumentsState(ref, QString());
    setThirdPartyDocumentsState(ref, QString());
}

void DocumentListImp::setFilterDate(state::Store& ref, state::OptionalDate date) { ref.set(*member_.pickedDate, date); }

void DocumentListImp::incrementFilterValue(state::Store& ref) {
    if (list_.threeState && member_.screen != 3) ref.increment(*list_.threeState);
}

void DocumentListImp::setFilterValue(state::Store& ref) {
    if (list_.threeState && member_.screen != 3) ref.set(*list_.threeState, 0);
}

void DocumentListImp::setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    ref.set(cells::genericRefObject, std::move(document));
}

}  // namespace tw::documents
