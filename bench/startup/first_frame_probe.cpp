// Loaded into a program with QT_PLUGIN_PATH=<build>/plugins QT_QPA_GENERIC_PLUGINS=firstframe:
// when the widget named by TW_PROBE_OBJECT first paints, prints the milliseconds since the
// process started and the resident memory, then ends the program.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QPaintEvent>
#include <QWidget>

#include <unistd.h>
#include <cstdio>
#include <ctime>

namespace {
double millisecondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22: start time in clock ticks after boot
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

QByteArray residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first();
    return "?";
}

class FirstFrameFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == qEnvironmentVariable("TW_PROBE_OBJECT")) {
            std::printf("FIRST_FRAME_MS %.1f RSS_KB %s\n", millisecondsSinceProcessStart(),
                        residentKilobytes().constData());
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }
};
}  // namespace

class FirstFramePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    QObject* create(const QString&, const QString&) override {
        auto* filter = new FirstFrameFilter;
        qApp->installEventFilter(filter);
        return filter;
    }
};

#include "first_frame_probe.moc"
