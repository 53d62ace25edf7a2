#pragma once
// The main window's document commands: Step 4 (generate the final
// documents), View HTML Document and Open Word or PDF Document.

#include <QString>
#include <functional>

class IMainWindow;

namespace documents {

// The generators Step 4 runs (GenerateHTML, GenerateWord); tests replace them.
struct Generators {
    std::function<bool(const QString& projectName)> html;
    std::function<bool(const QString& projectName)> word;
};
Generators DefaultGenerators();

void mnuCreateHTML_Click(IMainWindow& window, const Generators& generators = DefaultGenerators());
void GenerateHTMLDocs(IMainWindow& window, const Generators& generators = DefaultGenerators());
void GenerateWordDocs(IMainWindow& window, const Generators& generators = DefaultGenerators());
void mnuIndexPage_Click(IMainWindow& window);
void mnuViewWord_Click(IMainWindow& window);

} // namespace documents
