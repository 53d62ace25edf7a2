#pragma once
// Rich Text Format for the word processor's documents: the writer produces
// what Word and LibreOffice open as a Word document; the reader reads what
// the writer produces (and plain RTF of the same kind).

#include "platform/word/WordStory.h"

#include <QByteArray>
#include <optional>

namespace word {

QByteArray WriteRtf(const Story& story);

// nullopt when the data is not RTF.
std::optional<Story> ReadRtf(const QByteArray& data);

} // namespace word
