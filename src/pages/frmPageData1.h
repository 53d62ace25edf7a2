#pragma once
// The page editor: one page record at a time, its 22 fields bound by column
// name to the data source's row set "Primary".

#include "core/TabForm.h"

#include <QString>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;
class clsPageData1;

class frmPageData1 : public TabForm {
    Q_OBJECT
public:
    // Loads the editor (creates its data source from the hand-over values).
    // When the data source cannot be opened the error is shown and
    // isLoaded() answers false: the opener then drops the form.
    explicit frmPageData1(QWidget* parent = nullptr);
    ~frmPageData1() override;

    bool isLoaded() const { return m_loaded; }
    clsPageData1* PrimaryCLS() const { return m_data.get(); }

    // Field access by index (the column number of the page record).
    QString fieldText(int i) const;
    void setFieldText(int i, const QString& text);
    QWidget* field(int i) const { return m_fields[i]; }

    // Buttons and events.
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdBrowse_Click(int index);
    void cmdOpenPic_Click();
    void cmdViewHTML_Click();
    void cmdWord_Click();
    void cmdSpellCheck_Click();
    void cmdHelp_Click();
    void TabStrip1_Click();
    void txtFields_Change(int index);
    // The check when a field is left; true keeps the focus in the field.
    bool txtFields_Validate(int index);

signals:
    // The editor asks its host to remove its tab (it closes itself).
    void closeTab(int32_t formID);
    // Paint with the built-in viewer (gCurrentPicturePath, gShowPicFile set).
    void openViewer();
    // View: a browser tab "Contents" on gBrowserFile (gBrowserLocalFile set).
    void openBrowser(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUi();
    void PrimaryCLS_MoveComplete();
    void showCurrentRow();
    bool fieldsChanged() const;
    void pushFields();
    bool runChecks();
    bool checkAndPush();
    void setButtons(bool editing);
    void applyRecordCountRule();
    void closeEditor();
    void navigate(void (clsPageData1::*move)());
    void showError(const QString& description);
    void spellCheckFields(const std::initializer_list<int>& fields);

    std::unique_ptr<clsPageData1> m_data;
    bool m_loaded = false;
    bool mbEditFlag = false;
    bool mbAddNewFlag = false;
    bool m_validating = false;
    // Set when a leave-field check kept the focus during a button press.
    bool m_fieldCheckFailed = false;
    int m_pendingCheck = -1; // the field whose leave check is still queued
    // False when the check of the field being left fails; the click stops.
    bool leaveChecksPass();
    bool m_displaying = false;
    bool m_addNewDisabled = false;
    std::array<QWidget*, 22> m_fields{};
    std::array<QLabel*, 22> m_labels{};
    std::array<QString, 22> m_shown{};
    QTabBar* TabStrip1 = nullptr;
    std::array<QFrame*, 2> fmData{};
    QWidget* picStatBox = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton *cmdFirst = nullptr, *cmdPrevious = nullptr, *cmdNext = nullptr, *cmdLast = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdUpdate = nullptr, *cmdEdit = nullptr, *cmdCancel = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdRefresh = nullptr, *cmdSpellCheck = nullptr, *cmdHelp = nullptr;
};
