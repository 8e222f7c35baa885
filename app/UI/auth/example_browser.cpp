#include "UI/auth/example_browser.h"

#include "UI/auth/auth_widgets.h"
#include "l10n/auth_texts.h"
#include "ui_items/icons.h"
#include "ui_items/look.h"
#include "utils/deployment_settings.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"

#include "toolkit/navigator.h"
#include "toolkit/popup.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {
// The authorities the application's own connections trust besides the system's (TIDEWATCH_CA_FILE,
// as start-up took it): the web engine knows only the system's, and the portal may be signed by one
// of these.
QStringList extraAuthorities() {
    const QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
    if (trusted.isEmpty()) return {};  // the system's alone, looked up as needed
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QStringList pem;
    for (const QSslCertificate& authority : trusted)
        if (!system.contains(authority)) pem << QString::fromLatin1(authority.toPem());
    return pem;
}

// The "Error" dialog of a failed start of the web view, with the component's code and message.
void showErrorDialog(QWidget* context, const PlatformException& error) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(auth_ui::label(QStringLiteral("Error"), kit::kSemiBold, 20, style::neutral1));
    layout->addWidget(auth_ui::label(QStringLiteral("Code: ") + error.code(), kit::kRegular, 14, style::neutral4));
    layout->addWidget(
        auth_ui::label(QStringLiteral("Message: ") + error.message(), kit::kRegular, 14, style::neutral4));
    auto* proceed = new QPushButton(QStringLiteral("Continue"), content);
    proceed->setObjectName(QStringLiteral("continueButton"));
    layout->addWidget(proceed, 0, Qt::AlignRight);
    QObject::connect(proceed, &QPushButton::clicked, content, [content] {
        if (auto* popup = ui::Popup::of(content)) popup->dismiss();
    });
    ui::showDialog(context, content);
}
}  // namespace

QUrl ExampleBrowser::pageUrl() { return QUrl(deploymentSettings().baseUrl + QStringLiteral("QUAYNET_Pedido")); }

ExampleBrowser::ExampleBrowser(state::Store&, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      body_(new QStackedLayout),
      pageArea_(new QWidget(this)),
      progress_(new QProgressBar(pageArea_)) {
    setObjectName(QStringLiteral("ExampleBrowser"));
    style::fillBackground(this, style::neutral10);

    auto* bar = new QWidget(this);
    style::fillBackground(bar, style::primaryDarkBlue, style::neutral11);
    bar->setFixedHeight(kit::px(56));
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setIcon(QIcon(kit::iconPixmap(kit::Icon::ArrowBack, style::neutral11, kit::px(24))));
    back->setIconSize(QSize(kit::px(24), kit::px(24)));
    back->setAccessibleName(kit::iconName(kit::Icon::ArrowBack));
    connect(back, &QToolButton::clicked, this, [this] {
        if (auto* navigator = ui::Navigator::of(this)) navigator->maybePop();
    });
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(kit::face(kit::kMedium, 20));
    title_->setText(kit::text(l10n::auth::kWebViewTitle));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(kit::px(4), 0, kit::px(4), 0);
    barLayout->addWidget(back);
    barLayout->addWidget(title_, 1);

    auto* notInitialised = new QLabel(kit::text(l10n::auth::kNotInitialized), this);
    notInitialised->setObjectName(QStringLiteral("notInitialized"));
    notInitialised->setAlignment(Qt::AlignCenter);
    QFont heavy = kit::face(kit::kSemiBold, 24);
    heavy.setWeight(QFont::Black);
    notInitialised->setFont(heavy);
    body_->addWidget(notInitialised);

    auto* pageLayout = new QVBoxLayout(pageArea_);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    progress_->hide();
    body_->addWidget(pageArea_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body_, 1);

    events_ = std::make_unique<MethodChannel>(platform::messenger(), QString(channels::kWebViewEvents));
    events_->setMethodCallHandler(
        [self = QPointer<ExampleBrowser>(this)](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            if (self && call.method == u"permissionRequested" &&
                call.argument(QStringLiteral("id")).toInt() == self->viewId_)
                return self->askPermission(call.argument(QStringLiteral("kind")).toString(),
                                           QUrl(call.argument(QStringLiteral("origin")).toString()), std::move(result));
            if (self) self->onEvent(call);
            result->success();
        });
    detached(create());
}

ExampleBrowser::~ExampleBrowser() {
    events_->setMethodCallHandler(nullptr);
    if (viewId_ >= 0)
        (void)platform::channel(channels::kWebView)
            .invokeMethod(QStringLiteral("dispose"), QVariantMap{{QStringLiteral("id"), viewId_}});
}

bool ExampleBrowser::isLoading() const { return progress_->isVisible(); }

QCoro::Task<> ExampleBrowser::create() {
    QPointer<ExampleBrowser> self = this;
    QVariantMap made;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), pageUrl().toString());
    arguments.insert(QStringLiteral("authorities"), extraAuthorities());
    try {
        made =
            (co_await platform::channel(channels::kWebView).invokeMethod(QStringLiteral("create"), arguments)).toMap();
    } catch (const PlatformException& error) {
        if (!self) co_return;
        showErrorDialog(this, error);
        Q_EMIT initialised(false);
        co_return;
    }
    auto* view = reinterpret_cast<QWidget*>(made.value(QStringLiteral("widget")).value<quintptr>());
    if (!self) {
        // Nobody embeds it any more: the component drops it.
        arguments.clear();
        arguments.insert(QStringLiteral("id"), made.value(QStringLiteral("id")));
        (void)platform::channel(channels::kWebView).invokeMethod(QStringLiteral("dispose"), arguments);
        co_return;
    }
    viewId_ = made.value(QStringLiteral("id")).toInt();
    view_ = view;
    view->setAttribute(Qt::WA_TranslucentBackground);
    pageArea_->layout()->addWidget(view);
    progress_->raise();
    body_->setCurrentWidget(pageArea_);
    Q_EMIT initialised(true);
}

