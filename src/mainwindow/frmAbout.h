#pragma once
// The About box: the program's title, its version and a button that starts
// the system-information program.

#include "platform/registry/Registry.h"

#include <QDialog>
#include <QString>
#include <utility>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The program's version numbers.
    static constexpr int kMajor = 1;
    static constexpr int kMinor = 0;
    static constexpr int kRevision = 0;

    explicit frmAbout(QWidget* owner = nullptr);

    // Shows the box modally, owned by the window.
    static void ShowModal(QWidget* owner);

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information program or explains that it is
    // unavailable.
    static void StartSysInfo();
    // One registry value as text: (found, text).
    static std::pair<bool, QString> GetKeyValue(registry::HKEY root, const QString& keyPath, const QString& valueName);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QFrame* Line1_0 = nullptr;
    QFrame* Line1_1 = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;
};
