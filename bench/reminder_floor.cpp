// The floor of the reminder's cost: the least a Qt program does to sit in a
// desktop session, a QGuiApplication connected to the session bus, idling.
#include <QDBusConnection>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "reminder_floor: no session bus\n");
        return 1;
    }
    return app.exec();
}
