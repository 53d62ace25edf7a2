#pragma once
// Spell check of one text through a hidden word processor and the
// clipboard, with the spelling dialog for every unknown word.

#include <QString>

// The corrected text, also left in gSpellResult. On failure (after its
// message) the empty text; gSpellResult keeps its value and *ok is false.
// The clipboard holds the corrected text afterwards.
QString SpellChecker(const QString& text, bool* ok = nullptr);

// For the callers' fields: checks field and puts the corrected text
// (gSpellResult) into it only when the check succeeded; a failed check
// leaves the field as it was. False when the check failed.
bool SpellCheckInto(QString& field);
