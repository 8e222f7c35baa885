// A page stack with named routes, and the back handlers of its pages.
//
//   auto* nav = new tw::ui::Navigator(parent);
//   nav->setRoutes(&routes);            // routes.set("/login", [] { return new Login; });
//   nav->push(new Page);                // fades in over 200 ms
//   nav->pushNamed("/login");           // false (nothing opens) for a name not in the table
//   nav->replaceAllNamed("/login");     // the route becomes the only page
//   tw::ui::setBackHandler(page, [] { return true; });  // false keeps the page
//   nav->maybePop();                    // asks the top page's handler, then pops
//
// The navigator owns its pages; a popped page is deleted once its fade-out has finished.
// Navigator::of(widget) finds the stack a widget sits in; Navigator::rootOf(widget) the
// AppHost's stack, which lies under sheets and dialogs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tw::ui {

inline constexpr int kRouteFadeMs = 200;

// What a page does when it is asked to go back: returns true to let the navigator pop it, false
// to stay (the handler may have handled the back action itself).
using BackHandler = std::function<bool()>;
void setBackHandler(QWidget* page, BackHandler handler);
// Runs the page's handler; true (allow) for a page without one.
bool runBackHandler(QWidget* page);

// Named routes: each name builds one page; any other name builds nothing.
class RouteTable {
public:
    using Factory = std::function<QWidget*()>;
    // Adds the route, or replaces the factory of a route of that name.
    void set(const QString& name, Factory factory);
    bool contains(const QString& name) const;
    // The page of the route, or null for a name that is not in the table.
    QWidget* build(const QString& name) const;
    QStringList names() const;

private:
    std::vector<std::pair<QString, Factory>> routes_;
};

enum class Transition { None, Fade };

class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void setRoutes(const RouteTable* routes) { routes_ = routes; }
    const RouteTable* routes() const { return routes_; }

    void push(QWidget* page, Transition transition = Transition::Fade);
    bool pushNamed(const QString& name);
    // Removes every page and shows this one alone.
    void replaceAll(QWidget* page, Transition transition = Transition::Fade);
    bool replaceAllNamed(const QString& name);
    // Pops the top page when there is one below it, without asking its handler.
    bool pop();
    // The back action for this stack: asks the top page's handler; when it allows, pops if a
    // page lies below. True when the handler kept the page or a page was popped.
    bool maybePop();

    bool canPop() const { return pages_.size() > 1; }
    int depth() const { return int(pages_.size()); }
    QWidget* top() const;
    QWidget* pageAt(int index) const;

    static Navigator* of(const QWidget* widget);
    static Navigator* rootOf(const QWidget* widget);

Q_SIGNALS:
    // After a push, pop or replacement.
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(QWidget* page, Transition transition);
    void fadeOutAndDelete(QWidget* page, Transition transition);

    const RouteTable* routes_ = nullptr;
    std::vector<QPointer<QWidget>> pages_;
};

}  // namespace tw::ui
