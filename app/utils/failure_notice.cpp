#include "utils/failure_notice.h"

#include "l10n/documents_texts.h"
#include "utils/keyring_refused.h"

#include <QCoreApplication>
#include <QThread>

namespace tw::failure_notice {

namespace {
Teller& teller() {
    static Teller kept;
    return kept;
}
}  // namespace

void setTeller(Teller told) { teller() = std::move(told); }

bool tell(const l10n::TextPair& text) {
    // Windows are the UI thread's alone.
    const QCoreApplication* application = QCoreApplication::instance();
    return teller() && application && QThread::currentThread() == application->thread() && teller()(text);
}

bool tell() { return tell(l10n::documents::kAnError); }

void tellKeyringRefusal(std::exception_ptr failure) {
    if (isKeyringRefused(failure)) tell();
}

}  // namespace tw::failure_notice
