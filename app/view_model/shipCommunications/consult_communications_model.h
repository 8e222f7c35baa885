// The stored ship communications: both kinds of report of the signed-in user, oldest first, and
// the ticked entries of the list.
#pragma once

#include "model/communication.h"
#include "state/cell.h"
#include "ui_items/services/list_view_models.h"

#include <QCoro/QCoroTask>

namespace tw::communications {

class ConsultCommunicationsModel : public kit::CommunicationsListModel {
public:
    // Loads the entries into listConsultCommunications and tempListConsultCommunications and
    // yields them; errors fail it and leave both cells as they were.
    virtual QCoro::Task<state::RowList<Communication>> getSubmittedCommunicationsBD(state::Store& ref) = 0;
    virtual void setList(state::Store& ref, state::RowList<Communication> list) = 0;
    virtual void setTempList(state::Store& ref, state::RowList<Communication> list) = 0;
    virtual void clearAllItemsChecked(state::Store& ref) = 0;
    virtual void setButtonBoolConsultCommunicationsValue(state::Store& ref, bool value) = 0;
    // Completes the ticked pending entries, as a confirmed PIN completes a pending report: each
    // one's row is marked communicated, with now as its communication date. Then the ticks are
    // emptied and the list read again. Gives how many were completed; throws the first failure,
    // the entries completed before it staying completed.
    virtual QCoro::Task<int> completeCheckedCommunications(state::Store& ref) = 0;
};

class ConsultCommunicationsModelImp final : public ConsultCommunicationsModel {
public:
    QCoro::Task<state::RowList<Communication>> getSubmittedCommunicationsBD(state::Store& ref) override;
    void setList(state::Store& ref, state::RowList<Communication> list) override;
    void setTempList(state::Store& ref, state::RowList<Communication> list) override;
    void addItemChecked(state::Store& ref, const std::shared_ptr<Communication>& row) override;
    void deleteItemChecked(state::Store& ref, const std::shared_ptr<Communication>& row) override;
    void clearAllItemsChecked(state::Store& ref) override;
    void setButtonBoolConsultCommunicationsValue(state::Store& ref, bool value) override;
    QCoro::Task<int> completeCheckedCommunications(state::Store& ref) override;
};

// A copy of an entry of the list for the Confirm PIN screen's report cell, so that what happens
// to the report there never changes the list's entry (nor the form's report).
void openStoredCommunication(state::Store& ref, const Communication& entry);

}  // namespace tw::communications
