#pragma once
// Lays a story out with Qt's text engine: for the PDF printer and for the
// word processor's own window.

#include "platform/word/WordStory.h"

#include <QString>
#include <memory>

class QTextDocument;

namespace word {

// The story as a QTextDocument (pictures as resources "pic:<n>", sized in
// 96-dpi pixels; page breaks as breaks before the following block).
std::unique_ptr<QTextDocument> ToTextDocument(const Story& story);

// Writes the story to a PDF file with the story's page size and margins.
// The file appears only complete; false with *error set on failure.
bool RenderPdf(const Story& story, const QString& pdfPath, QString* error);

} // namespace word
