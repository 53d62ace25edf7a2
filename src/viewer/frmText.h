#pragma once
// "Add Text Message on Image": asks for the text the viewer's text tool
// prints. The result is left in gTextToDraw (empty: draw nothing).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmText : public QDialog {
    Q_OBJECT
public:
    explicit frmText(QWidget* parent = nullptr);

    // Opens a new dialog modally (or takes the scripted answer: "TEXT:"
    // with "\n" between lines for OK, anything else for Cancel) and
    // returns gTextToDraw.
    static QString ShowModal(QWidget* parent);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdChkSpell_Click();

    QPlainTextEdit* text1 = nullptr;
    QPushButton* cmdChkSpell = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void Form_Load();
};
