#include "UI/sharing/share_route.h"

#include "UI/confirmPin/confirm_pin.h"
#include "toolkit/popup.h"

#include <QPointer>

namespace tw::sharing_ui {

namespace {

// The pages beneath a Confirm PIN screen of a share, kept by that screen's page.
class RouteBeneath : public QObject {
public:
    RouteBeneath(ui::Popup* sheet, ui::Popup* question, QObject* page)
        : QObject(page), sheet(sheet), question(question) {
        setObjectName(QStringLiteral("shareRouteBeneath"));
    }
    QPointer<ui::Popup> sheet;
    QPointer<ui::Popup> question;
};

}  // namespace

ui::Popup* pushConfirmPin(QWidget* sheet, ui::Popup* question, state::Store& store) {
    ui::Popup* page = ui::showSheet(sheet, new ConfirmPin(store),
                                    {.heightFraction = 1.0, .dismissible = false, .closesOnBack = true});
    if (page) new RouteBeneath(ui::Popup::of(sheet), question, page);
    return page;
}

void closeShareRoute(QWidget* pinScreen) {
    ui::Popup* page = ui::Popup::of(pinScreen);
    if (!page) return;
    auto* beneath = dynamic_cast<RouteBeneath*>(
        page->findChild<QObject*>(QStringLiteral("shareRouteBeneath"), Qt::FindDirectChildrenOnly));
    QPointer<ui::Popup> question = beneath ? beneath->question : nullptr;
    QPointer<ui::Popup> sheet = beneath ? beneath->sheet : nullptr;
    page->dismiss();
    if (question) question->dismiss();
    if (sheet) sheet->dismiss();
}

}  // namespace tw::sharing_ui
