#pragma once
// The dialog that deletes one project or all projects: their rows leave
// PageData, their folders are moved to a "_del_" name.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmDelProj : public QDialog {
    Q_OBJECT
public:
    // mainProjectBox: the main window's project box (may be null).
    explicit frmDelProj(QComboBox* mainProjectBox, QWidget* parent = nullptr);

    void Form_Load();
    void cmdDelete_Click();
    void cmdDelAll_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    QLabel* Label1 = nullptr;
    QComboBox* cmbProj = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdDelAll = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* Label2 = nullptr;

private:
    void clearRememberedProject();
    QComboBox* m_mainBox = nullptr;
};
