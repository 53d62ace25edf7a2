#pragma once
// Every message box, input box and file, folder, colour, font and print
// dialog of the program goes through here. Normally Qt dialogs; with
// PAGREX_PROMPT_SCRIPT set, answers come from that file, one line each;
// with PAGREX_PROMPT_LOG set, every prompt is appended there as a JSON line.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <optional>

class QWidget;
class QPrinter;

// MsgBox style flags and answers, with the Windows values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

namespace prompts {

// Where a prompt without a title of its own takes its title from; the
// program installs its caption here once. "Pagrex" while there is no
// source or it gives an empty text.
using TitleSource = QString (*)();
void SetDefaultTitleSource(TitleSource source);

// A message box. An empty title shows the application title "Pagrex".
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// An input box; nullopt when cancelled. With placeTwips its outer top-left
// corner lies that far (twips) right of and below the screen's top-left
// corner (the primary monitor's); else it is centred over its parent.
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString(),
                                std::optional<QPoint> placeTwips = std::nullopt);

// File dialogs; nullopt when cancelled. filter is a Qt name filter list
// separated by ";;" (e.g. "Bitmap (*.bmp);;All Files (*)").
std::optional<QString> OpenFile(const QString& title, const QString& filter = QString(),
                                const QString& initialPath = QString());
std::optional<QString> SaveFile(const QString& title, const QString& filter = QString(),
                                const QString& initialPath = QString());
std::optional<QString> Folder(const QString& title, const QString& initialPath = QString());
std::optional<QColor> Color(const QString& title, const QColor& initial = QColor());
std::optional<QFont> Font(const QString& title, const QFont& initial = QFont());
// The print dialog on the given printer; false when cancelled.
bool Print(QPrinter& printer, const QString& title = QString());

// The parent of the Qt dialogs (the main window once it exists).
void setDialogParent(QWidget* parent);

// True when answers come from a script (tests and automation).
bool isScripted();
// Re-read PAGREX_PROMPT_SCRIPT and PAGREX_PROMPT_LOG (tests change them).
void reset();

} // namespace prompts
