#include "settings/OptionsEngine.h"

#include "base/VbError.h"
#include "core/OptionTable.h"
#include "core/Options.h"
#include "core/SharedRoutines.h"
#include "platform/IniFile.h"
#include "platform/prompts/Prompts.h"

#include <QComboBox>
#include <QFile>
#include <QSignalBlocker>
#include <cmath>

namespace settings {

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

const QString kListMessage = QStringLiteral("Please select one from the list.");
const QString kBlankMessage = QStringLiteral("Blank is not allowed, please select one from the list.");
const QString kFolderMessage = QStringLiteral("Folder not exist, please click 'Browse' button and select a directory.");
const QString kPrefixMessage = QStringLiteral("Blank is not allowed. Default prefix is 'Pagrex'.");
const QString kPrefixNameMessage = QStringLiteral(
    "A prefix cannot contain \\ or / or a control character, or be . or ... Default prefix is 'Pagrex'.");
const QString kWordMessage = QStringLiteral("Since your system does not have Microsoft Word installed,") + CRLF
                             + QStringLiteral("only HTML format documents will be created.");
const QString kPdfMessage =
    QStringLiteral("Pagrex can only convert Microsoft Word files to Adobe PDF files. Since you do not") + CRLF
    + QStringLiteral("want to create a Word file, no PDF file will be created.");
const QString kStopHiddenMessage =
    QStringLiteral("To record the system mouse properly, the Stop button will be hiding.") + CRLF
    + QStringLiteral("To stop recording, you can bring up Pagrex, then click button 2.");
const QString kStopQuestion = QStringLiteral("Since you defined the mouse shape yourself, you can take") + CRLF
                              + QStringLiteral("advantage of the Stop button. It is easy to stop capture of the") + CRLF
                              + QStringLiteral("screens by clicking the small stop button normally at") + CRLF
                              + QStringLiteral("the top-left corner of the screen.") + CRLF + CRLF
                              + QStringLiteral("Click Yes to enable the Stop button.") + CRLF
                              + QStringLiteral("If you click No, you can stop it by bring up Pagrex.");
const QString kStopQuestionTitle = QStringLiteral("Enable nice small Stop button?");
const QString kPaintBlankMessage = QStringLiteral("Must select one paint tool with item 6 on tab 'Basic'");
const QString kSaveDoneMessage = QStringLiteral("Change on hot key will be effect after restart the application.");
const QString kResetQuestion =
    QStringLiteral("This will reset all options to the original setup from the software producer.") + CRLF
    + QStringLiteral("It may not fit your needs. Such as it will only create HTML format") + CRLF
    + QStringLiteral("documents. But you can change it at any time.") + CRLF + QStringLiteral("Continue?");
const QString kResetQuestionTitle = QStringLiteral("Reset to Original?");
const QString kResetDoneMessage =
    QStringLiteral("Change on hot key will come into effect after restart the application.");

QString PaintMissingMessage(const QString& itemText)
{
    return QStringLiteral("Your PC does not have ") + itemText + QStringLiteral(" installed.") + CRLF
           + QStringLiteral("Select the Built-in Paint Tool or another paint tool") + CRLF
           + QStringLiteral("on the Admin->Option screen.");
}

// --- lists --------------------------------------------------------------------

QStringList LayoutList()
{
    return {QStringLiteral("1.Put Sub Title below the Screen Shot"),
            QStringLiteral("2.Put Sub Title above the Screen Shot")};
}

QStringList PaintToolList()
{
    return {QStringLiteral("Built-in Paint Tool"), QStringLiteral("Microsoft Paint")};
}

QStringList ActionList()
{
    return {QStringLiteral("Single Screen Region Snap Shot"), QStringLiteral("Single Active Window Snap Shot"),
            QStringLiteral("Single Desktop Snap Shot"),       QStringLiteral("Begin Capture Multi Screens"),
            QStringLiteral("End Capture Multi Screens"),      QStringLiteral("Show Page List/Add Notes, Title"),
            QStringLiteral("Generate HTML Documents"),        QStringLiteral("View Index Page"),
            QStringLiteral("View Word or PDF Documents"),     QStringLiteral("Use Painter Tool")};
}

QStringList ActionCaptions()
{
    QStringList c = ActionList();
    c[5] = QStringLiteral("Add Title, Summary, Notes");
    c[6] = QStringLiteral("Generate Documents");
    return c;
}

QStringList ModifierList()
{
    return {QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("Shift")};
}

QStringList HotKeyList()
{
    QStringList keys;
    for (int i = 1; i <= 16; ++i)
        keys << QStringLiteral("F%1").arg(i);
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QLatin1Char(c));
    for (char c = '0'; c <= '9'; ++c)
        keys << QString(QLatin1Char(c));
    return keys;
}

