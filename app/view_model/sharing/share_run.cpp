#include "view_model/sharing/share_run.h"

#include "data_ref/create_documents_share_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "data_ref/revoke_document_share_ref.h"
#include "l10n/app_localizations.h"
#include "l10n/sharing_texts.h"
#include "model/doc_partilhas.h"
#include "model/shared_documents_results_object.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "style/general_style.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/sharing/share_documents_modal_model.h"

#include <QDateTime>

#include <functional>

namespace tw::sharing {

namespace {

using Lines = QList<std::shared_ptr<NifSharedWithObject>>;
namespace texts = l10n::sharing;

inline constexpr QLatin1StringView kShareEndDate{"2029-01-01 00:00:00"};

void addLine(Lines& lines, const QString& nif, const l10n::TextPair& text, const QColor& colour) {
    auto line = std::make_shared<NifSharedWithObject>();
    line->nif = nif;
    line->resultText = AppLocalizations::of().text(text);
    line->resultColor = colour.rgba();
    lines.append(line);
    console::printLine(QString::fromUtf8(text.pt) + QStringLiteral(" --------------------"));
}

// A refused or failed call: the refusal's text, empty when it carries none (a time-out, a
// transport failure, a refusal without "statusmessage"); noInternet when nothing was sent.
QString failureText(std::exception_ptr error, bool& noInternet) {
    QString text;
    noInternet = false;
    try {
        std::rethrow_exception(error);
    } catch (const NoInternetConnection&) {
        noInternet = true;
        return QString(kNoInternetConnection);
    } catch (const AppException& e) {
        text = e.message();
    } catch (...) {
    }
    if (text.isEmpty()) console::printLine(QStringLiteral("Nao existe .message no onError"));
    return text;
}

// A failure without a text is a failed attempt: nothing says the backend made the share.
void addShareFailure(Lines& lines, const QString& nif, const QString& text) {
    if (text == u"err.cannot_share_not_permitted") addLine(lines, nif, texts::kShareNotPermitted, style::warningRed);
    else if (text == u"err.document_share_duplicated")
        addLine(lines, nif, texts::kShareDuplicated, style::warningYellow);
    else if (text == u"err.cannot_share_with_self") addLine(lines, nif, texts::kShareWithSelf, style::warningYellow);
    else if (text == u"err.cannot_share_with_holder")
        addLine(lines, nif, texts::kShareWithHolder, style::warningYellow);
    else addLine(lines, nif, texts::kShareFailed, style::warningRed);
}

// The backend says that no such share exists: the local one goes as after a made revocation.
bool revokeRefusalSettles(const QString& text) { return text.contains(u"err.document_share_not_found"); }

// A pair that was not sent because the connection was gone.
void addNotTried(Lines& lines, const QString& nif) { addLine(lines, nif, texts::kNoInternet, style::warningRed); }

void addRevokeFailure(Lines& lines, const QString& nif, const QString& text) {
    if (revokeRefusalSettles(text)) addLine(lines, nif, texts::kShareNotFound, style::warningYellow);
    else if (text == u"err.cannot_reject_shared_by_self")
        addLine(lines, nif, texts::kRevokeFromSelf, style::warningYellow);
    else addLine(lines, nif, texts::kRevokeFailed, style::warningRed);
}

QStringList distinct(const state::TextList& nifs) {
    QStringList once;
    for (const QString& nif : *nifs)
        if (!once.contains(nif)) once << nif;
    return once;
}

void appendResults(state::Store& ref, const QString& docNum, const Lines& lines) {
    auto record = std::make_shared<SharedDocumentsResultsObject>();
    record->docNum = docNum;
    record->nifResults = lines;
    ref.read(cells::listOfSharedDocumentsResults)->push_back(record);
}

// After the backend made the share: the document's shares with that NIF as the backend now lists
// them, its shared flag, and the recipient among the recent ones. Each step's failure is only
// printed: the share itself stands.
QCoro::Task<> afterShare(QPointer<QObject> context, std::shared_ptr<GeneralDocumentsObject> document, QString nif) {
    // The typed NIF is whom the share went to, even when its name cannot be read back.
    auto recipient = std::make_shared<PersonObject>();
    recipient->nif = nif;
    try {
        const QStringList numbers{document->docNum};
        const DocumentsDetailsObject metadata = co_await getListDocsMetadataRef(context, numbers);
        if (metadata.resultData.isEmpty()) throw AppException(QStringLiteral("The answer holds no document"));
        const QString user = co_await documents::signedInUser();
        const auto& shares = metadata.resultData.first()->docPartilhas;
        if (shares) {
            Batch batch;
            batch.remove(QStringLiteral("tb_docPartilhas"),
                         QStringLiteral("docIdDownload = ? AND sharedWithNif = ? AND idUserEntity = ?"),
                         {document->docIdDownload, nif, user});
            for (const auto& share : *shares) {
                if (!share || share->sharedWithNif != nif) continue;
                recipient->name = share->sharedWithNome;
                recipient->nif = share->sharedWithNif;
                recipient->idUserEntity = user;
                DocPartilhas row = *share;
                row.docIdDownload = document->docIdDownload;
                row.idUserEntity = user;
                batch.insert(QStringLiteral("tb_docPartilhas"), row.toJson());
            }
            try {
                auto db = co_await DbHelper().db();
                co_await db->commit(std::move(batch));
            } catch (...) {
                console::printLine(QStringLiteral("Error on saveDocsPartilhas: ") +
                                   errorText(std::current_exception()));
            }
        }
    } catch (...) {
        console::printLine(QStringLiteral("Error on getListDocsMetadata: ") + errorText(std::current_exception()));
    }
    ShareDocumentsModalModelImp model;
    if (document->docFlagPartilhada == 0) {
        try {
            co_await model.updateDocFlagPartilhada(QString::number(document->docIdDownload), 1);
            document->docFlagPartilhada = 1;
        } catch (...) {
            console::printLine(QStringLiteral("Error on updateDocFlagPartilhada: ") +
                               errorText(std::current_exception()));
        }
    }
    try {
        co_await model.addToRecentUsersBD(recipient);
    } catch (...) {
        console::printLine(QStringLiteral("Error on addToRecentUsersBD: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<> afterRevoke(std::shared_ptr<GeneralDocumentsObject> document, QString nif) {
    ShareDocumentsModalModelImp model;
    const QString id = QString::number(document->docIdDownload);
    bool noneLeft = false;
    try {
        noneLeft = co_await model.deleteFromSharedUsersBD(id, nif);
    } catch (...) {
        console::printLine(QStringLiteral("Error on deleteFromSharedUsersBD: ") + errorText(std::current_exception()));
    }
    if (!noneLeft) co_return;
    try {
        co_await model.updateDocFlagPartilhada(id, 0);
        document->docFlagPartilhada = 0;
    } catch (...) {
        console::printLine(QStringLiteral("Error on updateDocFlagPartilhada: ") + errorText(std::current_exception()));
    }
}

// What tells a share run from a revoke run: the call, its texts and console lines, and whom it
// goes to.
struct RunCalls {
    const char* name;  // "createDocumentShare" or "revokeDocumentShare"
    const l10n::TextPair& made;
    void (*addFailure)(Lines& lines, const QString& nif, const QString& text);
    // A refusal saying that the backend already is as the call wanted: the local follow-up runs.
    bool (*refusalSettles)(const QString& text);
    // A document none of whose recipients was called still gets its (empty) results record.
    bool recordEveryDocument;
    // The NIFs the document's calls go to, in order.
    std::function<QStringList(const GeneralDocumentsObject& document)> recipients;
    std::function<QCoro::Task<QString>(const GeneralDocumentsObject& document, const QString& nif)> send;
    // What follows a made call, or a refusal that settles it.
    std::function<QCoro::Task<>(std::shared_ptr<GeneralDocumentsObject> document, QString nif)> after;
};

enum class CallEnd { Answered, NoInternet, StoreGone };

// Awaits one recipient's call and adds the recipient's line; after a made call, or a refusal that
// settles it, runs the follow-up. A call that found no internet connection runs onNoInternet and
// gets the red no-connection line.
QCoro::Task<CallEnd> finishRecipientCall(const state::StoreGuard& alive, RunContext& run, Lines& lines,
                                         std::shared_ptr<GeneralDocumentsObject> document, QString nif,
                                         const RunCalls& calls, QCoro::Task<QString> sending) {
    std::exception_ptr failure;
    try {
        const QString status = co_await std::move(sending);
        console::printLine(QStringLiteral("Fiz o ") + QString::fromLatin1(calls.name) + status);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) co_return CallEnd::StoreGone;
    if (!failure) {
        addLine(lines, nif, calls.made, style::warningGreen);
        auto following = calls.after(document, nif);
        co_await std::move(following);
        co_return alive ? CallEnd::Answered : CallEnd::StoreGone;
    }
    console::printLine(QStringLiteral("Error on ") + QString::fromLatin1(calls.name) + QStringLiteral(": ") +
                       errorText(failure));
    bool noInternet = false;
    const QString text = failureText(failure, noInternet);
    if (noInternet) {
        if (run.onNoInternet) run.onNoInternet();
        addNotTried(lines, nif);
        co_return CallEnd::NoInternet;
    }
    console::printLine(QStringLiteral("Error 2: ") + text);
    calls.addFailure(lines, nif, text);
    if (calls.refusalSettles && calls.refusalSettles(text)) {
        auto following = calls.after(document, nif);
        co_await std::move(following);
        if (!alive) co_return CallEnd::StoreGone;
    }
    co_return CallEnd::Answered;
}

// One call per document and recipient, strictly one after another; after a call that found no
// connection, the pairs left get the no-connection line unsent.
QCoro::Task<int> runCalls(RunContext run, state::Store& ref, state::RowList<GeneralDocumentsObject> documents,
                          RunCalls calls) {
    const state::StoreGuard alive(&ref);
    int result = 1;
    for (const auto& document : *documents) {
        Lines lines;
        for (const QString& nif : calls.recipients(*document)) {
            if (result == 0) {
                addNotTried(lines, nif);
                continue;
            }
            auto sending = calls.send(*document, nif);
            auto finishing = finishRecipientCall(alive, run, lines, document, nif, calls, std::move(sending));
            const CallEnd end = co_await std::move(finishing);
            if (end == CallEnd::StoreGone) co_return 0;
            if (end == CallEnd::NoInternet) result = 0;
        }
        if (calls.recordEveryDocument || !lines.isEmpty()) appendResults(ref, document->docNum, lines);
    }
    co_return result;
}

}  // namespace

QCoro::Task<int> shareDocuments(RunContext run, state::Store& ref) {
    const QStringList nifs = distinct(ref.read(cells::listOfNifsToShareWith));
    QPointer<QObject> context = run.context;
    RunCalls calls{"createDocumentShare",
                   texts::kShared,
                   &addShareFailure,
                   nullptr,
                   true,
                   [nifs](const GeneralDocumentsObject&) { return nifs; },
                   [context, &ref](const GeneralDocumentsObject& document, const QString& nif) {
                       DocumentsShareInfoObject share;
                       share.docId = QString::number(document.docIdDownload);
                       share.sharedWithPersonNif = nif;
                       share.sharingStartDate =
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                       share.sharingEndDate = QString(kShareEndDate);
                       share.flagMayBeShared = ref.read(cells::boolMayBeShared);
                       return putCreateDocumentShare(context, share);
                   },
                   [context](std::shared_ptr<GeneralDocumentsObject> document, QString nif) {
                       return afterShare(context, std::move(document), std::move(nif));
                   }};
    auto running = runCalls(std::move(run), ref, ref.read(cells::listOfDocumentsToBeShared), std::move(calls));
    co_return co_await std::move(running);
}

QCoro::Task<int> revokeDocumentShares(RunContext run, state::Store& ref) {
    const auto& pair = ref.read(cells::shareRevokeStateArray);
    const bool single = pair->size() > 1 && pair->at(1) != 0;
    const auto persons = ref.read(single ? cells::listItemsCheckedCancelDocumentsShareModal
                                         : cells::listItemsCheckedCancelSeveralDocumentsShareModal);
    QPointer<QObject> context = run.context;
    RunCalls calls{"revokeDocumentShare",
                   texts::kRevoked,
                   &addRevokeFailure,
                   &revokeRefusalSettles,
                   false,
                   [persons](const GeneralDocumentsObject& document) {
                       QStringList nifs;
                       for (const auto& person : *persons)
                           if (person->docIdDownload == document.docIdDownload) nifs << person->nif;
                       return nifs;
                   },
                   [context](const GeneralDocumentsObject& document, const QString& nif) {
                       DocumentShareKeyObject key;
                       key.docId = document.docIdDownload;
                       key.sharedWithPersonNif = nif;
                       return putRevokeDocumentShare(context, key);
                   },
                   [](std::shared_ptr<GeneralDocumentsObject> document, QString nif) {
                       return afterRevoke(std::move(document), std::move(nif));
                   }};
    auto running = runCalls(std::move(run), ref, ref.read(cells::listOfDocumentsToBeRevoked), std::move(calls));
    co_return co_await std::move(running);
}

}  // namespace tw::sharing
