/*
 * Finds the editor executable, first beside this program and then on PATH, and starts it detached.
 * StartEditor reports each failure through one lambda that prints it and also hands it back.
 */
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

bool StartEditor(QString* why)
{
    // Each failure goes to standard error and, when why is given, into *why; the lambda returns
    // false so a failing step can return its result directly.
    auto failed = [why](const QString& text) {
        SayOnStandardError(text);
        if (why)
            *why = text;
        return false;
    };
    const QString editor = EditorExecutable();
    if (editor.isEmpty())
        return failed(
            QCoreApplication::translate("Reminder", "kestrin-editor was found neither beside this program nor on PATH"));
    // In the home folder, as the desktop starts a program.
    if (!QProcess::startDetached(editor, {}, QDir::homePath()))
        return failed(QCoreApplication::translate("Reminder", "%1 could not be started").arg(editor));
    return true;
}

} // namespace kestrin
