#include "core/OptionTable.h"

#include "core/AppState.h"
#include "core/SharedRoutines.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cmath>

namespace {

QString truthText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Adds the style rows' keys (HTML rows, then Word rows, then the Word
// aligns and colours), one after another from the given ranks.
void addStyleKeys(std::vector<OptionEntry>& t, int saveRank, int resetRank)
{
    struct Html {
        const char* font;
        int size;
        const char* style;
        const char* color;
        const char* align;
    };
    static const Html htmlReset[5] = {
        {"Georgia, Times New Roman, Times, serif", 5, "Bold", "Gold", "Center"},
        {"Times New Roman, Times, serif", 3, "Italic", "Blue", "Center"},
        {"Courier New, Courier, mono", 2, "Regular", "Black", "Left"},
        {"Courier New, Courier, mono", 2, "Regular", "Green", "Left"},
        {"Courier New, Courier, mono", 1, "Italic", "Red", "Center"},
    };
    struct Word {
        const char* font;
        int size, bold, italic, underline, align, color;
    };
    static const Word wordReset[5] = {
        {"BauerBodni BT", 18, 1, 0, 0, 1, 10}, {"AmeriGarmnd BT", 11, 0, 0, 0, 1, 10},
        {"Courier New", 8, 0, 0, 0, 0, 1},     {"BankGothic Md BT", 8, 0, 0, 0, 0, 11},
        {"Arial", 8, 0, 1, 0, 1, 6},
    };
    static const int wordSizes[5] = {18, 12, 10, 10, 10};

    // A choice of first..last for a number; none for a text.
    const auto add = [&](const char* kind, int r, const char* field, std::variant<int16_t*, bool*, QString*> var,
                         const QString& def, const QString& reset, int first = 0, int last = -1) {
        const OptionCheck check = last >= first ? OptionCheck::Choice : OptionCheck::None;
        t.push_back({kSectionOptions, StyleKey(kind, r, field), var, def, reset, saveRank++, resetRank++, check, true,
                     int16_t(first), int16_t(last)});
    };
    const auto n = [](int v) { return QString::number(v); };
    const auto s = [](const char* v) { return QString::fromLatin1(v); };

    for (int r = 0; r < 5; ++r) {
        HtmlFontRow& h = gHTMLFont[r];
        const Html& z = htmlReset[r];
        const bool title = r == styleTitle;
        const bool blue = r == styleTitle || r == styleSubTitle;
        add("HTML", r, "Font", &h.Font, s("Times New Roman, Times, serif"), s(z.font));
        add("HTML", r, "FontSize", &h.FontSize, n(title ? 4 : 2), n(z.size), 1, 7);
        add("HTML", r, "FontStyle", &h.FontStyle, s(title ? "Bold" : "Regular"), s(z.style));
        add("HTML", r, "Color", &h.Color, s(blue ? "Blue" : "Black"), s(z.color));
        add("HTML", r, "Align", &h.Align, s("Left"), s(z.align));
    }
    for (int r = 0; r < 5; ++r) {
        WordFontRow& w = gWordFont[r];
        const Word& z = wordReset[r];
        const bool title = r == styleTitle;
        add("Word", r, "Font", &w.Font, s(title ? "Times New Roman" : "Arial"), s(z.font));
        add("Word", r, "FontSize", &w.FontSize, n(wordSizes[r]), n(z.size));
        add("Word", r, "FontBold", &w.FontBold, n(title ? 1 : 0), n(z.bold), 0, 1);
        add("Word", r, "FontItalic", &w.FontItalic, n(0), n(z.italic), 0, 1);
        add("Word", r, "Underline", &w.Underline, n(0), n(z.underline), 0, 1);
    }
    for (int r = 0; r < 5; ++r)
        add("Word", r, "Align", &gWordFont[r].Align, n(r <= styleSubTitle ? 1 : 0), n(wordReset[r].align), 0, 2);
    for (int r = 0; r < 5; ++r)
        add("Word", r, "Color", &gWordColor[r], n(1), n(wordReset[r].color), 0, 14);
}

} // namespace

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
    return prefix != QLatin1String(".") && prefix != QLatin1String("..") && !HasPathOrControlChar(prefix);
}

