#include "mainwindow/CurrentProject.h"

#include "core/SharedRoutines.h"

namespace {
bool isAsciiLetterOrDigit(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

ProjectKeyVerdict FilterProjectKey(int keyAscii)
{
    if (keyAscii == 8 || keyAscii == 95 || keyAscii == 45)
        return ProjectKeyVerdict::Pass;
    if (keyAscii == 13)
        return ProjectKeyVerdict::MoveFocus;
    if (isAsciiLetterOrDigit(keyAscii))
        return ProjectKeyVerdict::Pass;
    return ProjectKeyVerdict::Refuse;
}

bool IsValidProjectName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar ch : name) {
        const int c = ch.unicode();
        if (!(isAsciiLetterOrDigit(c) || c == '-' || c == '_'))
            return false;
    }
    return true;
}

bool IsSafeFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !HasPathOrControlChar(name);
}

QString ProjectNameRuleMessage()
{
    return QStringLiteral("Only alphabet, number, - and _ allowed in this box.");
}

QString ProjectGuardFirstLine(GuardedCommand command)
{
    switch (command) {
    case GuardedCommand::PageList:
    case GuardedCommand::AllPage: return QStringLiteral("You can only add comments to an existing project. ");
    case GuardedCommand::BlankPage:
        return QStringLiteral("You can only add a 'No-image' Text Page to an existing project. ");
    case GuardedCommand::PageGrid: return QStringLiteral("Pagrex can only show Page List of an existing project. ");
    case GuardedCommand::OddProject: break;
    }
    return QString();
}

QString ProjectGuardText(const QString& firstLine)
{
    const QString tail = QStringLiteral("Please select a project from the pink dropdown list.");
    return firstLine.isEmpty() ? tail : firstLine + QStringLiteral("\r\n") + tail;
}

QString ProjectGuardTitle()
{
    return QStringLiteral("Please select a project");
}
