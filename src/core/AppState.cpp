#include "core/AppState.h"

#include "platform/prompts/Prompts.h"

QString gMainCaption;

namespace {
// Prompts without a title of their own show the main caption as it is now.
[[maybe_unused]] const bool kCaptionTitlesPrompts = [] {
    prompts::SetDefaultTitleSource([] { return gMainCaption; });
    return true;
}();
} // namespace
QString gIniFile;
QString gHelpFile;
QString gDbFile;
QString gConnectString;
bool gThemedOS = false;
bool gResolutionChanged = false;
QWidget* gHelpWnd = nullptr;
int32_t gChildHeight = 0;
int32_t gChildWidth = 0;

bool gTrayAllowed = true;
int32_t gShotCounter = 1;
bool gRightClickPending = false;
bool gShowPicFile = false;
bool gAllPagesMode = false;
bool gAddNotesMode = false;
bool gNewBlankPage = false;
bool gReuseText = false;

std::array<int16_t, 8> gOption{};
QString gProjectName;
QString gBaseDirectory;
QString gFileNamePrefix;
QString gSingleShotLocation;
int16_t gBigPicSize = 90;
int16_t gFinalDocumentFormat = 0;
int16_t gShowLessMessage = 0;
int16_t gAutoConvertWord2PDF = 0;
int16_t gSnapShotByPressTab = 0;
int16_t gSnapShotByPressReturn = 0;
bool gUseSystemMouseShape = false;
bool gOneWordDocAllPages = true;

const std::array<const char*, 5> kStyleRowNames{"Title", "SubTitle", "Other", "Note1", "Note2"};
std::array<HtmlFontRow, 5> gHTMLFont;
std::array<WordFontRow, 5> gWordFont;
std::array<int16_t, 5> gWordColor{};
std::array<QString, kNumHotKeys> gHotKeys;

QString gProjectDir;

QString gCurrentPicturePath;
int32_t gStartPageID = 0;
int32_t gPageCount = 0;
bool gBrowserLocalFile = false;
QString gBrowserFile;
QString gBrowserURL;
QString gTextToDraw;
QString gRegionSavePath;
QString gSpellResult;
