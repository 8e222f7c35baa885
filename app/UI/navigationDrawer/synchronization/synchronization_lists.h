// The four lists that the hub's tiles open on its page stack: documents to import (screen 7), to
// update (8), shared with the user (9) and expired (10).
#pragma once

#include "UI/navigationDrawer/synchronization/synchronization_list.h"
#include "model/documents_details_object.h"
#include "model/documents_import_object.h"

namespace tw::sync_hub {

// A new list screen for the screen number (7 to 10); null for any other number.
QWidget* synchronizationList(int screen, state::Store& store);

class DocumentsToImport : public AnsweredList<DocumentsImportObject> {
    Q_OBJECT
public:
    explicit DocumentsToImport(state::Store& store, QWidget* parent = nullptr);

protected:
    QCoro::Task<> load() override;
    void fill(const DocumentsImportObject& answer) override;
    l10n::TextPair noRowsText() const override;
};

class DocumentsToUpdate : public AnsweredList<DocumentsDetailsObject> {
    Q_OBJECT
public:
    explicit DocumentsToUpdate(state::Store& store, QWidget* parent = nullptr);

protected:
    QCoro::Task<> load() override;
    // Also marks the listed documents as having a newer version, then reloads the browsing lists.
    void fill(const DocumentsDetailsObject& answer) override;
    l10n::TextPair noRowsText() const override;
    // The bar acts on the selection even while a narrowing shows no row.
    bool showsFootBar() const override;
};

class DocumentsShared : public AnsweredList<DocumentsImportObject> {
    Q_OBJECT
public:
    explicit DocumentsShared(state::Store& store, QWidget* parent = nullptr);

protected:
    QCoro::Task<> load() override;
    void fill(const DocumentsImportObject& answer) override;
    l10n::TextPair noRowsText() const override;
};

// Reads the local store only and does not touch the input block; the first draw with rows marks
// them invalid, once per opening.
class DocumentsInvalid : public SynchronizationList {
    Q_OBJECT
public:
    explicit DocumentsInvalid(state::Store& store, QWidget* parent = nullptr);

protected:
    QCoro::Task<> load() override;
    void drawLoaded() override;

private:
    bool marked_ = false;
};

}  // namespace tw::sync_hub
