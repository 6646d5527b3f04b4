// Kestrin Editor: creates the main window and runs the message loop until it closes.
#include "components/Look.h"
#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "forms/SingleEditor.h"
#include "platform/qt/QtMessages.h"
#include "platform/qt/QtSystemInfo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application title captions every message box; the main window's
    // own caption stays as it is.
    QApplication::setApplicationName(QStringLiteral("Kestrin Editor"));
    // The application help file name; the help key opens the help contents.
    app.setProperty("helpFile", QStringLiteral("KESTRIN.HLP"));
    kestrin::InstallFontSubstitutes();

    kestrin::QtSystemInfo system;
    kestrin::QtMessages messages;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    // One editor per data folder, decided before any file is read or written.
    kestrin::SingleEditor single(QString::fromStdString(kestrin::DataFolderPath(system)));
    if (!single.lock()) {
        if (single.bringRunningToFront())
            return 0;
        messages.showMessage(single.alreadyRunningText().toStdString());
        return 1;
    }

    kestrin::AppContext context(system, messages, arguments);

    kestrin::TEditBdayForm form(context);
    form.show();
    form.activateWindow();
    single.answerRequests(&form);
    return app.exec();
}
