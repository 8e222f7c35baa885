#include "UI/navigationDrawer/settings/expired_files_deletion.h"

#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/setting_page_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/global_cells.h"
#include "state/settings_cells.h"
#include "style/general_style.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/preferences.h"
#include "view_model/settings/expired_files_deletion_model.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace tw::settings {

namespace texts = l10n::settings;

ExpiredFilesDeletion::ExpiredFilesDeletion(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      heading_(pageHeading(this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      note_(pageNote(this)) {
    setObjectName(QStringLiteral("ExpiredFilesDeletion"));
    setAutoFillBackground(true);
    slider_->setRange(1, 9);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    slider_->setStyleSheet(QStringLiteral("QSlider::sub-page:horizontal { background: %1; }"
                                          "QSlider::add-page:horizontal { background: %2; }")
                               .arg(style::primaryBlue.name(), style::neutral6.name()));
    column_ = settingPageColumn(this, store);
    column_->addWidget(heading_);
    column_->addWidget(slider_);
    column_->addWidget(note_);
    column_->addStretch(1);
    connect(slider_, &QSlider::valueChanged, this,
            [this](int months) { ExpiredFilesDeletionMethodImp().setSliderTempValue(store_, months); });
    store.watch(cells::refreshFlagExpiredFilesDeletion, this, [this] { redrawSlider(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, &ExpiredFilesDeletion::retranslate);
    interceptBack(this, store, TitleAfterLeaving::Settings);
    redrawSlider();
    retranslate();
}

void ExpiredFilesDeletion::redrawSlider() {
    if (firstDisplay_) {
        workingValue_ = store_.read(cells::sliderValue);
        store_.set(cells::sliderTempValue, workingValue_);
        firstDisplay_ = false;
    } else {
        workingValue_ = store_.read(cells::sliderTempValue);
    }
    const QSignalBlocker quiet(slider_);
    slider_->setValue(int(workingValue_));
}

void ExpiredFilesDeletion::retranslate() {
    heading_->setText(kit::text(texts::kExpiredRemovalHeading));
    note_->setText(kit::text(texts::kExpiredRemovalNote));
    // The kit's button keeps the text it was made with: a new language needs a new button.
    delete apply_;
    apply_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                .text = kit::text(texts::kApply).toUpper(),
                                .onPressed = [this] { apply(); }},
                               &store_, this);
    column_->insertWidget(3, apply_);
}

void ExpiredFilesDeletion::apply() {
    const int months = int(workingValue_);
    // A failed write throws before the cell changes, so the card keeps the former period.
    preferences::setExpiredFilesTime(months);
    console::printLine(QStringLiteral("value to int:") + QString::number(months));
    ExpiredFilesDeletionMethodImp().setSliderValue(store_, double(months));
}

}  // namespace tw::settings
