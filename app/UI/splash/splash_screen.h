// The home of the root stack: on every build it wipes the secure storage on the first run, then
// shows the registration wizard (no "hasAccount") or the login in its own place. It builds again
// when the language changes, which finishes a language change made on the Language screen.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace tw {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(state::Store& store, QWidget* parent = nullptr);

    // The screen the decision showed, or null while it runs.
    QWidget* content() const { return content_; }

Q_SIGNALS:
    // The decision is made and its screen shown; hasAccount tells which.
    void decided(bool hasAccount);
    // The steps after the frame that shows the chosen screen are done.
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void decideAfterFirstFrame();
    QCoro::Task<> decide(int generation);
    static QCoro::Task<std::optional<QString>> checkIfUserHasAccount();
    QCoro::Task<> registerSettings();
    QCoro::Task<> loginSettings();

    state::Store& store_;
    QStackedLayout* layout_;
    QWidget* logo_;
    QPointer<QWidget> content_;
    int generation_ = 0;
    bool waitingForFirstFrame_ = true;
};

}  // namespace tw
