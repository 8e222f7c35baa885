// The refusals of a desktop's keyring, made on the private keyring of a test run by run_test.sh
// --keyring: its login collection locked (no prompt can open on that bus, so every unlock the
// program asks for is dismissed), or its Secret Service stopped (nothing on the bus answers for it).
#pragma once

#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

namespace tw::test {

class KeyringSwitch {
public:
    enum class Refusal { Locked, Stopped };

    KeyringSwitch() = default;
    // Stops the keyrings it started.
    ~KeyringSwitch();
    KeyringSwitch(const KeyringSwitch&) = delete;
    KeyringSwitch& operator=(const KeyringSwitch&) = delete;

    // Makes the keyring refuse as told; empty when done, else why not.
    QString refuse(Refusal how);
    // An unlocked keyring over the same files again: the one that answers is stopped (a locked
    // collection opens only through a prompt) and a new one started. Empty when the Secret
    // Service answers, else why not. The program's component connects anew at its next call
    // but one: the first may still go to the keyring that was stopped.
    QString restore();

private:
    QString stopService();
    std::vector<std::unique_ptr<QProcess>> started_;
};

}  // namespace tw::test
