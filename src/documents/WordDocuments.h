#pragma once
// The Word documents of a project: one document for all "OK" pages, or
// contents.doc and one document per page, each converted to PDF when the
// option AutoConvertWord2PDF is 1.

#include <QString>

// True when the last document was saved (and converted); False when the
// project has no "OK" page or a word-processor or file step failed (after
// its message). The word processor stays open with the documents.
bool GenerateWord(const QString& projectName);

// Opens an existing document in a new visible word processor; always False.
bool OpenInWord(const QString& filePath);
