// The root application: the state store of this root, the language, the nine named routes and
// the host of the interface, whose home is the splash. RestartableRoot builds a new MyApp (and
// so a new store) on every restart.
#pragma once

#include "state/store.h"

#include "toolkit/navigator.h"

#include <QLocale>
#include <QWidget>

namespace tw {

namespace ui {
class AppHost;
}

class MyApp : public QWidget {
    Q_OBJECT
public:
    // The route names, in the order they are matched.
    static const QStringList& routeNames();

    explicit MyApp(QWidget* parent = nullptr);

    state::Store& store() { return *store_; }
    ui::AppHost* host() const { return host_; }
    const ui::RouteTable& routes() const { return routes_; }

    // Sets the language of the MyApp above context, which rebuilds the interface's texts; does
    // nothing outside one.
    static void setLocale(const QWidget* context, const QLocale& locale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    state::Store* store_;
    ui::RouteTable routes_;
    ui::AppHost* host_;
};

}  // namespace tw
