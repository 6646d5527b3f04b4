#pragma once

#include <QString>

namespace kestrin {

// The editor to start: kestrin-editor beside the running executable (a build
// tree, or the same bin/ folder), else the one on PATH; empty when neither.
QString EditorExecutable();

// Starts the editor, never through a shell. A running editor is not started
// twice: the new one hands over to it through its single-instance socket,
// which brings its window to the front. False, with a line on standard
// error and why in *why, when no editor could be started.
bool StartEditor(QString* why = nullptr);

} // namespace kestrin
