// The broken blue-box report and the ship picker that both ship reports use. Stateless: make one
// per call.
#pragma once

#include "view_model/shipCommunications/broken_box_model.h"

#include <QDateTime>

#include <optional>

namespace tw::communications {

// The local date and time of a report's submission or confirmation: year-month-day, hours,
// minutes, seconds and milliseconds (2024-03-05 14:07:09.123).
QString communicationDateText(const QDateTime& localTime);

// A coordinate of the report: four or more decimals after a point, and within ±limit (90 for a
// latitude, 180 for a longitude).
inline constexpr double kLatitudeLimit = 90;
inline constexpr double kLongitudeLimit = 180;
bool validCoordinate(const QString& text, double limit);
// A device position's coordinate as the field shows it: six decimals.
QString coordinateText(double value);

// The ship picker's row of a ship: its registration, activity and type ("N/A" when missing).
std::shared_ptr<GeneralDocumentsObject> shipRow(const QVariant& registration, const QVariant& activity,
                                                const QVariant& type);

// The user's own name, phone number and e-mail as the account keeps them.
struct OwnContact {
    QString name;
    QString phone;
    QString email;
};

class BrokenBoxImp final : public BrokenBoxModel {
public:
    // The signed-in user's ships, one row per registration; ships without a registration are not
    // offered. Sets the full and the shown list to the same new list. Throws when the database or
    // the user id fails; the cells then keep theirs.
    QCoro::Task<> getMyShipsBD(state::Store& ref) override;
    void setListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                       state::RowList<GeneralDocumentsObject> list) override;
    void setTempListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                           state::RowList<GeneralDocumentsObject> list) override;
    void setItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref, const QString& registration,
                                                       int position) override;
    void setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                   const QString& registration) override;
    void setButtonBoolBrokenBoxShipLicenseNumberModal(state::Store& ref, bool value) override;
    void setSelectedTabIndexBrokenBoxShipLicenseNumberModal(state::Store& ref, int tab) override;
    void clearItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref) override;
    void resetBrokenBoxShipLicenseNumberModal(state::Store& ref) override;
    // The search button of MINE: shows the ships whose registration holds the search text (in
    // any case), and offers "Confirmar" only while the ticked ship is among them.
    void searchMyShips(state::Store& ref);

    void setSwitchPersonalOther(state::Store& ref, bool value) override;
    void setBrokenBoxGenericObject(state::Store& ref, std::shared_ptr<BrokenBoxSubmissionModel> report) override;
    // Stores the report in one batch: a new report as a new row (its id is then the row's), a
    // report already stored (pending) by updating its row's state and communication date. Throws
    // the database's error; nothing is then written.
    QCoro::Task<> saveBrokenBoxFormSubmissionToDB(std::shared_ptr<BrokenBoxSubmissionModel> report) override;

    // The account's "txtName", "txtPhone" and "txtEmail", written to initialName, initialPhone and
    // initialEmail (what the contact fields show for the user themself) and given.
    QCoro::Task<OwnContact> loadOwnContact(state::Store& ref);
};

}  // namespace tw::communications
