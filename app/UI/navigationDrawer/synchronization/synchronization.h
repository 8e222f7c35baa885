// The synchronisation hub's page: the four tiles with their counts, the date and time of the last
// sync pass, and the button that runs one. It draws from the cells and runs nothing when it opens.
#pragma once

#include "state/store.h"

#include <QWidget>

#include <array>

class QLabel;

namespace tw::kit {
class MyButton;
}

namespace tw::sync_hub {

class Synchronization_Item_Phone;

// The route names of the tiles: to import, to update, shared with the user, expired.
inline const QString kRouteImport = QStringLiteral("sincronizacao_documentosImportar");
inline const QString kRouteUpdate = QStringLiteral("sincronizacao_atualizacoesDocumentos");
inline const QString kRouteShared = QStringLiteral("sincronizacao_documentosPartilhados");
inline const QString kRouteExpired = QStringLiteral("sincronizacao_documentosExpirados");

// A tile's tap: keeps the route, then opens its list on the hub's page stack under its title,
// blocking input until the list has loaded (not for the expired documents).
void tapSynchronizationTile(QWidget* tile, state::Store& store, const QString& routeName);

class Synchronization : public QWidget {
    Q_OBJECT
public:
    explicit Synchronization(state::Store& store, QWidget* parent = nullptr);

    // Row by row, left to right: to import, to update, shared, invalid.
    Synchronization_Item_Phone* tile(int place) const { return tiles_[size_t(place)]; }
    QLabel* lastSyncLabel() const { return lastSyncLabel_; }
    QLabel* lastSyncValue() const { return lastSyncValue_; }
    kit::MyButton* synchronizeButton() const { return synchronize_; }

    // The button's action: the sync pass, with this page as its screen.
    void synchronize();

private:
    void showCounts();
    void showLastSync();
    void retranslate();

    state::Store& store_;
    std::array<Synchronization_Item_Phone*, 4> tiles_{};
    QLabel* lastSyncLabel_;
    QLabel* lastSyncValue_;
    kit::MyButton* synchronize_;
};

}  // namespace tw::sync_hub
