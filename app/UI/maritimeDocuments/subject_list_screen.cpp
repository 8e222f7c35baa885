#include "UI/maritimeDocuments/subject_list_screen.h"

#include "l10n/documents_texts.h"
#include "ui_items/lists/row_list_body.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::documents {

SubjectListScreen::SubjectListScreen(state::Store& store, Fields fields, QWidget* parent)
    : QWidget(parent), store_(store), fields_(std::move(fields)) {
    auto* layout = new QVBoxLayout(this);
    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    for (auto* column : {layout, headerLayout}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    bar_ = new kit::AppBarAssistant(fields_.bar, store_, header_);
    headerLayout->addWidget(bar_);
    heading_ = new QLabel(header_);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(kit::face(kit::kSemiBold, 16));
    heading_->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    headerLayout->addWidget(heading_);
    auto* divider = new QFrame(header_);
    divider->setFrameShape(QFrame::HLine);
    headerLayout->addWidget(divider);
    layout->addWidget(header_);

    body_ = new kit::RowListBody(store_, this);
    layout->addWidget(body_, 1);
}

void SubjectListScreen::start() {
    redraw();
    store_.watch(*fields_.full, this, [this] {
        loadFailed_ = false;
        followHeader();
    });
    store_.watch(*fields_.shown, this, [this] { redrawBody(); });
    store_.watch(*fields_.refreshFlag, this, [this] { redrawBody(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
    detached(load());
}

QCoro::Task<> SubjectListScreen::load() {
    QPointer<SubjectListScreen> self(this);
    state::Store& store = store_;
    // The screen may be gone when the load fails.
    const QString failedLine = QString::fromUtf8(fields_.loadFailedLine);
    bool failed = false;
    try {
        co_await fetch(store);
    } catch (...) {
        // The cells keep the subjects of the last load that succeeded.
        failed = true;
        console::printLine(failedLine);
    }
    if (!self) co_return;
    loading_ = false;
    loadFailed_ = failed;
    redraw();
    Q_EMIT loaded();
}

void SubjectListScreen::redraw() {
    followHeader();
    redrawBody();
}

void SubjectListScreen::followHeader() {
    heading_->setText(kit::text(heading()));
    header_->setVisible(!store_.read(*fields_.full)->empty());
}

void SubjectListScreen::redrawBody() {
    using namespace l10n::documents;
    if (loading_) {
        body_->showLoading(kit::text(kLoading));
        return;
    }
    const auto shown = store_.read(*fields_.shown);
    if (shown->empty()) {
        const bool none = store_.read(*fields_.full)->empty();
        // A failed read is never shown as a user without subjects.
        body_->showMessage(kit::text(!none ? kNoMatches : loadFailed_ ? kLoadFailed : fields_.noSubjects));
        return;
    }
    std::vector<kit::DocumentItemFields> rows;
    rows.reserve(shown->size());
    for (int position = 0; position < int(shown->size()); ++position) {
        kit::DocumentItemFields fields = rowOf(*shown->at(size_t(position)), position);
        fields.position = position;
        rows.push_back(std::move(fields));
    }
    body_->showRows(rows);
}

std::shared_ptr<GeneralDocumentsObject> SubjectListScreen::tappedSubject(int position) const {
    const auto shown = store_.read(*fields_.shown);
    if (position < 0 || position >= int(shown->size()) || !body_->isOnTop()) return nullptr;
    return shown->at(size_t(position));
}

}  // namespace tw::documents
