#pragma once
// The codes of choices as options.ini stores them.

#include <cstdint>

// gOption[optPaintTool]: what opens a screen shot for editing.
enum PaintProgram : int16_t {
    paintBuiltIn = 0,  // the viewer with its paint editor
    paintExternal = 1, // the external paint program
};

// gFinalDocumentFormat: what Step 4 generates.
enum DocumentFormat : int16_t {
    formatHtml = 0,
    formatWord = 1,
    formatAsk = 2,  // HTML or Word, asked each time
    formatBoth = 3, // HTML, then Word
};
