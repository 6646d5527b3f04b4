#include "reminder/EditorLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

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
        std::fprintf(stderr, "kestrin-reminder: kestrin-editor was found neither beside this program nor on PATH\n");
        return false;
    }
    // In the home folder, as the desktop starts a program.
    if (!QProcess::startDetached(editor, {}, QDir::homePath())) {
        std::fprintf(stderr, "kestrin-reminder: %s could not be started\n", qPrintable(editor));
        return false;
    }
    return true;
}

} // namespace kestrin