QStringList HtmlFontList()
{
    return {QStringLiteral("Arial, Helvetica, sans-serif"),
            QStringLiteral("Times New Roman, Times, serif"),
            QStringLiteral("Courier New, Courier, mono"),
            QStringLiteral("Georgia, Times New Roman, Times, serif"),
            QStringLiteral("Verdana, Arial, Helvetica, sans-serif"),
            QStringLiteral("Geneva, Arial, Helvetica, sans-serif")};
}

QStringList HtmlStyleList()
{
    return {QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"), QStringLiteral("Bold Italic")};
}

QStringList HtmlSizeList()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
}

QStringList HtmlAlignList()
{
    return {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
}

QStringList HtmlColorList()
{
    return {QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Green"),
            QStringLiteral("Gold"), QStringLiteral("Red"),   QStringLiteral("Grey")};
}

QStringList WordColorList()
{
    return {QStringLiteral("AutoColor"), QStringLiteral("Black"),       QStringLiteral("Blue"),
            QStringLiteral("Turquoise"), QStringLiteral("BrightGreen"), QStringLiteral("Pink"),
            QStringLiteral("Red"),       QStringLiteral("Yellow"),      QStringLiteral("White"),
            QStringLiteral("DarkBlue"),  QStringLiteral("Teal"),        QStringLiteral("Green"),
            QStringLiteral("Violet"),    QStringLiteral("DarkRed"),     QStringLiteral("DarkYellow")};
}

QStringList WordAlignList()
{
    return HtmlAlignList();
}

QStringList HtmlRowLabels()
{
    return {QStringLiteral("Title Font"), QStringLiteral("SubTitle Font"), QStringLiteral("Body Text"),
            QStringLiteral("Note1 Font"), QStringLiteral("Note2 Font")};
}

QStringList WordRowLabels()
{
    return {QStringLiteral("Title"), QStringLiteral("Sub Title"), QStringLiteral("Body Text"), QStringLiteral("Note1"),
            QStringLiteral("Note2")};
}

void FillList(QComboBox* box, const QStringList& items, bool selectFirst)
{
    {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
    }
    if (selectFirst && !items.isEmpty())
        box->setCurrentIndex(0);
}

// --- checks -------------------------------------------------------------------

namespace {
void selectFirst(QComboBox* box)
{
    if (box->count() == 0)
        return;
    box->setCurrentIndex(0);
    if (box->isEditable() && box->currentText() != box->itemText(0))
        box->setEditText(box->itemText(0));
}
} // namespace

bool CheckComboChange(QComboBox* box, bool blankCheck, bool correct)
{
    const QString text = box->currentText();
    if (!text.trimmed().isEmpty() && !IsInList(box, text)) {
        prompts::MsgBox(kListMessage);
        if (correct)
            selectFirst(box);
        return true;
    }
    if (blankCheck && text.trimmed().isEmpty()) {
        prompts::MsgBox(kBlankMessage);
        if (correct)
            selectFirst(box);
        return true;
    }
    return false;
}

bool CheckComboValidate(QComboBox* box, bool needSelection)
{
    if (box->currentText().trimmed().isEmpty() || (needSelection && SelectedItem(box) < 0)) {
        prompts::MsgBox(kBlankMessage);
        selectFirst(box);
        return true;
    }
    return false;
}

int SelectedItem(const QComboBox* box)
{
    if (!box->isEditable())
        return box->currentIndex();
    const QString text = box->currentText();
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == text)
        return box->currentIndex();
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// --- values -------------------------------------------------------------------

int ReduceIndex(int bigPicSize)
{
    return (100 - NearestBigPicSize(bigPicSize)) / 10;
}

int16_t BigPicSizeFor(int reduceIndex)
{
    return static_cast<int16_t>(100 - 10 * reduceIndex);
}

QString ComposeHotKey(const QString& modifier, const QString& key)
{
    return modifier + QLatin1Char('-') + key;
}

std::array<QString, kNumHotKeys> DefaultHotKeys()
{
    std::array<QString, kNumHotKeys> keys;
    size_t i = 0;
    for (const OptionEntry& e : OptionTable())
        if (qstrcmp(e.section, kSectionHotKeys) == 0 && i < keys.size())
            keys[i++] = e.loadDefault;
    return keys;
}

int16_t RoundWordSize(const QString& caption)
{
    bool ok = false;
    const float size = caption.trimmed().toFloat(&ok);
    if (!ok)
        return 0;
    return static_cast<int16_t>(std::clamp<double>(std::nearbyint(size), -32768, 32767));
}

int16_t StopButtonSetting(int16_t checkValue)
{
    int16_t hide = checkValue;
    if (hide == 0 && gUseSystemMouseShape) {
        hide = 1;
        prompts::MsgBox(kStopHiddenMessage);
    } else if (hide == 1 && !gUseSystemMouseShape) {
        if (prompts::MsgBox(kStopQuestion, vbYesNo | vbQuestion, kStopQuestionTitle) == vbYes)
            hide = 0;
    }
    return hide;
}

// --- writing ------------------------------------------------------------------

void EnsureIniFile(const QString& file)
{
    if (QFile::exists(file))
        return;
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write("[Options]\r\n");
}

namespace {

void writeFontKeys(IniFile& ini)
{
    for (const OptionEntry& e : WriteOrder(&OptionEntry::saveRank))
        if (e.styleKey)
            WriteOption(ini, e);
}

// The settings are in memory already; a file that cannot be written must
// not be reported as saved.
void saveOrThrow(const IniFile& ini)
{
    if (!ini.save())
        throw VbException(vberr::PathFileAccess, QStringLiteral("Path/File access error: ") + gIniFile);
}

int16_t wholeNumber(const QString& text)
{
    // The leading number of the text, as a whole number (0 when none).
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? static_cast<int16_t>(std::clamp<double>(std::nearbyint(v), -32768, 32767)) : 0;
}

} // namespace

namespace {
void copyFontRows(const std::array<HtmlRowText, 5>& html, const std::array<WordRowText, 5>& word)
{
    for (int r = 0; r < 5; ++r) {
        HtmlFontRow& h = gHTMLFont[r];
        h.Font = html[r].font;
        h.FontSize = wholeNumber(html[r].size);
        h.FontStyle = html[r].style;
        h.Color = html[r].color;
        h.Align = html[r].align;
    }
    for (int r = 0; r < 5; ++r) {
        WordFontRow& w = gWordFont[r];
        w.Font = word[r].fontName.trimmed();
        w.FontSize = RoundWordSize(word[r].fontSize);
        w.FontBold = word[r].bold;
        w.FontItalic = word[r].italic;
        w.Underline = word[r].underline;
        w.Align = static_cast<int16_t>(word[r].align);
        gWordColor[r] = static_cast<int16_t>(word[r].color);
    }
}
} // namespace

void SaveFontSettings(const std::array<HtmlRowText, 5>& html, const std::array<WordRowText, 5>& word)
{
    copyFontRows(html, word);
    IniFile ini(gIniFile);
    writeFontKeys(ini);
    saveOrThrow(ini);
}

void SaveOptions(const PageValues& v)
{
    EnsureIniFile(gIniFile);
    gSingleShotLocation = v.singleShotLocation;

    gOption[optLoadLastWorkingSpace] = v.loadLastWorkspace;
    gOption[optPageLayout] = static_cast<int16_t>(v.layoutItem + 1);
    gOption[optPaintTool] = static_cast<int16_t>(v.paintItem);
    gOption[optChangeResolution] = v.changeResolution;
    gBaseDirectory = v.baseDirectory;
    gFileNamePrefix = v.fileNamePrefix;
    gAutoConvertWord2PDF = v.autoConvertPdf;
    gSnapShotByPressTab = v.snapTab;
    gSnapShotByPressReturn = v.snapReturn;

    copyFontRows(v.html, v.word);
    gHotKeys = v.hotKeys;

    IniFile ini(gIniFile);
    for (const OptionEntry& e : WriteOrder(&OptionEntry::saveRank))
        WriteOption(ini, e);
    saveOrThrow(ini);
}

void ResetOptions()
{
    EnsureIniFile(gIniFile);
    IniFile ini(gIniFile);
    for (const OptionEntry& e : WriteOrder(&OptionEntry::resetRank)) {
        ResetOption(e);
        WriteOption(ini, e);
    }
    saveOrThrow(ini);
}

} // namespace settings
