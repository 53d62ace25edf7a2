#pragma once
// The page list: the pages of PageData in a grid, narrowed by project and
// search text, with record moves, deletion, refresh and opening a page in
// the page editor.

#include "core/TabForm.h"
#include "pages/PageListEngine.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;
class IMainWindow;

class frmPageList : public TabForm {
    Q_OBJECT
public:
    // Loads the list; main (may be null) gives the project box to copy and
    // the tabs a page opens in.
    explicit frmPageList(IMainWindow* main, QWidget* parent = nullptr);
    ~frmPageList() override;

    platform::RowSet* adoPrimaryRS() const { return m_engine.adoPrimaryRS(); }
    PageListEngine& engine() { return m_engine; }

    // Events.
    void Search();
    void optSearch_Click(int index);
    void cmdClear_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdHelp_Click();
    void txtSearch_LostFocus();
    // Opens the current row in the page editor (the grid's double-click).
    void grdDataGrid_DblClick();
    // Keys the form sees before its controls; true when the key was a move.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);

    // Controls.
    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbProj = nullptr;
    std::array<QRadioButton*, 2> optSearch{};
    std::array<QComboBox*, 1> txtSearch{};
    QPushButton* cmdClear = nullptr;
    QTableView* grdDataGrid = nullptr;
    QWidget* picStatBox = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Conditions {
        QString project;
        QString text;
        bool andMode = false;
        bool operator==(const Conditions&) const = default;
    };
    Conditions conditions() const;
    // Searches unless the conditions are those of the last search.
    void searchIfChanged();
    void buildControls();
    void applyColumnLayout();
    void bindGrid();
    void adoPrimaryRS_MoveComplete();
    void showError(const VbError& e);
    template <typename F>
    void trapped(F&& f);
    void beep();

    IMainWindow* m_main = nullptr;
    PageListEngine m_engine;
    bool m_syncingGrid = false;
    Conditions m_searched;
};
