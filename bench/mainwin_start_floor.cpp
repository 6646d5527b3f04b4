// The floor of the start-up benchmark: the least a Qt program does to show a
// list of texts, as large as the main window's client area. Its argument is
// the number of items (501 unless given). Prints the monotonic clock and the
// process's CPU time (both in ns) at the list's first paint and ends.
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            const long long wall = clockNs(CLOCK_MONOTONIC);
            std::printf("%lld %lld\n", wall, clockNs(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 501;
    QListWidget list;
    for (int i = 0; i < items; ++i)
        list.addItem(QStringLiteral("Event %1").arg(i, 3, 10, QLatin1Char('0')));
    list.setCurrentRow(0);
    list.resize(457, 328);
    FirstPaint watch;
    list.viewport()->installEventFilter(&watch);
    list.show();
    return app.exec();
}
