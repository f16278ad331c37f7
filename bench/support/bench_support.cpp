#include "support/bench_support.h"

#include <QApplication>
#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A "Name:   1234 kB" line of /proc/self/status, 0 where there is none.
long statusKiB(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

void PeakMemory::start()
{
#ifdef __GLIBC__
    malloc_trim(0);  // freed heap would otherwise be reused unseen, hiding what is measured
#endif
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");  // resets the peak to what is resident now
    startKiB_ = statusKiB("VmRSS:");
}

double PeakMemory::megabytesAboveStart() const
{
    return double(statusKiB("VmHWM:") - startKiB_) / 1024.0;
}

int runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
