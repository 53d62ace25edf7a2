#include "pages/PageEditorRules.h"

#include "core/PageTable.h"
#include "platform/prompts/Prompts.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace pages {

namespace {
struct FieldInfo {
    const char* label;
    int tab;
    bool multi;
    bool yellow;
    bool readOnly;
};

const std::array<FieldInfo, 22> kFields = {{
    {"Page Title:", 0, false, true, false},      {"SubTitle:", 0, false, true, false},
    {"Image Path:", 0, false, false, false},     {"Body Text:", 0, true, true, false},
    {"Note 1:", 0, true, true, false},           {"Note 2:", 0, true, true, false},
    {"Page Status:", 0, false, false, false},    {"Date:", 0, false, false, false},
    {"Version Number:", 1, false, false, false}, {"Keyword:", 1, false, false, false},
    {"Project Name:", 0, false, false, true},    {"Book Title:", 1, true, true, false},
    {"Chapter:", 1, true, true, false},          {"Section:", 1, true, true, false},
    {"Page Number:", 0, false, false, false},    {"ID:", 0, false, false, true},
    {"Layout:", 0, false, false, false},         {"Order in Page:", 0, false, false, false},
    {"HTML File Path:", 1, false, false, false}, {"My Own Note:", 1, true, true, false},
    {"Word File Path:", 1, false, false, false}, {"Project Directory:", 0, false, false, true},
}};

const QString CRLF = QStringLiteral("\r\n");

bool isNumberField(int field)
{
    return field == PageTable::colPageNumber || field == PageTable::colID || field == PageTable::colLayout
           || field == PageTable::colOrderInPage;
}

void blankMessage(const QString& name)
{
    prompts::MsgBox(QStringLiteral("Blank is not allowed in ") + name
                        + QStringLiteral(" field, please enter data for this field."),
                    vbOKOnly, QStringLiteral("Pagrex"));
}
} // namespace

int FieldLimit(int field)
{
    return PageTable::columnLimit(field);
}
bool IsMultiLine(int field)
{
    return kFields.at(field).multi;
}
bool IsYellow(int field)
{
    return kFields.at(field).yellow;
}
bool IsReadOnly(int field)
{
    return kFields.at(field).readOnly;
}
int FieldTab(int field)
{
    return kFields.at(field).tab;
}
const char* FieldLabel(int field)
{
    return kFields.at(field).label;
}

QDate ParseDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    static const char* formats[] = {"M/d/yyyy", "M/d/yy", "yyyy-M-d", "yyyy/M/d", "M-d-yyyy"};
    for (const char* f : formats) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            // Two-digit years: 00-29 are this century, as the system reads them.
            if (QLatin1String(f) == QLatin1String("M/d/yy") && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    // A stored date with a time part.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : QDate();
}

bool IsValidDateText(const QString& text)
{
    return ParseDateText(text).isValid();
}

QString ShortDateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

std::optional<int> LayoutValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0 || v > 2)
        return std::nullopt;
    return v;
}

QString DisplayText(int field, const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return QString();
    if (field == PageTable::colDate) {
        if (stored.typeId() == QMetaType::QDate)
            return ShortDateText(stored.toDate());
        if (stored.typeId() == QMetaType::QDateTime)
            return ShortDateText(stored.toDateTime().date());
        const QString s = stored.toString();
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d.isValid() ? ShortDateText(d) : s;
    }
    QString s = stored.toString();
    if (IsMultiLine(field))
        s.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QVariant StoredValue(int field, const QString& text)
{
    if (isNumberField(field)) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(t);
    }
    if (field == PageTable::colDate) {
        const QDate d = ParseDateText(text);
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(text);
    }
    QString s = text;
    s.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), CRLF);
    return s;
}

bool FitsInLong(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!wholeNumber.match(t).hasMatch())
        return true;
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

bool RunSaveChecks(const QString& projectName, const QString& pageNumber, QString& status, const QString& dateText)
{
    if (projectName.trimmed().isEmpty()) {
        blankMessage(QStringLiteral("Project Name"));
        return false;
    }
    if (pageNumber.trimmed().isEmpty()) {
        blankMessage(QStringLiteral("Page Number"));
        return false;
    }
    if (status.trimmed().toUpper() == QLatin1String("OK")) {
        status = QStringLiteral("OK");
    } else {
        const QStringList lines = {
            QStringLiteral("If the 'Page Status' is not 'OK', the page will not be included into"),
            QStringLiteral("automatically generated final documents."),
            QStringLiteral("You can use this field to temporarily block this page."),
            QStringLiteral("When you are ready to bring it back, just change the 'Page Status' "),
            QStringLiteral("to 'OK'."),
            QStringLiteral("If you change the 'Page Status' to 'Deleted', the page will not show"),
            QStringLiteral("up when you click button '3'. You will have to change it back from"),
            QStringLiteral("main manu Edit->'Edit All Page'."),
        };
        prompts::MsgBox(lines.join(CRLF), vbExclamation, QStringLiteral("One page blocked!"));
    }
    if (!IsValidDateText(dateText)) {
        prompts::MsgBox(QStringLiteral("One of the date fields contains invalid date text.") + CRLF
                            + QStringLiteral("Please use format of mm/dd/yyyy, i.e. 12/31/2003"),
                        vbOKOnly, QStringLiteral("Pagrex"));
        return false;
    }
    return true;
}

KeyVerdict DateKey(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 8 || u == '/' || u == ':' || u == ';' || (u >= '0' && u <= '9'))
        return KeyVerdict::Pass;
    return KeyVerdict::Drop;
}

KeyVerdict NumberKey(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 13)
        return KeyVerdict::NextField;
    if (u == 8 || (u >= '0' && u <= '9'))
        return KeyVerdict::Pass;
    return KeyVerdict::DropWithMessage;
}

} // namespace pages
