#include "UI/crewDocuments/record_list_screen.h"

#include "UI/crewDocuments/record_rows.h"
#include "l10n/documents_texts.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::crew {

QLabel* RecordListScreen::centredText(QWidget* parent) {
    QLabel* label = kit::centredText(parent);
    label->setFont(kit::face(kit::kMedium, 20));
    return label;
}

RecordListScreen::RecordListScreen(state::Store& store, kit::AppBarAssistantFields bar, QWidget* parent)
    : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new kit::AppBarAssistant(std::move(bar), store, this);
    layout->addWidget(bar_);
    body_ = new QStackedWidget(this);
    progress_ = centredText(body_);
    progress_->setText(kit::text(l10n::documents::kLoading));
    body_->addWidget(progress_);
    rows_ = new RecordRows(store, body_);
    body_->addWidget(rows_);
    message_ = centredText(body_);
    body_->addWidget(message_);
    layout->addWidget(body_, 1);
}

void RecordListScreen::begin() {
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
    redraw();
    detached(load());
}

QCoro::Task<> RecordListScreen::load() {
    QPointer<RecordListScreen> self(this);
    try {
        co_await fetch(store_);
    } catch (...) {
        // The cells keep what they held; the list shows them.
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    redraw();
    Q_EMIT loaded();
}

void RecordListScreen::redraw() {
    const bool none = !hasRecords_();
    bar_->setVisible(!none);
    if (loading_) {
        body_->setCurrentWidget(progress_);
        return;
    }
    const QList<kit::DocumentItemFields> rows = shownRows_();
    if (!rows.isEmpty()) {
        rows_->setRows(rows);
        body_->setCurrentWidget(rows_);
        return;
    }
    body_->setCurrentWidget(pageWithoutRows(none));
}

QWidget* RecordListScreen::showingMessage(const l10n::TextPair& text) {
    message_->setText(kit::text(text));
    message_->setAccessibleName(message_->text());
    return message_;
}

}  // namespace tw::crew
