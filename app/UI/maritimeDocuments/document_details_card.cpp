#include "UI/maritimeDocuments/document_details_card.h"

#include "UI/maritimeDocuments/qr_code_view.h"
#include "l10n/documents_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_item.h"
#include "utils/convert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tw::documents {

namespace {

const state::Cell<bool>& refreshFlag(int screen) {
    switch (screen) {
    case kit::ShipDocumentsList: return cells::refreshFlagShipDocumentsDetailsDetails;
    case kit::HolderDocumentsList: return cells::refreshFlagOtherDocumentsDetailsDetails;
    case kit::CrewMemberDocumentsList: return cells::refreshFlagCrewDocumentsDetailsDetailsDetails;
    default: return cells::refreshFlagMaritimeDocumentsDetails;
    }
}

kit::MyLabel* label(const QString& text, double size, const QString& face, QWidget* parent,
                    Qt::Alignment align = Qt::AlignLeft) {
    kit::MyLabelFields fields;
    fields.text = text;
    fields.fontSize = size;
    fields.fontFamily = face;
    fields.color = style::neutral1;
    fields.textAlign = align;
    return new kit::MyLabel(fields, parent);
}

// A label in capitals, size 10, above its value.
QWidget* field(const l10n::TextPair& caption, const QString& suffix, const QString& value, double size, QWidget* parent,
               Qt::Alignment align = Qt::AlignLeft) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(2));
    column->addWidget(label((kit::text(caption) + suffix).toUpper(), 10, kit::kRegular, box, align));
    column->addWidget(label(value, size, kit::kMedium, box, align));
    return box;
}

}  // namespace

QString cardDate(const QString& text) {
    const auto date = MyConvert::parseDate(text);
    return date ? MyConvert::formatDateDash(date) : QStringLiteral("N/A");
}

QString cardDateAndTime(const QString& text) {
    const auto date = MyConvert::parseDate(text);
    if (!date) return QStringLiteral("N/A | N/A");
    return MyConvert::formatDateDash(date) + QStringLiteral(" | ") + MyConvert::formatTime(date);
}

DocumentDetailsCard::DocumentDetailsCard(int screen, state::Store& store, QWidget* parent)
    : QWidget(parent), screen_(screen), store_(store), record_(std::make_shared<GeneralDocumentsObject>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    redraw();
    store.watch(refreshFlag(screen), this, [this] { redraw(); });
    if (screen == kit::ShipDocumentsList) store.watch(cells::chosenShipDoc, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
}

void DocumentDetailsCard::redraw() {
    record_ =
        screen_ == kit::ShipDocumentsList ? store_.read(cells::chosenShipDoc) : store_.read(cells::genericRefObject);
    if (!record_) record_ = std::make_shared<GeneralDocumentsObject>();
    const GeneralDocumentsObject& d = *record_;
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(14));
    using namespace l10n::documents;

    // The share line and the options button.
    auto* top = new QHBoxLayout;
    const kit::SharedStateLook share = kit::sharedStateLook(d.docSharedState());
    if (share.icon != kit::Icon::None) {
        auto* symbol = new QLabel(content_);
        symbol->setPixmap(kit::iconPixmap(share.icon, style::primaryDarkBlue, kit::px(14)));
        top->addWidget(symbol);
        top->addWidget(label(QStringLiteral(" ") + share.text, 14, kit::kMedium, content_));
    }
    top->addStretch(1);
    options_ = new kit::IconButton({kit::Icon::Menu, style::primaryDarkBlue, 24}, content_);
    options_->setAccessibleName(kit::text(kOptions));
    options_->setToolTip(kit::text(kOptions));
    connect(options_, &QAbstractButton::clicked, this, [this] { openOptions(); });
    top->addWidget(options_);
    column->addLayout(top);

    // Last update and the validity chip.
    auto* second = new QHBoxLayout;
    second->addWidget(field(kLastUpdate, {}, cardDateAndTime(d.docDataUltimaAtual), 14, content_));
    second->addStretch(1);
    auto* chip = new kit::MyChipsLabels(
        d.docUpdateState, kit::text(d.docEstado == QLatin1String("VALIDO") ? kValid : kInvalid), content_);
    second->addWidget(chip);
    column->addLayout(second);

    auto* third = new QHBoxLayout;
    third->addWidget(field(kValidityStart, {}, cardDate(d.docDataInicioValidade), 24, content_));
    third->addStretch(1);
    third->addWidget(field(kValidityEnd, {}, cardDate(d.docDataFinalValidade), 24, content_, Qt::AlignRight));
    column->addLayout(third);

    qr_ = new QrCodeView(d.docTrackingUrl, kit::px(150), content_);
    qr_->setAccessibleName(kit::text(kQrCode));
    column->addWidget(qr_, 0, Qt::AlignHCenter);

    column->addWidget(field(kDocumentType, {}, d.docTipo, 16, content_));
    column->addWidget(
        field(screen_ == kit::ShipDocumentsList || screen_ == kit::HolderDocumentsList ? kEstablishmentHolder : kHolder,
              {}, d.titNome, 16, content_));
    if (screen_ == kit::ShipDocumentsList) {
        auto* ship = new QHBoxLayout;
        auto orNA = [](const QString& text) { return text.isEmpty() ? QStringLiteral("N/A") : text; };
        ship->addWidget(field(kActivity, {}, orNA(d.docActividadeNavio), 12, content_), 1);
        ship->addWidget(field(kType, {}, orNA(d.docTipoNavio), 12, content_), 1);
        column->addLayout(ship);
    }
    column->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(field(kDocument, QStringLiteral(" #"), d.docNum, 12, content_));
    footer->addStretch(1);
    footer->addWidget(field(kIssuance, {}, d.docEmissor + QStringLiteral(" | ") + cardDate(d.docDataEmissao), 12,
                            content_, Qt::AlignRight));
    column->addLayout(footer);
}

QStringList DocumentDetailsCard::shownTexts() const {
    QStringList texts;
    for (const auto* item : content_->findChildren<kit::MyLabel*>()) texts << item->text();
    return texts;
}

void DocumentDetailsCard::openOptions() { kit::openSheet(this, store_, kit::Sheet::DocumentOptions, screen_); }

}  // namespace tw::documents
