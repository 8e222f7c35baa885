#include "view_model/documentLists/document_sharing.h"

#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "model/expansion_panel_list_object.h"
#include "model/person_object.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"

namespace tw::documents {

namespace {

inline constexpr l10n::TextPair kRecentUsers{"Utilizadores recentes", "Recent users"};
inline constexpr l10n::TextPair kUsers{"Utilizadores", "Users"};

state::SharedList<int> stateArray(int revoke, int single) {
    auto values = state::newList<int>();
    values->push_back(revoke);
    values->push_back(single);
    return values;
}

}  // namespace

QCoro::Task<bool> prepareShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(document);
    ref.set(cells::listOfDocumentsToBeShared, documents);
    auto recent = std::make_shared<ExpansionPanelListObject>();
    recent->title = AppLocalizations::of().text(kRecentUsers);
    recent->detail = QStringLiteral("1");
    recent->isExpanded = true;
    auto others = std::make_shared<ExpansionPanelListObject>();
    others->title = AppLocalizations::of().text(kUsers);
    others->detail = QStringLiteral("2");
    others->isExpanded = true;
    bool read = true;
    const state::StoreGuard alive(&ref);
    try {
        const QString user = co_await signedInUser();
        auto db = co_await DbHelper().db();
        const QString sql = QStringLiteral("SELECT recentUserName, recentUserNif FROM tb_recentUsers WHERE idUserEntity = ?");
        const QVariantList arguments{user};
        const Rows rows = co_await db->rawQuery(sql, arguments);
        for (const QVariantMap& row : rows) {
            auto person = std::make_shared<PersonObject>();
            person->name = row.value(QStringLiteral("recentUserName")).toString();
            person->nif = row.value(QStringLiteral("recentUserNif")).toString();
            person->idUserEntity = QString();
            recent->persons.append(person);
        }
    } catch (const std::exception& e) {
        console::printLine(QStringLiteral("Error on getRecentUsersBD: ") + QString::fromUtf8(e.what()));
        read = false;
    }
    if (!alive) co_return false;
    auto panels = state::newList<std::shared_ptr<ExpansionPanelListObject>>();
    panels->push_back(recent);
    panels->push_back(others);
    ref.set(cells::listExpansionPanelsDocumentsShareModal, panels);
    ref.set(cells::shareRevokeStateArray, stateArray(0, 1));
    co_return read;
}

QCoro::Task<bool> prepareCancelShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    const state::StoreGuard alive(&ref);
    try {
        console::printLine(QStringLiteral("Fiz o getUsersSharedWith ---------------"));
        const QString user = co_await signedInUser();
        auto db = co_await DbHelper().db();
        const QString sql = QStringLiteral(
            "SELECT sharedWithNome, sharedWithNif FROM tb_docPartilhas WHERE docIdDownload = ? AND idUserEntity = ?");
        const QVariantList arguments{document->docIdDownload, user};
        const Rows rows = co_await db->rawQuery(sql, arguments);
        auto persons = state::newList<std::shared_ptr<PersonObject>>();
        for (const QVariantMap& row : rows) {
            auto person = std::make_shared<PersonObject>();
            person->name = row.value(QStringLiteral("sharedWithNome")).toString();
            person->nif = row.value(QStringLiteral("sharedWithNif")).toString();
            person->idUserEntity = QString();
            person->docIdDownload = document->docIdDownload;
            persons->push_back(person);
        }
        if (!alive) co_return false;
        ref.set(cells::listDocumentsCancelShareModal, persons);
        ref.set(cells::tempListDocumentsCancelShareModal, persons);
    } catch (const std::exception& e) {
        console::printLine(QStringLiteral("Error on getUsersSharedWith: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(document);
    ref.set(cells::listOfDocumentsToBeRevoked, documents);
    ref.set(cells::shareRevokeStateArray, stateArray(1, 1));
    co_return true;
}

}  // namespace tw::documents
