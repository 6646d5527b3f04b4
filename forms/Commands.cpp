/*
 * Carries out the Help menu's three commands on the given AppContext: the help contents page from
 * its help folder, and the data-location form and about box, each run modal with exec().
 */
#include "forms/Commands.h"

#include "forms/AboutBx.h"
#include "forms/AppContext.h"
#include "forms/DataLoc.h"
#include "forms/HTMLpopup.h"
#include "platform/OsVersion.h"

namespace kestrin {

void ShowHelpContents(AppContext& app)
{
    ShowHelpPage(app, app.help.HelpHtmlFolder + "kestrin.html");
}

void ShowDataLocation(AppContext& app, QWidget* parent)
{
    TDataLocForm form(app.where, app.messages, parent);
    form.exec();
}

void ShowAbout(AppContext& app, QWidget* parent)
{
    TAboutBox box(app.system.executablePath(), app.dates, RunningOsVersion(), parent, app.files);
    box.exec();
}

} // namespace kestrin
