// The floor of the start-up benchmark: the least a Qt program does to show a
// list of 501 texts. Prints the monotonic clock (ns) at the list's first
// paint and ends.
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("%lld\n", monotonicNs());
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
    QListWidget list;
    for (int i = 0; i < 501; ++i)
        list.addItem(QStringLiteral("Event %1").arg(i, 3, 10, QLatin1Char('0')));
    list.setCurrentRow(0);
    list.resize(457, 328);
    FirstPaint watch;
    list.viewport()->installEventFilter(&watch);
    list.show();
    return app.exec();
}
