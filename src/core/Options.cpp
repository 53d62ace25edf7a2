#include "core/Options.h"

#include "core/AppState.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cmath>

const std::array<OptionKey, 8> kOptionSlotKeys{{
    {"LoadLastWorkingSpace", "0"},
    {"MouseBorderColor", "0"},
    {"MouseInsideColor", "0"},
    {"PageLayout", "0"},
    {"PaintTool", "0"},
    {"Browser", "1"},
    {"ChangeResolution", "0"},
    {"HideStopButtonDuringCapture", "0"},
}};

const std::array<OptionKey, 10> kHotKeyKeys{{
    {"SingleRegionCapture", "Ctrl-F1"},
    {"SingleActiveWindowCapture", "Ctrl-F2"},
    {"SingleDesktopCapture", "Ctrl-F3"},
    {"BeginMultiScreenCapture", "Ctrl-F5"},
    {"EndMultiScreenCapture", "Ctrl-F6"},
    {"ShowPageList", "Ctrl-F7"},
    {"GenerateHTMLDocuments", "Ctrl-F8"},
    {"ViewIndexPage", "Ctrl-F9"},
    {"ViewWordOrPDF", "Ctrl-F10"},
    {"UsePainterTool", "Ctrl-F11"},
}};

std::optional<int16_t> ParseInt16(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

std::optional<bool> ParseTruth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return d != 0.0;
    return std::nullopt;
}

int16_t NearestBigPicSize(int percent)
{
    const int steps = static_cast<int>(std::clamp(std::nearbyint((100.0 - percent) / 10.0), 0.0, 3.0));
    return static_cast<int16_t>(100 - 10 * steps);
}

bool IsSafeFileNamePrefix(const QString& prefix)
{
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QLatin1Char('\\'))
        || prefix.contains(QLatin1String("..")))
        return false;
    for (const QChar c : prefix)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

namespace {

// The loader's reads of one options.ini, read once.
struct OptionReader {
    IniFile ini{gIniFile};

    QString text(const QString& key, const QString& def) const
    {
        return ini.value(QLatin1String(kSectionOptions), key, def);
    }
    int16_t number(const QString& key, int16_t def) const
    {
        return ParseInt16(text(key, QString::number(def))).value_or(def);
    }
    bool truth(const QString& key, bool def) const
    {
        return ParseTruth(text(key, def ? QStringLiteral("True") : QStringLiteral("False"))).value_or(def);
    }
};

} // namespace

QString StyleKey(const char* kind, int row, const char* field)
{
    return QLatin1String(kind) + QLatin1String(kStyleRowNames[row]) + QLatin1String(field);
}

void LoadOptions()
{
    const OptionReader in;
    for (size_t i = 0; i < kOptionSlotKeys.size(); ++i) {
        const int16_t def = ParseInt16(QLatin1String(kOptionSlotKeys[i].defaultValue)).value_or(0);
        gOption[i] = in.number(QLatin1String(kOptionSlotKeys[i].key), def);
    }
    for (size_t i = 0; i < kHotKeyKeys.size(); ++i)
        gHotKeys[i] = in.ini.value(QLatin1String(kSectionHotKeys), QLatin1String(kHotKeyKeys[i].key),
                                   QLatin1String(kHotKeyKeys[i].defaultValue));

    gProjectName = in.text("ProjectName", QString());
    gBaseDirectory = in.text("BaseDirectory", platform::defaultBaseDirectory());
    if (gBaseDirectory.trimmed().isEmpty())
        gBaseDirectory = platform::defaultBaseDirectory();
    gFileNamePrefix = in.text("FileNamePrefix", QStringLiteral("pg"));
    if (!IsSafeFileNamePrefix(gFileNamePrefix))
        gFileNamePrefix = QStringLiteral("pg");
    gBigPicSize = NearestBigPicSize(in.number("BigPicSize", 90));
    gUseSystemMouseShape = in.truth("UseSystemMouseShape", false);
    gSingleShotLocation = in.text("SingleScreenShotFileLocation", QStringLiteral("Desktop"));
    gFinalDocumentFormat = in.number("FinalDocumentFormat", 0);
    gShowLessMessage = in.number("ShowLessMessage", 0);
    gOneWordDocAllPages = in.truth("OneWordDocumentIncludeAllPages", true);
    gAutoConvertWord2PDF = in.number("AutoConvertWord2PDF", 0);
    gSnapShotByPressTab = in.number("SnapShotByPressTab", 0);
    gSnapShotByPressReturn = in.number("SnapShotByPressReturn", 0);

    for (int r = 0; r < 5; ++r) {
        HtmlFontRow& h = gHTMLFont[r];
        const bool title = r == styleTitle;
        const bool blue = r == styleTitle || r == styleSubTitle;
        h.Font = in.text(StyleKey("HTML", r, "Font"), QStringLiteral("Times New Roman, Times, serif"));
        h.FontSize = in.number(StyleKey("HTML", r, "FontSize"), title ? 4 : 2);
        h.FontStyle = in.text(StyleKey("HTML", r, "FontStyle"), title ? QStringLiteral("Bold") : QStringLiteral("Regular"));
        h.Color = in.text(StyleKey("HTML", r, "Color"), blue ? QStringLiteral("Blue") : QStringLiteral("Black"));
        h.Align = in.text(StyleKey("HTML", r, "Align"), QStringLiteral("Left"));
    }
    static const int16_t wordSizes[5] = {18, 12, 10, 10, 10};
    for (int r = 0; r < 5; ++r) {
        WordFontRow& w = gWordFont[r];
        const bool title = r == styleTitle;
        w.Font = in.text(StyleKey("Word", r, "Font"), title ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        w.FontSize = in.number(StyleKey("Word", r, "FontSize"), wordSizes[r]);
        w.FontBold = in.number(StyleKey("Word", r, "FontBold"), title ? 1 : 0);
        w.FontItalic = in.number(StyleKey("Word", r, "FontItalic"), 0);
        w.Underline = in.number(StyleKey("Word", r, "Underline"), 0);
    }
    for (int r = 0; r < 5; ++r)
        gWordFont[r].Align = in.number(StyleKey("Word", r, "Align"), r <= styleSubTitle ? 1 : 0);
    for (int r = 0; r < 5; ++r)
        gWordColor[r] = in.number(StyleKey("Word", r, "Color"), 1);
}
