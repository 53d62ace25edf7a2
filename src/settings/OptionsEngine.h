#pragma once
// The logic of the Options page: its lists, messages and checks, the reset
// values, and writing the settings to options.ini. No window needed.

#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;

namespace settings {

// --- messages ---------------------------------------------------------------
extern const QString kListMessage;       // "Please select one from the list."
extern const QString kBlankMessage;      // "Blank is not allowed, please select one from the list."
extern const QString kFolderMessage;     // "Folder not exist, please click 'Browse' ..."
extern const QString kPrefixMessage;     // "Blank is not allowed. Default prefix is 'Pagrex'."
extern const QString kPrefixNameMessage; // a prefix that is no part of a file name
extern const QString kWordMessage;
extern const QString kPdfMessage;
extern const QString kStopHiddenMessage;
extern const QString kStopQuestion;
extern const QString kStopQuestionTitle;
extern const QString kPaintBlankMessage;
extern const QString kSaveDoneMessage;
extern const QString kResetQuestion;
extern const QString kResetQuestionTitle;
extern const QString kResetDoneMessage;
QString PaintMissingMessage(const QString& itemText);

// --- lists ------------------------------------------------------------------
QStringList LayoutList();
QStringList PaintToolList();
QStringList ActionList();     // the ten actions of the hot-key group
QStringList ActionCaptions(); // the captions of lblAction(0..9)
QStringList ModifierList();   // "Ctrl", "Alt", "Shift"
QStringList HotKeyList();     // "F1".."F16", "A".."Z", "0".."9"
QStringList HtmlFontList();
QStringList HtmlStyleList();
QStringList HtmlSizeList();
QStringList HtmlAlignList();
QStringList HtmlColorList();
QStringList WordColorList(); // item k is Word colour index k
QStringList WordAlignList();
QStringList HtmlRowLabels();
QStringList WordRowLabels();

// Empties the list, adds the items; selects item 0 when selectFirst.
void FillList(QComboBox* box, const QStringList& items, bool selectFirst = true);

// --- checks of the editable combo boxes --------------------------------------
// On a text change: a non-blank text that is no item gives the list message,
// a blank one (when blankCheck) the blank message; correct selects item 0
// after either message. Answers true when a message was shown.
bool CheckComboChange(QComboBox* box, bool blankCheck, bool correct);
// When the focus leaves: a blank text (or, with needSelection, no selected
// item) gives the blank message and selects item 0.
bool CheckComboValidate(QComboBox* box, bool needSelection);
// The item the box's text names exactly, -1 when none.
int SelectedItem(const QComboBox* box);

// --- values -----------------------------------------------------------------
// The optReduce index for a picture size: (100 - size) / 10 rounded half to
// even, kept within the four options.
int ReduceIndex(int bigPicSize);
int16_t BigPicSizeFor(int reduceIndex);
QString ComposeHotKey(const QString& modifier, const QString& key);
std::array<QString, kNumHotKeys> DefaultHotKeys();
// A Word font size caption rounded to whole points, half to even.
int16_t RoundWordSize(const QString& caption);

// HideStopButtonDuringCapture from the check box value and the pointer
// setting; shows the message or asks the question of Save.
int16_t StopButtonSetting(int16_t checkValue);

// --- writing options.ini -------------------------------------------------------
// Creates a missing settings file holding "[Options]" and a line break.
void EnsureIniFile(const QString& file);

// What Save reads from the page's controls.
struct HtmlRowText {
    QString font, size, style, color, align;
};
struct WordRowText {
    QString fontName, fontSize;
    int16_t bold = 0, italic = 0, underline = 0;
    int align = -1, color = -1;
};
struct PageValues {
    int16_t loadLastWorkspace = 0;
    int layoutItem = -1;
    int paintItem = -1;
    int16_t changeResolution = 0;
    QString baseDirectory;
    QString fileNamePrefix;
    int16_t autoConvertPdf = 0;
    int16_t snapTab = 0;
    int16_t snapReturn = 0;
    QString singleShotLocation;
    std::array<HtmlRowText, 5> html;
    std::array<WordRowText, 5> word;
    std::array<QString, kNumHotKeys> hotKeys;
};

// Save after its checks: creates a missing file, copies the values into the
// settings and writes section Options (18 keys, the 60 style keys, the
// single-shot location) and the ten HotKeys keys. Save, SaveFontSettings and
// Reset throw VbException (75) when options.ini cannot be written.
void SaveOptions(const PageValues& values);
// Copies the style rows into gHTMLFont, gWordFont, gWordColor and writes
// their sixty keys.
void SaveFontSettings(const std::array<HtmlRowText, 5>& html, const std::array<WordRowText, 5>& word);
// Reset after its question: every setting but the two snapshot keys and the
// project name gets its reset value, and all are written.
void ResetOptions();

} // namespace settings
