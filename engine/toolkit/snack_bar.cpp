#include "toolkit/snack_bar.h"

#include "toolkit/accessibility.h"
#include "toolkit/app_host.h"
#include "toolkit/scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace tw::ui {

SnackBarTheme& snackBarTheme() {
    static SnackBarTheme theme;
    return theme;
}

QWidget* showSnackBar(QWidget* context, const QString& text, SnackKind kind) {
    AppHost* host = AppHost::of(context);
    if (!host) host = AppHost::current();
    if (!host) return nullptr;
    const SnackBarTheme& theme = snackBarTheme();
    const QColor background = kind == SnackKind::Success   ? theme.success
                              : kind == SnackKind::Failure ? theme.failure
                              : kind == SnackKind::Partial ? theme.partial
                                                           : theme.nothing;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("SnackBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, theme.text);
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* label = new QLabel(text, bar);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = theme.font;
    font.setPixelSize(scaledPx(theme.textUnits));
    label->setFont(font);
    layout->addWidget(label);
    setAccessibleKind(bar, AccessibleKind::Alert);
    host->setSnackBar(bar);
    announce(bar);
    QTimer::singleShot(theme.durationMs, bar, [bar] { bar->deleteLater(); });
    return bar;
}

}  // namespace tw::ui
