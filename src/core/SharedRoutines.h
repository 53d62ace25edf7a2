#pragma once
// Small routines many windows call.

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

bool IsInList(const QComboBox* combo, const QString& text);
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
QString GetFileTitle(const QString& path, bool removeExtension, bool lookupInDirectory);
QString TextAfterLast(const QString& text, QChar separator);
// True when the text holds "/", "\" or a control character: it cannot be
// (part of) one file or folder name.
bool HasPathOrControlChar(const QString& text);
QString ReplaceFirst(const QString& text, const QString& searched, const QString& replacement);
QString ReplaceAll(const QString& text, const QString& searched, const QString& replacement);
void ShellOpenFile(const QString& file);
QString BrowseForFolder(QWidget* owner, const QString& title);
void CheckFolderCombo(QComboBox* combo, const QString& itemName, const QString& defaultValue);
void LimitTextLength(QLineEdit* box, int maxLength);
void LimitTextLength(QPlainTextEdit* box, int maxLength);
void LimitTextLength(QTextEdit* box, int maxLength);
void ApplyResourceCaptions(QWidget* window);
// The mouse pointer goes back to the default (every override removed).
void SetDefaultMousePointer();

template <typename T>
T IIfVariant(bool condition, const T& a, const T& b)
{
    return condition ? a : b;
}
