#include "UI/ongoingOrderDocuments/ongoing_order_inquiry_details.h"

#include "UI/auth/auth_widgets.h"
#include "UI/maritimeDocuments/document_details_card.h"
#include "l10n/documents_texts.h"
#include "l10n/requests_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/my_terms_and_conditions.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/look.h"
#include "utils/console.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace tw::requests {

namespace {

kit::MyLabel* valueLabel(const QString& value, double size, const QString& face, const QColor& colour, QWidget* parent,
                         Qt::Alignment align) {
    return new kit::MyLabel({.text = value, .textAlign = align, .color = colour, .fontSize = size, .fontFamily = face},
                            parent);
}

// A small grey label in capitals, with its value under it.
QWidget* field(const QString& caption, QWidget* value, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(4));
    column->addWidget(valueLabel(caption.toUpper(), 12, kit::kRegular, style::neutral5, box, align));
    value->setParent(box);
    column->addWidget(value, 0, align);
    return box;
}

QWidget* field(const QString& caption, const QString& value, double size, QWidget* parent,
               Qt::Alignment align = Qt::AlignLeft) {
    return field(caption, valueLabel(value, size, kit::kMedium, style::neutral1, nullptr, align), parent, align);
}

}  // namespace

bool isWebPageAddress(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

OngoingOrderInquiryDetails::OngoingOrderInquiryDetails(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), request_(std::make_shared<GeneralOrderObject>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    redraw();
    store.watch(cells::refreshFlagOngoingOrderInquiryDetails, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
}

void OngoingOrderInquiryDetails::redraw() {
    request_ = store_.read(cells::genericRefOrderObject);
    if (!request_) request_ = std::make_shared<GeneralOrderObject>();
    const GeneralOrderObject& r = *request_;
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(18));

    column->addWidget(field(kit::text(l10n::kit::kStatus),
                            new kit::MyChipsLabels(kit::FittedGreyChip, r.pedidoEstado.toLower()), content_));
    column->addWidget(field(kit::text(l10n::documents::kLastUpdate),
                            documents::cardDateAndTime(r.pedidoDataUltimaAtual), 20, content_));
    column->addWidget(field(kit::text(l10n::requests::kCategory), r.pedidoCategoria, 16, content_));
    column->addWidget(field(kit::text(l10n::documents::kType), r.pedidoTipo, 16, content_));
    column->addWidget(new auth_ui::TextLink(
                          kit::text(l10n::requests::kMoreInfo).toUpper(), 14, [this] { openLink(); }, content_),
                      0, Qt::AlignLeft);
    column->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(field(kit::text(l10n::requests::kRequest) + QStringLiteral(" #"), r.pedidoNum, 14, content_));
    footer->addStretch(1);
    footer->addWidget(field(kit::text(l10n::requests::kSubmission), documents::cardDateAndTime(r.pedidoDataSubmissao),
                            12, content_, Qt::AlignRight));
    column->addLayout(footer);
}

QStringList OngoingOrderInquiryDetails::shownTexts() const {
    QStringList texts;
    for (const QWidget* shown : content_->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const kit::MyLabel*>(shown)) texts << label->text();
        else if (const auto* chip = qobject_cast<const kit::MyChipsLabels*>(shown)) texts << chip->shownText();
    }
    return texts;
}

void OngoingOrderInquiryDetails::openLink() {
    const QString link = request_->pedidoLink;
    if (!isWebPageAddress(link)) {
        console::printLine(QStringLiteral("Could not launch ") + link);
        return;
    }
    kit::launchUrl(QUrl(link.trimmed(), QUrl::StrictMode).toString());
}

}  // namespace tw::requests
