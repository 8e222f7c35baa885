#include "tw/program_folder.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

QString programFolder() {
    // Read once: the link names the file the process runs, which does not move while it runs.
    static const QString folder = [] {
        const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
    }();
    return folder;
}

}  // namespace tw
