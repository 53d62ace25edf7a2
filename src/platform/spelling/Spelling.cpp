#include "platform/spelling/Spelling.h"

#include "base/VbError.h"
#include "platform/prompts/PromptsDetail.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <hunspell/hunspell.hxx>

namespace spelling {

struct Dictionary::Impl {
    std::unique_ptr<Hunspell> h;
    bool utf8 = true;

    std::string encode(const QString& s) const { return utf8 ? s.toStdString() : s.toLatin1().toStdString(); }
    QString decode(const std::string& s) const
    {
        return utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.c_str());
    }
};

Dictionary::~Dictionary() = default;

std::shared_ptr<Dictionary> Dictionary::FromFiles(const QString& base)
{
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return nullptr;
    std::shared_ptr<Dictionary> dict(new Dictionary);
    dict->d = std::make_unique<Impl>();
    dict->d->h = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const QString enc = QString::fromLatin1(dict->d->h->get_dict_encoding().c_str());
    dict->d->utf8 = enc.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    const QLocale loc(QFileInfo(base).fileName());
    dict->m_language = loc.language() == QLocale::C
                           ? QFileInfo(base).fileName()
                           : QLocale::languageToString(loc.language()) + QStringLiteral(" (")
                                 + QLocale::territoryToString(loc.territory()) + QStringLiteral(")");
    return dict;
}

std::shared_ptr<Dictionary> Dictionary::Load()
{
    QStringList bases;
    const QString forced = qEnvironmentVariable("PAGREX_SPELL_DICTIONARY");
    if (!forced.isEmpty()) {
        bases << (forced.endsWith(QLatin1String(".dic")) ? forced.chopped(4) : forced);
    } else {
        const QString dir = QStringLiteral("/usr/share/hunspell/");
        const QString name = QLocale::system().name(); // e.g. de_DE
        bases << dir + name;
        const QString lang = name.section(QLatin1Char('_'), 0, 0);
        if (!lang.isEmpty() && lang != name)
            bases << dir + lang;
        bases << dir + QStringLiteral("en_US");
    }
    for (const QString& b : bases)
        if (auto d = FromFiles(b))
            return d;
    throw VbException(vberr::FileNotFound, QStringLiteral("The spelling dictionary was not found: ") + bases.first()
                                               + QStringLiteral(".dic"));
}

bool Dictionary::isCorrect(const QString& word) const
{
    return d->h->spell(d->encode(word));
}

QStringList Dictionary::suggestions(const QString& word) const
{
    QStringList out;
    for (const std::string& s : d->h->suggest(d->encode(word)))
        out << d->decode(s);
    return out;
}

Decision ParseDecision(const QString& line, const QStringList& suggestions)
{
    const QString t = line.trimmed();
    const QString head = t.section(QLatin1Char(':'), 0, 0).trimmed();
    const QString arg = t.contains(QLatin1Char(':')) ? t.section(QLatin1Char(':'), 1) : QString();
    Decision d;
    auto is = [&](const char* n) { return head.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("Ignore")) {
        d.kind = Decision::Ignore;
    } else if (is("IgnoreAll")) {
        d.kind = Decision::IgnoreAll;
    } else if (is("Change") || is("ChangeAll")) {
        d.kind = is("Change") ? Decision::Change : Decision::ChangeAll;
        d.replacement = arg.isEmpty() ? suggestions.value(0) : arg;
        if (d.replacement.isEmpty())
            d.kind = d.kind == Decision::Change ? Decision::Ignore : Decision::IgnoreAll;
    } else {
        d.kind = Decision::Cancel;
    }
    return d;
}

namespace {

QString decisionName(const Decision& d)
{
    switch (d.kind) {
    case Decision::Ignore: return QStringLiteral("Ignore");
    case Decision::IgnoreAll: return QStringLiteral("IgnoreAll");
    case Decision::Change: return QStringLiteral("Change:") + d.replacement;
    case Decision::ChangeAll: return QStringLiteral("ChangeAll:") + d.replacement;
    case Decision::Cancel: break;
    }
    return QStringLiteral("Cancel");
}

Decision showDialog(const QString& word, const QString& sentence, const QStringList& suggestions, const QString& title)
{
    QDialog dlg(prompts::detail::dialogParent());
    dlg.setObjectName(QStringLiteral("dlgSpelling"));
    dlg.setWindowTitle(title);
    auto* grid = new QGridLayout(&dlg);
    grid->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), &dlg), 0, 0);
    auto* context = new QLabel(sentence, &dlg);
    context->setWordWrap(true);
    grid->addWidget(context, 1, 0);
    auto* edit = new QLineEdit(word, &dlg);
    edit->setObjectName(QStringLiteral("txtNotInDictionary"));
    grid->addWidget(edit, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), &dlg), 3, 0);
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lstSuggestions"));
    list->addItems(suggestions);
    if (list->count() > 0)
        list->setCurrentRow(0);
    grid->addWidget(list, 4, 0);

    auto* buttons = new QVBoxLayout;
    Decision result;
    auto choice = [&](Decision::Kind k) {
        result.kind = k;
        if (k == Decision::Change || k == Decision::ChangeAll) {
            // An edited word wins over the suggestion list.
            result.replacement =
                edit->text() != word || !list->currentItem() ? edit->text() : list->currentItem()->text();
        }
        dlg.done(k == Decision::Cancel ? QDialog::Rejected : QDialog::Accepted);
    };
    const struct {
        const char* name;
        const char* text;
        Decision::Kind kind;
    } defs[] = {
        {"cmdIgnore", "&Ignore Once", Decision::Ignore}, {"cmdIgnoreAll", "I&gnore All", Decision::IgnoreAll},
        {"cmdChange", "&Change", Decision::Change},      {"cmdChangeAll", "Change A&ll", Decision::ChangeAll},
        {"cmdCancel", "Cancel", Decision::Cancel},
    };
    for (const auto& def : defs) {
        auto* b = new QPushButton(QString::fromLatin1(def.text), &dlg);
        b->setObjectName(QString::fromLatin1(def.name));
        const Decision::Kind k = def.kind;
        QObject::connect(b, &QPushButton::clicked, &dlg, [&choice, k] { choice(k); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 5, 1);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, [&] { choice(Decision::Change); });
    result.kind = Decision::Cancel;
    dlg.exec();
    if (result.kind != Decision::Cancel && (result.kind == Decision::Change || result.kind == Decision::ChangeAll)
        && result.replacement.isEmpty())
        result.kind = result.kind == Decision::Change ? Decision::Ignore : Decision::IgnoreAll;
    return result;
}

} // namespace

Decision AskSpelling(const QString& word, const QString& sentence, const QStringList& suggestions,
                     const QString& language)
{
    const QString title = QStringLiteral("Spelling: ") + language;
    Decision d;
    if (prompts::detail::useScript()) {
        const auto line = prompts::detail::nextScriptAnswer();
        d = line ? ParseDecision(*line, suggestions) : Decision{};
    } else {
        d = showDialog(word, sentence, suggestions, title);
    }
    QJsonObject entry;
    entry.insert(QStringLiteral("kind"), QStringLiteral("spelling"));
    entry.insert(QStringLiteral("title"), title);
    entry.insert(QStringLiteral("text"), word);
    entry.insert(QStringLiteral("suggestions"), QJsonArray::fromStringList(suggestions));
    entry.insert(QStringLiteral("answer"), decisionName(d));
    prompts::detail::logPrompt(entry);
    return d;
}

} // namespace spelling
