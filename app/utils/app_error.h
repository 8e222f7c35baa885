#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tw {

// The text callers compare to tell the user that there is no internet connection.
inline constexpr QLatin1StringView kNoInternetConnection{"No Internet Connection"};

// A failure that carries a text: callers read it, compare it or show it.
class AppException : public std::exception {
public:
    explicit AppException(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QByteArray what_;
};

// The connectivity check failed: nothing was sent. Callers tell it by its type; it keeps the
// text "No Internet Connection" for those that print or show the message.
class NoInternetConnection : public AppException {
public:
    NoInternetConnection() : AppException(QString(kNoInternetConnection)) {}
};

// The failure's text for a console line: its message, or "unknown error" when it has none.
QString errorText(std::exception_ptr error);

// Whether the failure is NoInternetConnection.
bool isNoInternetConnection(std::exception_ptr error);

// The backend gave no response (time-out or transport failure). It deliberately carries no
// message text, so that callers can tell it apart from a refusal.
class NoResponseError : public std::exception {
public:
    const char* what() const noexcept override { return "no response from the backend"; }
};

}  // namespace tw
