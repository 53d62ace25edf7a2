#pragma once
// The one paint editor of the program, loaded hidden on first use.

class frmPaint;

// The editor, created (loaded, hidden) on first use.
frmPaint& PaintForm();
// True while the editor is loaded.
bool PaintFormLoaded();
// Unloads the editor without any question; what its canvas holds is
// discarded. The main window calls this when it shuts down.
void UnloadPaintForm();