QString StyleKey(const char* kind, int row, const char* field)
{
    return QLatin1String(kind) + QLatin1String(kStyleRowNames[row]) + QLatin1String(field);
}

std::vector<OptionEntry> OptionTable()
{
    using C = OptionCheck;
    const char* opt = kSectionOptions;
    const char* hot = kSectionHotKeys;
    const QString baseDir = platform::defaultBaseDirectory();
    const std::nullopt_t keep = std::nullopt;
    const auto s = [](const char* v) { return QString::fromLatin1(v); };

    std::vector<OptionEntry> t{
        // section, key, variable, load default, reset value, save rank, reset rank, check, style key,
        // and the values of a choice
        {opt, s("LoadLastWorkingSpace"), &gOption[0], s("0"), s("0"), 1, 0, C::Choice, false, 0, 1},
        {opt, s("MouseBorderColor"), &gOption[1], s("0"), s("0"), 2, 1, C::Choice, false, 0, 1},
        {opt, s("MouseInsideColor"), &gOption[2], s("0"), s("1"), 3, 2, C::Choice, false, 0, 3},
        {opt, s("PageLayout"), &gOption[3], s("0"), s("1"), 4, 3, C::Choice, false, 0, 2},
        {opt, s("PaintTool"), &gOption[4], s("0"), s("0"), 5, 4, C::Choice, false, 0, 1},
        {opt, s("Browser"), &gOption[5], s("1"), s("1"), 6, 5, C::Choice, false, 0, 1},
        {opt, s("ChangeResolution"), &gOption[6], s("0"), s("1"), 7, 6, C::Choice, false, 0, 1},
        {opt, s("HideStopButtonDuringCapture"), &gOption[7], s("0"), s("0"), 8, 7, C::Choice, false, 0, 1},

        {hot, s("SingleRegionCapture"), &gHotKeys[0], s("Ctrl-F1"), s("Ctrl-F1"), 79, 17},
        {hot, s("SingleActiveWindowCapture"), &gHotKeys[1], s("Ctrl-F2"), s("Ctrl-F2"), 80, 18},
        {hot, s("SingleDesktopCapture"), &gHotKeys[2], s("Ctrl-F3"), s("Ctrl-F3"), 81, 19},
        {hot, s("BeginMultiScreenCapture"), &gHotKeys[3], s("Ctrl-F5"), s("Ctrl-F5"), 82, 20},
        {hot, s("EndMultiScreenCapture"), &gHotKeys[4], s("Ctrl-F6"), s("Ctrl-F6"), 83, 21},
        {hot, s("ShowPageList"), &gHotKeys[5], s("Ctrl-F7"), s("Ctrl-F7"), 84, 22},
        {hot, s("GenerateHTMLDocuments"), &gHotKeys[6], s("Ctrl-F8"), s("Ctrl-F8"), 85, 23},
        {hot, s("ViewIndexPage"), &gHotKeys[7], s("Ctrl-F9"), s("Ctrl-F9"), 86, 24},
        {hot, s("ViewWordOrPDF"), &gHotKeys[8], s("Ctrl-F10"), s("Ctrl-F10"), 87, 25},
        {hot, s("UsePainterTool"), &gHotKeys[9], s("Ctrl-F11"), s("Ctrl-F11"), 88, 26},

        {opt, s("ProjectName"), &gProjectName, QString(), keep, -1, -1},
        {opt, s("BaseDirectory"), &gBaseDirectory, baseDir, baseDir, 9, 9, C::NotBlank},
        {opt, s("FileNamePrefix"), &gFileNamePrefix, s("pg"), s("pg"), 10, 10, C::SafePrefix},
        {opt, s("BigPicSize"), &gBigPicSize, s("90"), s("100"), 11, 11, C::PicSizeStep},
        {opt, s("UseSystemMouseShape"), &gUseSystemMouseShape, s("False"), s("False"), 12, 12},
        {opt, s("SingleScreenShotFileLocation"), &gSingleShotLocation, s("Desktop"), s("Desktop"), 78, 16},
        {opt, s("FinalDocumentFormat"), &gFinalDocumentFormat, s("0"), s("0"), 13, 13, C::Choice, false, 0, 3},
        {opt, s("ShowLessMessage"), &gShowLessMessage, s("0"), s("0"), 14, 14, C::Choice, false, 0, 1},
        {opt, s("OneWordDocumentIncludeAllPages"), &gOneWordDocAllPages, s("True"), s("True"), 15, 15},
        {opt, s("AutoConvertWord2PDF"), &gAutoConvertWord2PDF, s("0"), s("0"), 0, 8, C::Choice, false, 0, 1},
        {opt, s("SnapShotByPressTab"), &gSnapShotByPressTab, s("0"), keep, 16, -1, C::Choice, false, 0, 1},
        {opt, s("SnapShotByPressReturn"), &gSnapShotByPressReturn, s("0"), keep, 17, -1, C::Choice, false, 0, 1},
    };
    addStyleKeys(t, 18, 27);
    return t;
}

