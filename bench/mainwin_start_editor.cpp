// The editor's start as main.cpp does it, on the data folder below $HOME
// that the benchmark prepared. Its argument is the number of events the name
// list must hold once loaded (0 to 501). At the first paint of the name list
// after the load has put them all in, it prints the monotonic clock and the
// process's CPU time (both in ns) and ends. Messages are counted on standard
// error instead of shown, so no box can hold the start up.
#include "components/Look.h"
#include "components/ListBox.h"
#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "forms/SingleEditor.h"
#include "platform/qt/QtSystemInfo.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using namespace kestrin;

long long clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct CountedMessages : Messages {
    void showMessage(const std::string& text) override
    {
        ++shown;
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    MsgAnswer messageDialog(const std::string& text, MsgIcon, MsgButtons) override
    {
        std::fprintf(stderr, "dialog: %s\n", text.c_str());
        return MsgAnswer::Ok;
    }
    void errorReport(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    int shown = 0;
};

// The real system, with the executable placed where the help archives are.
struct EditorSystem : QtSystemInfo {
    std::string executablePath() override { return KESTRIN_EDITOR_PATH; }
};

// The load has ended when the first event is selected, or, for an empty
// store, when the message saying so has been shown.
class FirstFullPaint : public QObject {
public:
    FirstFullPaint(TEditBdayForm& form, const CountedMessages& messages, int events)
        : form(form), messages(messages), events(events)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen && loaded()) {
            seen = true;
            const long long wall = clockNs(CLOCK_MONOTONIC);
            std::printf("%lld %lld\n", wall, clockNs(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool loaded() const
    {
        if (events == 0)
            return messages.shown > 0 && form.lbName->count() == 0;
        return form.lbName->count() == events && form.lbName->currentRow() == 0;
    }
    TEditBdayForm& form;
    const CountedMessages& messages;
    int events;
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
    SingleEditor single(QString::fromStdString(DataFolderPath(system)));
    if (!single.lock()) {
        std::fprintf(stderr, "another editor holds the data folder\n");
        return 1;
    }
    PosixFileOps files;
    AppContext context(system, messages, files);
    TEditBdayForm form(context);
    FirstFullPaint watch(form, messages, argc > 1 ? std::atoi(argv[1]) : kRecordSlots);
    form.lbName->viewport()->installEventFilter(&watch);
    form.show();
    form.activateWindow();
    single.answerRequests(&form);
    return app.exec();
}
