// The editor's start as main.cpp does it, on the data folder below $HOME
// that the benchmark prepared. Prints the monotonic clock (ns) when the name
// list is first painted with its events in it, and ends. Messages are counted
// on standard error instead of shown, so no box can hold the start up.
#include "components/Look.h"
#include "components/ListBox.h"
#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "platform/qt/QtSystemInfo.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

using namespace kestrin;

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct CountedMessages : Messages {
    void showMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    MsgAnswer messageDialog(const std::string& text, MsgIcon, MsgButtons) override
    {
        std::fprintf(stderr, "dialog: %s\n", text.c_str());
        return MsgAnswer::Ok;
    }
    void errorReport(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
};

// The real system, with the executable placed where the help archives are.
struct EditorSystem : QtSystemInfo {
    std::string executablePath() override { return KESTRIN_EDITOR_PATH; }
};

class FirstPaint : public QObject {
public:
    explicit FirstPaint(TEditBdayForm& form) : form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen && form.lbName->count() > 0) {
            seen = true;
            std::printf("%lld\n", monotonicNs());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    TEditBdayForm& form;
    bool seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrin Editor"));
    InstallFontSubstitutes();
    EditorSystem system;
    CountedMessages messages;
    AppContext context(system, messages);
    TEditBdayForm form(context);
    FirstPaint watch(form);
    form.lbName->viewport()->installEventFilter(&watch);
    form.show();
    form.activateWindow();
    return app.exec();
}
