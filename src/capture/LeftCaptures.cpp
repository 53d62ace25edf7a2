#include "capture/LeftCaptures.h"

#include "base/ErrorTrap.h"
#include "capture/ShotJournal.h"
#include "capture/ShotMarks.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "core/PageTable.h"
#include "platform/JournalFile.h"
#include "platform/prompts/Prompts.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Finishes one journal; the number of rows made.
int finishJournal(platform::JournalFile& journal, QString& project)
{
    QList<ShotJournal::Shot> shots = ShotJournal::Decode(journal.readAll());
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    shots.erase(std::unique(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.row == b.row; }),
                shots.end());

    ShotTable table;
    for (const ShotJournal::Shot& s : shots) {
        table.Resize(std::max(table.LastRow(), s.row));
        for (int c = 0; c <= ShotTable::colRightY; ++c)
            table.at(s.row, c) = s.columns.at(size_t(c));
    }
    auto present = [&](const ShotJournal::Shot& s) { return QFileInfo(s.columns.at(ShotTable::colFile)).isFile(); };

    // Marks, on the files that are still the ones taken: drawing the marks
    // replaces the file.
    const int32_t border = MouseBorderColorValue(gOption[optMouseBorderColor]);
    const int32_t inside = MouseInsideColorValue(gOption[optMouseInsideColor]);
    for (const ShotJournal::Shot& s : shots) {
        if (!present(s) || s.identity.isEmpty()
            || platform::FileIdentity(s.columns.at(ShotTable::colFile)) != s.identity)
            continue;
        TrapLogging([&] { DrawMouseOnShot(table, s.row, inside, border); }, "LeftCaptures: marks");
    }

    // Rows, for the shots that have none.
    const QDate today = QDate::currentDate();
    bool whole = true;
    int made = 0;
    for (const ShotJournal::Shot& s : shots) {
        if (!present(s))
            continue;
        const QString name = s.columns.at(ShotTable::colProject);
        const QString file = s.columns.at(ShotTable::colFile);
        if (project.isEmpty())
            project = name;
        const std::optional<bool> has = PageTable::hasPictureRow(name, file);
        if (!has) {
            whole = false;
            continue;
        }
        if (*has)
            continue;
        if (PageTable::insertShotRow(name, file, s.columns.at(ShotTable::colStatus), s.page, today, s.folder))
            ++made;
        else
            whole = false;
    }
    // A journal whose rows could not all be made stays for the next start.
    if (whole)
        journal.remove();
    else
        journal.close();
    return made;
}

QString pagesText(const LeftCapturePages& p)
{
    return QString::number(p.pages) + (p.pages == 1 ? QStringLiteral(" screen shot") : QStringLiteral(" screen shots"))
           + QStringLiteral(" of the project ") + p.project;
}

} // namespace

QList<LeftCapturePages> FinishLeftCaptures()
{
    QList<LeftCapturePages> done;
    const QString folder = ShotJournal::Folder();
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.shots")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        platform::JournalFile journal;
        if (!journal.take(folder + QLatin1Char('/') + name))
            continue; // a capture that is still running, or one finished meanwhile
        QString project;
        int made = 0;
        TrapLogging([&] { made = finishJournal(journal, project); }, "LeftCaptures: a journal");
        if (made == 0)
            continue;
        auto it = std::find_if(done.begin(), done.end(), [&](const auto& p) { return p.project == project; });
        if (it == done.end())
            done.append({project, made});
        else
            it->pages += made;
    }
    if (done.isEmpty())
        return done;

    IMainWindow& host = MainWindow();
    QStringList lines;
    for (const LeftCapturePages& p : done) {
        lines << pagesText(p);
        if (!host.projectBoxHas(p.project))
            host.projectBoxAdd(p.project);
    }
    const QString crlf = QStringLiteral("\r\n");
    prompts::MsgBox(QStringLiteral("A capture was not finished. Its screen shots are pages now:") + crlf + crlf
                        + lines.join(crlf),
                    vbInformation, QStringLiteral("Capture finished"));
    return done;
}
