#pragma once
// Application-wide values: set by start-up, the options loader and the
// openers that hand values to the windows they create.

#include <QString>
#include <array>
#include <cstdint>

class QWidget;

// --- Start-up (paths and titles) -------------------------------------------
extern QString gMainCaption;   // "Pagrex"
extern QString gIniFile;       // program folder + "/options.ini"
extern QString gHelpFile;      // program folder + "/help" (help topics)
extern QString gDbFile;        // program folder + "/Pagrex.db"
extern QString gConnectString; // "Data Source=" + gDbFile
extern bool gThemedOS;
extern bool gResolutionChanged;
extern QWidget* gHelpWnd; // the help window once shown

// --- Tab pages (twips, 15 per pixel) ----------------------------------------
// The child size, set by the main window, is held in 32 bits so that a
// screen taller or wider than 2184 pixels does not overflow.
extern int32_t gChildHeight; // main window height less 1740, at least 6100
extern int32_t gChildWidth;  // main window width less 180, at least 10700

// --- Run-state flags --------------------------------------------------------
extern bool gTrayAllowed;
extern int32_t gShotCounter;
extern bool gRightClickPending;
extern bool gShowPicFile;
extern bool gAllPagesMode;
extern bool gAddNotesMode;
extern bool gNewBlankPage;
extern bool gReuseText;

// --- Options (options.ini) --------------------------------------------------
enum OptionSlot {
    optLoadLastWorkingSpace = 0,
    optMouseBorderColor = 1,
    optMouseInsideColor = 2,
    optPageLayout = 3,
    optPaintTool = 4,
    optBrowser = 5,
    optChangeResolution = 6,
    optHideStopButtonDuringCapture = 7,
};
extern std::array<int16_t, 8> gOption;

extern QString gProjectName;
extern QString gBaseDirectory;
extern QString gFileNamePrefix;
extern QString gSingleShotLocation;
extern int16_t gBigPicSize;
extern int16_t gFinalDocumentFormat;
extern int16_t gShowLessMessage;
extern int16_t gAutoConvertWord2PDF;
extern int16_t gSnapShotByPressTab;
extern int16_t gSnapShotByPressReturn;
extern bool gUseSystemMouseShape;
extern bool gOneWordDocAllPages;

// Style rows, in the order Title, SubTitle, Other, Note1, Note2.
enum StyleRow { styleTitle = 0, styleSubTitle = 1, styleOther = 2, styleNote1 = 3, styleNote2 = 4 };
extern const std::array<const char*, 5> kStyleRowNames;

struct HtmlFontRow {
    QString Font;
    int16_t FontSize = 0;
    QString FontStyle;
    QString Color;
    QString Align;
};
struct WordFontRow {
    QString Font;
    int16_t FontSize = 0;
    int16_t FontBold = 0;
    int16_t FontItalic = 0;
    int16_t Underline = 0;
    int16_t Align = 0;
};
extern std::array<HtmlFontRow, 5> gHTMLFont;
extern std::array<WordFontRow, 5> gWordFont;
extern std::array<int16_t, 5> gWordColor;

// The hot keys: ids 1 to kNumHotKeys, their texts gHotKeys[0] to
// gHotKeys[kNumHotKeys - 1].
inline constexpr int kNumHotKeys = 10;
extern std::array<QString, kNumHotKeys> gHotKeys;

// --- Current project --------------------------------------------------------
extern QString gProjectDir;

// --- Hand-over values -------------------------------------------------------
extern QString gCurrentPicturePath; // viewer
extern int32_t gStartPageID;        // page editor
extern int32_t gPageCount;          // page editor
extern bool gBrowserLocalFile;      // browser tab
extern QString gBrowserFile;        // browser tab, local file
extern QString gBrowserURL;         // browser tab, web address
extern QString gTextToDraw;         // text dialog
extern QString gRegionSavePath;     // region selection
extern QString gSpellResult;        // spell check result
