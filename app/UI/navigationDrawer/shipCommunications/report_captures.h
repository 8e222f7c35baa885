// The deep-sea capture report: the ship, the contact person, departure and arrival, and one card
// per species caught (added and edited in dialog 7). Submitting leads to the PIN, which stores
// the report, or, without a connection, stores it as pending and opens the no-internet screen.
#pragma once

#include "state/store.h"
#include "state/text_controller.h"
#include "ui_items/basics/pressable.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace tw {
struct CapturedDeepSeaSpeciesModel;
}

namespace tw::kit {
class MyButton;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::communications {

// One species card: its four values and a menu with "Editar" and "Eliminar", which are also
// actions of the card itself.
class MyDeepSeaSpeciesCard : public QWidget, public kit::Pressable {
    Q_OBJECT
public:
    MyDeepSeaSpeciesCard(const CapturedDeepSeaSpeciesModel& card, std::function<void()> onEdit,
                         std::function<void()> onRemove, QWidget* parent = nullptr);
    void press() override { showMenu(); }
    QString pressableName() const override { return name_; }
    bool hasMenu() const override { return true; }
    void showMenu() override;
    QStringList menuActions() const override;
    void runMenuAction(const QString& action) override;

private:
    QString name_;
    std::function<void()> onEdit_;
    std::function<void()> onRemove_;
};

class ReportCaptures : public QWidget {
    Q_OBJECT
public:
    explicit ReportCaptures(state::Store& store, QWidget* parent = nullptr);

    kit::MyButton* addButton() const { return add_; }
    kit::MyButton* submitButton() const { return submit_; }
    QList<MyDeepSeaSpeciesCard*> cards() const;
    // The card list's message under the cards, empty while none shows.
    QString cardsError() const;

    // Opens dialog 7 to add a card, or to edit the card at position.
    void openAddDialog();
    void openEditDialog(int position);

Q_SIGNALS:
    // A press of "Submeter" has been handled to its end.
    void submitHandled();

private:
    QCoro::Task<> submit();
    void redrawCards();

    state::Store& store_;
    QWidget* form_;
    QWidget* cardsBox_ = nullptr;
    QLabel* cardsError_ = nullptr;
    kit::MyButton* add_ = nullptr;
    kit::MyButton* submit_ = nullptr;
    std::shared_ptr<state::TextController> departureDate_ = std::make_shared<state::TextController>();
    std::shared_ptr<state::TextController> arrivalDate_ = std::make_shared<state::TextController>();
    std::shared_ptr<state::TextController> arrivalTime_ = std::make_shared<state::TextController>();
    // The texts that passed their checks.
    QString shipId_, name_, phone_, email_, departurePort_, departureDateText_, arrivalPort_, arrivalDateText_,
        arrivalTimeText_;
    bool submitting_ = false;
};

}  // namespace tw::communications
