#include "host_utils.h"

#include "native_window.h"
#include "tidewatch_engine.h"

#include <QStringEncoder>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

bool attachParentConsole() { return fcntl(STDOUT_FILENO, F_GETFD) != -1; }

bool debuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

void createConsole() {
    const int terminal = open("/dev/tty", O_WRONLY);
    if (terminal < 0) return;
    close(terminal);
    if (!std::freopen("/dev/tty", "w", stdout)) dup2(fileno(stdout), STDOUT_FILENO);
    if (!std::freopen("/dev/tty", "w", stderr)) dup2(fileno(stdout), STDERR_FILENO);
    std::ios::sync_with_stdio();
    TwResyncOutputStreams();
}

std::vector<std::string> commandLineArguments() {
    const std::vector<std::u16string> all = nw::commandLine();
    std::vector<std::string> arguments;
    for (size_t i = 1; i < all.size(); ++i) arguments.push_back(utf8FromUtf16(all[i].c_str()));
    return arguments;
}

std::string utf8FromUtf16(const char16_t* text) {
    if (!text) return {};
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QStringView(text));
    if (encoder.hasError()) return {};
    return bytes.toStdString();
}
