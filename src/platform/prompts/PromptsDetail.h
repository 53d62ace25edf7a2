#pragma once
// For dialogs of our own that follow the prompt layer's script and log
// (the spelling dialog, for instance).

#include <QJsonObject>
#include <QString>
#include <optional>

class QWidget;

namespace prompts::detail {
// The next scripted answer line; nullopt when the script is used up.
std::optional<QString> nextScriptAnswer();
// Appends one JSON line to the prompt log (when logging is on).
void logPrompt(const QJsonObject& entry);
// True when dialogs must take scripted answers instead of showing.
bool useScript();
QWidget* dialogParent();
} // namespace prompts::detail