void ExampleBrowser::askPermission(const QString& kind, const QUrl& site, std::shared_ptr<MethodResult> result) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("permissionDialog"));
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(
        auth_ui::label(QStringLiteral("WebView permission requested"), kit::kSemiBold, 20, style::neutral1));
    layout->addWidget(auth_ui::label(QStringLiteral("WebView has requested permission '") + kind + QStringLiteral("'"),
                                     kit::kRegular, 14, style::neutral4));
    // The user decides for a site, so the dialog names it (as plain text, like every label of the kit).
    auto* asker =
        auth_ui::label(QStringLiteral("Site: ") + site.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath),
                       kit::kRegular, 14, style::neutral4);
    asker->setObjectName(QStringLiteral("permissionSite"));
    layout->addWidget(asker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [text, answer] : {std::pair{"Deny", "deny"}, std::pair{"Allow", "allow"}}) {
        auto* button = new QPushButton(QString::fromLatin1(text), content);
        button->setObjectName(QString::fromLatin1(answer) + QStringLiteral("Button"));
        QObject::connect(button, &QPushButton::clicked, content,
                         [content, result, answer = QString::fromLatin1(answer)] {
                             result->success(answer);
                             if (auto* popup = ui::Popup::of(content)) popup->dismiss();
                         });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Closed any other way, the dialog takes the unanswered result with it: the default decision.
    ui::showDialog(this, content, {.dismissible = true});
}

void ExampleBrowser::onEvent(const MethodCall& call) {
    if (call.argument(QStringLiteral("id")).toInt() != viewId_) return;
    if (call.method == u"titleChanged") {
        const QString title = call.argument(QStringLiteral("title")).toString();
        if (!title.isEmpty()) title_->setText(title);
    } else if (call.method == u"loadingChanged") {
        const bool loading = call.argument(QStringLiteral("loading")).toBool();
        progress_->setGeometry(20, 20, pageArea_->width() - 40, 3);
        progress_->setVisible(loading);
        progress_->raise();
    } else if (call.method == u"processEnded") {
        progress_->hide();
        showErrorDialog(this, PlatformException(QStringLiteral("process-ended"),
                                                call.argument(QStringLiteral("message")).toString()));
    }
}

}  // namespace tw
