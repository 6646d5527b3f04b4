#include "reminder/EditorLauncher.h"

#include "reminder/ReminderTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kestrin {

namespace {
const QString kEditorName = QStringLiteral("kestrin-editor");
}

QString EditorExecutable()
{
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(kEditorName));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(kEditorName);
}

bool StartEditor()
{
    const QString editor = EditorExecutable();
    if (editor.isEmpty()) {
        SayOnStandardError(
            QCoreApplication::translate("Reminder", "kestrin-editor was found neither beside this program nor on PATH"));
        return false;
    }
    // In the home folder, as the desktop starts a program.
    if (!QProcess::startDetached(editor, {}, QDir::homePath())) {
        SayOnStandardError(QCoreApplication::translate("Reminder", "%1 could not be started").arg(editor));
        return false;
    }
    return true;
}

} // namespace kestrin
