#pragma once
// What becomes of a single or region shot: the save dialog, the bitmap, the
// camera sound and the opening of the saved picture.

#include <QImage>
#include <QString>

class IMainWindow;

// The save dialog: "snapshot1.bmp" in "c:\Pagrex" (created when missing).
// The chosen file's full path, or "" when cancelled.
QString getSavePath();

// Writes the picture as a Windows bitmap; a failure is shown and answers
// false.
bool SaveShotPicture(const QImage& picture, const QString& path);
// Plays "camera.wav" of the program's folder, synchronously.
void PlayCameraSound();
// Opens a saved shot by the option PaintTool: the viewer (0), the external
// image editor (1) or nothing.
void OpenShotResult(IMainWindow& host, const QString& path);
