// One request's details: state, last update, category, type, the link to the request's page,
// and its number and submission at the bottom. It shows the request tapped in the list, read from
// genericRefOrderObject when it draws, and draws again when its refresh flag is negated.
#pragma once

#include "model/general_order_object.h"
#include "state/store.h"

#include <QWidget>

namespace tw::requests {

// Whether a request's link may be opened: an http or https address with a host. Anything else
// the backend may send (a file, another program's scheme, no address at all) stays closed.
bool isWebPageAddress(const QString& link);

class OngoingOrderInquiryDetails : public QWidget {
    Q_OBJECT
public:
    explicit OngoingOrderInquiryDetails(state::Store& store, QWidget* parent = nullptr);

    const GeneralOrderObject& request() const { return *request_; }
    // The texts drawn, top to bottom (labels and values).
    QStringList shownTexts() const;
    // The link's action: the request's page in the system's browser, when it is a web address.
    void openLink();

private:
    void redraw();

    state::Store& store_;
    std::shared_ptr<GeneralOrderObject> request_;
    QWidget* content_ = nullptr;
};

}  // namespace tw::requests
