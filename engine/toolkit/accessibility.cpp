#include "toolkit/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace tw::ui {

namespace {

constexpr char kKindProperty[] = "twAccessibleKind";

QAccessible::Role roleOf(AccessibleKind kind) {
    return kind == AccessibleKind::Alert ? QAccessible::AlertMessage : QAccessible::Dialog;
}

class LayerAccessible : public QAccessibleWidget {
public:
    LayerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        const bool derived = widget()->accessibleName().isEmpty() &&
                             (kind == QAccessible::Name ||
                              (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()));
        if (!derived) return QAccessibleWidget::text(kind);
        const QStringList texts = shownTexts(widget());
        return kind == QAccessible::Name ? texts.value(0) : texts.mid(1).join(QLatin1Char('\n'));
    }
};

QAccessibleInterface* layerFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant kind = object->property(kKindProperty);
    if (!kind.isValid()) return nullptr;
    return new LayerAccessible(static_cast<QWidget*>(object), roleOf(AccessibleKind(kind.toInt())));
}

// Qt's own interface of a scroll area lists the viewport and only the scroll bars on show, and
// answers a child index without checking it. A screen reader asks for the children it counted a
// moment before; when a scroll bar hides in between (its page covered by the next one), Qt reads
// past the end of its list and the program crashes. This interface lists every part of the
// area, hidden ones marked invisible, and answers an index past them with nothing.
QAccessibleInterface* scrollAreaFactory(const QString& className, QObject* object) {
    // Only the plain areas: item views and text fields have interfaces of their own, asked for
    // their own class names first.
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea")) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? new QAccessibleWidget(widget, QAccessible::Client) : nullptr;
}

void collectTexts(const QWidget* widget, QStringList& texts) {
    for (QObject* child : widget->children()) {
        if (!child->isWidgetType()) continue;
        const auto* w = static_cast<const QWidget*>(child);
        if (w->isHidden() || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
            qobject_cast<const QTextEdit*>(w))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
            if (!text.isEmpty()) texts << text;
        } else if (!w->accessibleName().isEmpty()) {
            texts << w->accessibleName();
        } else {
            collectTexts(w, texts);
        }
    }
}

}  // namespace

void setAccessibleKind(QWidget* widget, AccessibleKind kind) {
    static const bool installed = [] {
        QAccessible::installFactory(layerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kKindProperty, int(kind));
    // An interface made before the widget had its kind keeps the old role: drop it.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && made->role() != roleOf(kind)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void installScrollAreaAccessibility() {
    // Asked before Qt's factory, which was installed earlier.
    static const bool installed = [] {
        QAccessible::installFactory(scrollAreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

QStringList shownTexts(const QWidget* widget) {
    QStringList texts;
    collectTexts(widget, texts);
    return texts;
}

QList<QWidget*> tabStopsIn(QWidget* container) {
    QList<QWidget*> stops;
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(container)) stops << w;
    }
    return stops;
}

}  // namespace tw::ui
