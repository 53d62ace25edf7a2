#include "mainwindow/CurrentProject.h"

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

QString ProjectNameRuleMessage()
{
    return QStringLiteral("Only alphabet, number, - and _ allowed in this box.");
}
