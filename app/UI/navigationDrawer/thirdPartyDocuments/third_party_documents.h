// The documents of other parties: asking for access to another party's document by its QR code
// or its number, and the access requests already made, with their state.
#pragma once

#include "state/store.h"
#include "ui_items/services/qr_component.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tw::kit {
class MyButton;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::thirdparty {

// The type every new access request carries.
inline constexpr QLatin1StringView kAccessRequestType{"Pedido de acesso a documento de terceiros"};

// The number field's rule: exactly 19 characters, whatever they are.
std::optional<QString> validateDocumentNumber(const QString& number);

class ThidPartyDocuments : public QWidget {
    Q_OBJECT
public:
    // camera: what the scanner opens once the camera is allowed; the computer's camera when empty.
    explicit ThidPartyDocuments(state::Store& store, kit::CameraSource camera = {}, QWidget* parent = nullptr);

    kit::MyTextFormField* numberField() const { return number_; }
    bool isLoading() const { return loading_; }

Q_SIGNALS:
    // After a request was stored (true) or could not be (false).
    void requestSaved(bool stored);
    // After the camera permission flow of the QR code button has ended.
    void cameraChecked(bool granted);

private:
    QCoro::Task<> getAllSlowData();
    void submit();
    QCoro::Task<> saveRequest(QString number);
    QCoro::Task<> openScanner();
    QCoro::Task<bool> checkCameraPermissions(QWidget* context, state::Store& ref);
    void redrawRequests();

    state::Store& store_;
    kit::CameraSource camera_;
    kit::MyTextFormField* number_;
    QWidget* requestsHeader_;
    QLabel* arrow_;
    QWidget* requestsBody_;
    QVBoxLayout* requestsColumn_;
    bool loading_ = true;
    bool saving_ = false;
    bool checkingCamera_ = false;
};

}  // namespace tw::thirdparty
