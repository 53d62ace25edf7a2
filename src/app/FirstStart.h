#pragma once

// The document defaults of the first start (step 4 of Main), before the
// options load: with the word processor registered, FinalDocumentFormat 3,
// and with the "Adobe PDF" printer as well, AutoConvertWord2PDF 1.
// True when this start was the first one.
bool ApplyFirstStartDefaults();

// The first start is the one that finds neither options.ini nor the marker
// that ApplyFirstStartDefaults leaves in the per-user settings area.
bool IsFirstStart();
