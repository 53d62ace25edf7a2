#include "app/FirstStart.h"

#include "core/AppState.h"
#include "core/ChoiceCodes.h"
#include "core/OptionTable.h"
#include "core/RegSearch.h"
#include "documents/PdfPrinterCheck.h"
#include "platform/TerminationSignals.h"
#include "platform/registry/Settings.h"

#include <QFileInfo>

namespace {
const QString kApp = QStringLiteral("Pagrex");
const QString kSection = QStringLiteral("FirstStart");
const QString kKey = QStringLiteral("Done");
} // namespace

bool IsFirstStart()
{
    // Either an options.ini (written by any earlier run) or the marker means
    // the program has started before; the marker covers a first start that
    // found no word processor and so wrote no options.ini.
    if (QFileInfo::exists(gIniFile))
        return false;
    return GetSetting(kApp, kSection, kKey).isEmpty();
}

bool ApplyFirstStartDefaults()
{
    if (!IsFirstStart())
        return false;
    KeyExists(QStringLiteral("Word.Document\\CurVer"));
    // The search lets events run: a termination signal there leaves the
    // first start to the next one.
    if (platform::terminationRequested())
        return false;
    if (gKeyFound) {
        gFinalDocumentFormat = formatBoth;
        SaveOption(gIniFile, QStringLiteral("FinalDocumentFormat"));
        if (IsAdobePDFPrinterInstalled()) {
            gAutoConvertWord2PDF = 1;
            SaveOption(gIniFile, QStringLiteral("AutoConvertWord2PDF"));
        }
    }
    SaveSetting(kApp, kSection, kKey, QStringLiteral("1"));
    return true;
}
