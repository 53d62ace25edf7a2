#pragma once
// The base-directory chooser: a small modal dialog in which the user picks
// an existing folder as the base directory of all projects.

#include <QDialog>

class QLabel;
class QPushButton;

class frmBaseDir : public QDialog {
    Q_OBJECT
public:
    explicit frmBaseDir(QWidget* parent = nullptr);

    void cmdBrowse_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblBaseDir = nullptr;
    QPushButton* cmdBrowse = nullptr;
};