std::vector<OptionEntry> WriteOrder(int OptionEntry::*rank)
{
    std::vector<OptionEntry> t = OptionTable();
    t.erase(std::remove_if(t.begin(), t.end(), [rank](const OptionEntry& e) { return e.*rank < 0; }), t.end());
    std::stable_sort(t.begin(), t.end(),
                     [rank](const OptionEntry& a, const OptionEntry& b) { return a.*rank < b.*rank; });
    return t;
}

void ReadOption(const IniFile& ini, const OptionEntry& e)
{
    const QString section = QLatin1String(e.section);
    if (auto* number = std::get_if<int16_t*>(&e.variable)) {
        const int16_t def = ParseInt16(e.loadDefault).value_or(0);
        int16_t v = ParseInt16(ini.value(section, e.key, QString::number(def))).value_or(def);
        if (e.check == OptionCheck::PicSizeStep)
            v = NearestBigPicSize(v);
        else if (e.check == OptionCheck::Choice && (v < e.first || v > e.last))
            v = def;
        **number = v;
    } else if (auto* truth = std::get_if<bool*>(&e.variable)) {
        const bool def = ParseTruth(e.loadDefault).value_or(false);
        **truth = ParseTruth(ini.value(section, e.key, truthText(def))).value_or(def);
    } else if (auto* text = std::get_if<QString*>(&e.variable)) {
        QString v = ini.value(section, e.key, e.loadDefault);
        if ((e.check == OptionCheck::NotBlank && v.trimmed().isEmpty())
            || (e.check == OptionCheck::SafePrefix && !IsSafeFileNamePrefix(v)))
            v = e.loadDefault;
        **text = v;
    }
}

void WriteOption(IniFile& ini, const OptionEntry& e)
{
    QString value;
    if (auto* number = std::get_if<int16_t*>(&e.variable))
        value = QString::number(**number);
    else if (auto* truth = std::get_if<bool*>(&e.variable))
        value = truthText(**truth);
    else if (auto* text = std::get_if<QString*>(&e.variable))
        value = **text;
    ini.setValue(QLatin1String(e.section), e.key, value);
}

bool SaveOption(const QString& file, const QString& key)
{
    for (const OptionEntry& e : OptionTable()) {
        if (e.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        IniFile ini(file);
        WriteOption(ini, e);
        return ini.save();
    }
    return false;
}

void ResetOption(const OptionEntry& e)
{
    if (!e.resetValue)
        return;
    if (auto* number = std::get_if<int16_t*>(&e.variable))
        **number = ParseInt16(*e.resetValue).value_or(0);
    else if (auto* truth = std::get_if<bool*>(&e.variable))
        **truth = ParseTruth(*e.resetValue).value_or(false);
    else if (auto* text = std::get_if<QString*>(&e.variable))
        **text = *e.resetValue;
}
