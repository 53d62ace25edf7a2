#pragma once
// The dialog that copies a database file to a new name the user chooses.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBackupDatabase : public QDialog {
    Q_OBJECT
public:
    explicit frmBackupDatabase(QWidget* parent = nullptr);

    void Form_Load();
    void cmdBrowse_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblpath = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
