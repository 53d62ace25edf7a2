#pragma once
// Rules of the project box: which typed characters pass, and which names
// may become part of a folder path.

#include <QString>

enum class ProjectKeyVerdict {
    Pass,      // the character goes into the box
    Refuse,    // swallowed, with the message
    MoveFocus, // Enter: swallowed, a Tab is sent instead
};

// keyAscii: the typed character code (8 Backspace, 13 Enter ...).
ProjectKeyVerdict FilterProjectKey(int keyAscii);

// True for a non-empty name of letters A-Z, a-z, digits, "-" and "_" only:
// the names the box lets a user type.
bool IsValidProjectName(const QString& name);

// True for a name that is safe as one folder name: not empty, no path
// separator, not "." or "..", no control character. Names listed from the
// database need only this.
bool IsSafeFolderName(const QString& name);

// "Only alphabet, number, - and _ allowed in this box."
QString ProjectNameRuleMessage();

// The commands that refuse to run without a listed project, and the first
// line of their message.
enum class GuardedCommand { PageList, AllPage, BlankPage, PageGrid, OddProject };
QString ProjectGuardFirstLine(GuardedCommand command);
// The guard message: the first line (when there is one), CRLF, and
// "Please select a project from the pink dropdown list."
QString ProjectGuardText(const QString& firstLine);
// "Please select a project"
QString ProjectGuardTitle();
