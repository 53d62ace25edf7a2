#pragma once
// Spelling for the word processor: hunspell with the system dictionary for
// the user's language (en_US when there is none), and the spelling dialog
// (Not in dictionary, suggestions, Ignore, Ignore All, Change, Change All,
// Cancel). Under the prompt script the dialog takes answer lines: "Ignore",
// "IgnoreAll", "Change:word", "ChangeAll:word", "Cancel"; it logs kind
// "spelling" with the word and its suggestions.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace spelling {

class Dictionary {
public:
    // The dictionary for the user's language; PAGREX_SPELL_DICTIONARY (a
    // path without ".dic") overrides it. Throws VbException 53 when no
    // dictionary can be loaded.
    static std::shared_ptr<Dictionary> Load();
    // A dictionary from "<base>.aff" and "<base>.dic"; nullptr when missing.
    static std::shared_ptr<Dictionary> FromFiles(const QString& base);

    ~Dictionary();
    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    QString languageName() const { return m_language; }

private:
    Dictionary() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_language;
};

struct Decision {
    enum Kind { Ignore, IgnoreAll, Change, ChangeAll, Cancel } kind = Cancel;
    QString replacement; // Change and ChangeAll
};

// Asks what to do with a word that is not in the dictionary.
Decision AskSpelling(const QString& word, const QString& sentence, const QStringList& suggestions,
                     const QString& language);

// Parses a scripted answer line; Cancel for anything unknown.
Decision ParseDecision(const QString& line, const QStringList& suggestions);

} // namespace spelling
