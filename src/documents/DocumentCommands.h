#pragma once
// The main window's document commands: Step 4 (generate the final
// documents), View HTML Document and Open Word or PDF Document.

#include <QString>

class QComboBox;
class TabForm;

// What the commands need of the main window.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual QComboBox* projectBox() = 0; // cmbProj
    virtual bool CheckProjectDir() = 0;
    virtual bool BackupOldDocuments(const QString& kind) = 0;
    virtual void addTab(TabForm* form, const QString& caption) = 0;

    // The generators; tests replace them.
    virtual bool GenerateHTML(const QString& projectName);
    virtual bool GenerateWord(const QString& projectName);
    // A new browser tab form; it reads gBrowserLocalFile/gBrowserFile.
    virtual TabForm* newBrowser();
};

namespace documents {

void mnuCreateHTML_Click(DocumentHost& host);
void GenerateHTMLDocs(DocumentHost& host);
void GenerateWordDocs(DocumentHost& host);
void mnuIndexPage_Click(DocumentHost& host);
void mnuViewWord_Click(DocumentHost& host);

// The host over the one main window gMainForm.
DocumentHost& mainHost();

} // namespace documents
