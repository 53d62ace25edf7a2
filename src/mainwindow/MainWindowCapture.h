#pragma once
// The main window's capture engines: the multi-screen capture and the single
// shots, each made on first use with the window's services and owned by it.

class frmMain;
class MultiScreenCapture;
class SingleShots;

MultiScreenCapture& CaptureOf(frmMain* window);
SingleShots& SingleShotsOf(frmMain* window);
