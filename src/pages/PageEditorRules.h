#pragma once
// The page editor's rules, free of any window: field limits, the Save
// checks and their messages, key filters, and how a stored value shows in a
// field and goes back.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pages {

// Character limit of a field, 0 for none.
int FieldLimit(int field);
// Fields shown as several lines.
bool IsMultiLine(int field);
// Fields the spell check covers (light yellow).
bool IsYellow(int field);
bool IsReadOnly(int field);
// Tab of a field: 0 "Text for Each Page", 1 "My Reference".
int FieldTab(int field);
const char* FieldLabel(int field);

// Date text as the editor accepts it (mm/dd/yyyy and a few kin); invalid
// QDate when it is not a date.
QDate ParseDateText(const QString& text);
bool IsValidDateText(const QString& text);
// Today's date (or any) as the editor's short date text.
QString ShortDateText(const QDate& date);

// A whole number 0, 1 or 2 in the Layout text, else nullopt.
std::optional<int> LayoutValue(const QString& text);

// The text a field shows for a stored value, and the value to store for a
// field's text (line breaks stored as CR LF, dates and numbers typed).
QString DisplayText(int field, const QVariant& stored);
QVariant StoredValue(int field, const QString& text);

// False for a whole number (digits, an optional sign) beyond the range of a
// Long (-2147483648 to 2147483647); any other text passes.
bool FitsInLong(const QString& text);

// The Save checks, steps 1 to 4, on the field texts. Shows their messages;
// status is set to exactly "OK" when it reads ok. False stops the Save.
bool RunSaveChecks(const QString& projectName, const QString& pageNumber, QString& status, const QString& dateText);

// Key filters: the outcome for one typed character.
enum class KeyVerdict { Pass, Drop, DropWithMessage, NextField };
KeyVerdict DateKey(QChar c);
KeyVerdict NumberKey(QChar c); // Page Number, Layout, Order in Page

} // namespace pages
