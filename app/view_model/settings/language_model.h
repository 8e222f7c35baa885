#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

class QWidget;

namespace tw::state {
class Store;
}

namespace tw::settings {

// The language of the interface: the two language cells, the stored preference and the
// language in force, which rebuilds the whole interface.
class LanguageModel {
public:
    virtual ~LanguageModel() = default;
    virtual QCoro::Task<> setToLanguageToPortuguese(QPointer<QWidget> context, state::Store& ref) = 0;
    virtual QCoro::Task<> setToLanguageToEnglish(QPointer<QWidget> context, state::Store& ref) = 0;
};

class LanguageImp : public LanguageModel {
public:
    QCoro::Task<> setToLanguageToPortuguese(QPointer<QWidget> context, state::Store& ref) override;
    QCoro::Task<> setToLanguageToEnglish(QPointer<QWidget> context, state::Store& ref) override;
};

}  // namespace tw::settings
