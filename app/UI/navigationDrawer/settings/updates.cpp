#include "UI/navigationDrawer/settings/updates.h"

#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/setting_page_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/settings_cells.h"
#include "style/general_style.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "utils/preferences.h"
#include "view_model/settings/updates_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tw::settings {

namespace texts = l10n::settings;

Updates::Updates(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      heading_(pageHeading(this)),
      label_(pageNote(this)),
      switch_(new QCheckBox(this)),
      note_(pageNote(this)) {
    setObjectName(QStringLiteral("Updates"));
    setAutoFillBackground(true);
    switch_->setStyleSheet(
        QStringLiteral("QCheckBox::indicator:checked { background: %1; }").arg(style::primaryBlue.name()));
    auto* row = new QHBoxLayout;
    row->addWidget(label_, 1);
    row->addWidget(switch_);
    auto* column = settingPageColumn(this, store);
    column->addWidget(heading_);
    column->addLayout(row);
    column->addWidget(note_);
    column->addStretch(1);
    connect(switch_, &QCheckBox::toggled, this, [this](bool wifi) { detached(onSwitched(wifi)); });
    store.watch(cells::switchWifi, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Updates::redraw);
    interceptBack(this, store, TitleAfterLeaving::Settings);
    redraw();
}

void Updates::redraw() {
    const bool wifi = store_.read(cells::switchWifi);
    heading_->setText(kit::text(texts::kDocumentUpdates));
    label_->setText(kit::text(wifi ? texts::kUpdatesUsingWifi : texts::kUpdatesUsingMobile));
    switch_->setAccessibleName(label_->text());
    note_->setText(kit::text(texts::kUpdatesNote));
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(wifi);
}

QCoro::Task<> Updates::onSwitched(bool wifi) {
    QPointer<Updates> self = this;
    state::Store& store = store_;
    co_await UpdatesModelImp().setSwitchWifi(store, wifi);
    preferences::setInternetAccessType(store.read(cells::switchWifi) ? QStringLiteral("wifi")
                                                                     : QStringLiteral("mobile"));
    if (self) Q_EMIT self->connectionStored();
}

}  // namespace tw::settings
