#pragma once
// The main window's multi-screen capture: the engine with the main window
// as its host, made on first use and owned by the window.

class frmMain;
class MultiScreenCapture;

MultiScreenCapture& CaptureOf(frmMain* window);
