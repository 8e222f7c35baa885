// The detail card of one stored document (own 3, ship 6, holder 4, crew member 2): dates, the
// validity chip, the share line, the QR code of its tracking address and the options button.
// It takes its record from genericRefObject (the ship card from chosenShipDoc) each time it draws,
// and draws again when its refresh flag is negated.
#pragma once

#include "model/general_documents_object.h"
#include "state/store.h"

#include <QWidget>

namespace tw::kit {
class IconButton;
}

namespace tw::documents {

class QrCodeView;

// The date of a text as the card shows it, or "N/A".
QString cardDate(const QString& text);
// The date and time of a text ("dd-MM-yyyy | H:mm"), "N/A" on both sides when it does not parse.
QString cardDateAndTime(const QString& text);

class DocumentDetailsCard : public QWidget {
    Q_OBJECT
public:
    DocumentDetailsCard(int screen, state::Store& store, QWidget* parent = nullptr);

    int screen() const { return screen_; }
    const GeneralDocumentsObject& record() const { return *record_; }
    QrCodeView* qrCode() const { return qr_; }
    kit::IconButton* optionsButton() const { return options_; }
    // The texts drawn, top to bottom (labels and values).
    QStringList shownTexts() const;
    // Opens the document options sheet.
    void openOptions();

private:
    void redraw();

    int screen_;
    state::Store& store_;
    std::shared_ptr<GeneralDocumentsObject> record_;
    QWidget* content_ = nullptr;
    QrCodeView* qr_ = nullptr;
    kit::IconButton* options_ = nullptr;
};

}  // namespace tw::documents
