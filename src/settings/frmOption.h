#pragma once
// The Options page: a tab page with the tabs "Basic", "Document Font" and
// "Advanced" and the button row. Its logic is in OptionsEngine.

#include "core/AppState.h"
#include "core/TabForm.h"

#include <QFont>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class frmOption : public TabForm {
    Q_OBJECT
public:
    explicit frmOption(QWidget* parent = nullptr);

    // --- loading, resizing, tabs, help ------------------------------------------
    void Form_Load();
    void Form_Resize();
    void TabStrip1_Click();
    void cmdHelp_Click();
    void cmdLayout_Click();

    // --- buttons ---------------------------------------------------------------
    void cmdSave_Click();
    void cmdReset_Click();
    void cmdCancel_Click();

    // --- checks and immediate settings -----------------------------------------
    void cmbAction_Change();
    void cmbFont_Change(int i);
    void cmbFontStyle_Change(int i);
    void cmbFontSize_Change(int i);
    void cmbAlign_Change(int i);
    void cmbColor_Change(int i);
    void cmbLayout_Change();
    void cmbLayout_Validate();
    void cmbPaintSoftware_Change();
    void cmbPaintSoftware_Validate();
    void cmbHotKey_Change();
    void cmbKey1_Change();
    void cmbwAlign_Change(int i);
    void cmbwAlign_Validate(int i);
    void cmbwColor_Change(int i);
    void cmbwColor_Validate(int i);
    void cmbSpicFpath_Validate();
    void txtFileNamePrefix_Validate();
    void lblBaseDir_Change();
    void cmdBrowseM_Click();
    void cmdBrowseS_Click();
    void chkDefMouse_Click();
    void chkLessMsg_Click();
    void optBrowser_Click(int i);
    void optMBcolor_Click(int i);
    void optMIcolor_Click(int i);
    void optOneDoc_Click(int i);
    void optReduce_Click(int i);
    void optFormat_Click(int i);
    void chkAutoConvertPDF_Click();
    void cmdPaintTest_Click();

    // --- document font and hot keys ----------------------------------------------
    void cmdWfont_Click(int i);
    void cmbHotKey_Click();
    void cmbKey1_Click();
    void Command1_Click();

    // The base-directory label's caption; a change runs its check.
    void setBaseDirCaption(const QString& caption);

    // --- controls ----------------------------------------------------------------
    QTabBar* TabStrip1 = nullptr;
    std::array<QFrame*, 3> fmOpt{};
    QFrame* fmButtons = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Basic
    QComboBox* cmbSpicFpath = nullptr;
    QPushButton* cmdBrowseS = nullptr;
    QLabel* lblBaseDir = nullptr;
    QPushButton* cmdBrowseM = nullptr;
    QLineEdit* txtFileNamePrefix = nullptr;
    QGroupBox* FrameMouse0 = nullptr;
    QCheckBox* chkDefMouse = nullptr;
    QFrame* frameMouseColor = nullptr;
    std::array<QRadioButton*, 2> optMBcolor{};
    std::array<QRadioButton*, 4> optMIcolor{};
    QComboBox* cmbLayout = nullptr;
    QPushButton* cmdLayout = nullptr;
    QComboBox* cmbPaintSoftware = nullptr;
    QPushButton* cmdPaintTest = nullptr;
    QCheckBox* chkTabMkPic = nullptr;
    QCheckBox* chkReturnMkPic = nullptr;
    std::array<QRadioButton*, 2> optBrowser{};
    std::array<QRadioButton*, 4> optFormat{};
    QCheckBox* chkAutoConvertPDF = nullptr;
    std::array<QRadioButton*, 2> optOneDoc{};
    QCheckBox* chkLoadLastWorkspace = nullptr;
    QCheckBox* chkNoStopToolbar = nullptr;

    // Document Font
    std::array<QComboBox*, 5> cmbFont{};
    std::array<QComboBox*, 5> cmbFontStyle{};
    std::array<QComboBox*, 5> cmbFontSize{};
    std::array<QComboBox*, 5> cmbColor{};
    std::array<QComboBox*, 5> cmbAlign{};
    std::array<QPushButton*, 5> cmdWfont{};
    std::array<QLabel*, 5> LwfontName{};
    std::array<QLabel*, 5> LwfontSize{};
    std::array<QCheckBox*, 5> chkWBold{};
    std::array<QCheckBox*, 5> chkWitalic{};
    std::array<QCheckBox*, 5> chkWuline{};
    std::array<QComboBox*, 5> cmbwColor{};
    std::array<QComboBox*, 5> cmbwAlign{};

    // Advanced
    QGroupBox* fmHotKey = nullptr;
    QComboBox* cmbAction = nullptr;
    QComboBox* cmbKey1 = nullptr;
    QComboBox* cmbHotKey = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QLabel*, kNumHotKeys> lblAction{};
    std::array<QLabel*, kNumHotKeys> lblHotKey{};
    QCheckBox* chkChangeResolution = nullptr;
    std::array<QRadioButton*, 4> optReduce{};
    QCheckBox* chkLessMsg = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildBasic(QWidget* tab);
    void buildDocumentFont(QWidget* tab);
    void buildAdvanced(QWidget* tab);
    void buildButtons();
    void connectHandlers();
    void FillLayoutList();
    void FillPaintToolList();
    void FillActionList();
    void FillHotKeyList();
    void FillModifierList();
    void FillFontLists();
    void ShowFontSettings();
    void watchFocusOut(QWidget* w, std::function<void()> check);
    void unloadPage();

    QFont m_dialogFont; // what the font dialog held last
    bool m_validating = false;
    std::vector<std::pair<QObject*, std::function<void()>>> m_focusChecks;
};

// The Options command: a new page, registered as a tab "Set Options" and shown.
frmOption* OpenOptionsPage();
