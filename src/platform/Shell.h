#pragma once
#include <QString>
#include <QStringList>

namespace platform {
// Opens a document with the program registered for it. False when nothing
// could be started.
bool shellOpen(const QString& pathOrUrl);
// Starts a program with an argument list (never through a shell).
bool startProgram(const QString& program, const QStringList& args = {});
} // namespace platform

// Starts the external paint program on a picture ("mspaint.exe" here is the
// program named by PAGREX_PAINT_PROGRAM, else the first of a short list found
// on PATH). False when none could be started.
bool StartPaintTool(const QString& picturePath);
