#pragma once
// The screen-shot viewer: a tab page with the drive, folder and file lists
// on the left and the picture on the right; annotation tools, undo and
// redo, save, print and soft deletion on its toolbars.

#include "base/VbError.h"
#include "core/TabForm.h"
#include "viewer/PictureEngine.h"

#include <QString>
#include <cstdint>

class QAction;
class QActionGroup;
class QFrame;
class QLineEdit;
class QPrinter;
class QListWidget;
class QScrollBar;
class QToolBar;

// The key of the main-toolbar button pressed last in any viewer.
extern QString gCurrentTool;

namespace viewer {
class DriveListBox;
class DirListBox;
class FileListBox;

// The picture surface: shows the engine's image and reports the mouse in
// twips (buttons 1 left, 2 right, 4 middle).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const PictureEngine* engine, QWidget* parent = nullptr);
    void fitToImage();
signals:
    void mouseDown(int button, int shift, int32_t x, int32_t y);
    void mouseMove(int button, int shift, int32_t x, int32_t y);
    void mouseUp(int button, int shift, int32_t x, int32_t y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const PictureEngine* m_engine;
};
} // namespace viewer

class frmVpic : public TabForm {
    Q_OBJECT
public:
    explicit frmVpic(QWidget* parent = nullptr);
    ~frmVpic() override;

    // --- public members ------------------------------------------------------
    void ShowColorTlb();
    void DrawLine(int32_t x, int32_t y, int32_t color, bool final);
    void DrawBox(int32_t x, int32_t y, int32_t color, bool final);
    void doDrawtext(int32_t x, int32_t y, int32_t color, const QString& text);
    void SetImageBuffer();
    void ShowErrMessage(int32_t code, const QString& message = QString());
    bool PrintPictureToFitPage(QPrinter& printer, const QImage& picture);
    int32_t searchListBox(const QListWidget* fileList, const QString& name) const;

    // --- events --------------------------------------------------------------
    void File1_Click();
    void Drive1_Change();
    void Dir1_Change();
    void HScroll1_Change();
    void VScroll1_Change();
    void Picture1_MouseDown(int button, int shift, int32_t x, int32_t y);
    void Picture1_MouseMove(int button, int shift, int32_t x, int32_t y);
    void Picture1_MouseUp(int button, int shift, int32_t x, int32_t y);
    void tlbmain_ButtonClick(const QString& key);
    void tlbcolor_ButtonClick(const QString& key);
    void Form_Resize();
    // Asks about unsaved changes (once); the viewer then goes away.
    void Form_Unload();

    // --- commands ------------------------------------------------------------
    // True only when the picture was really written.
    bool SaveImageFile();
    // 2 Cancel (or the save did not happen), 6 saved or discarded, 0 unchanged.
    int AskSaveChanges();
    void AskSaveOnClose();
    void PrintImageFile();
    void DeleteImageFile();
    void ResetImageBuffer();
    void UndoImage();
    void RedoImage();
    void ArrangeControls();
    void PositionDividerLine();

    // --- state ---------------------------------------------------------------
    const viewer::PictureEngine& engine() const { return m_pic; }
    viewer::PictureEngine& engine() { return m_pic; }
    QString m_FilePath;
    int m_DividerX = 0;

    // --- controls ------------------------------------------------------------
    viewer::DriveListBox* Drive1 = nullptr;
    viewer::DirListBox* Dir1 = nullptr;
    viewer::FileListBox* File1 = nullptr;
    QWidget* picResize = nullptr;
    viewer::PictureBox* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QFrame* Line1 = nullptr;
    QToolBar* tlbmain = nullptr;
    QToolBar* tlbcolor = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtFileName = nullptr;

    QAction* button(const QString& key) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void buildMainToolbar();
    bool LoadImageFile(const QString& path);
    void showHelp();
    void syncUndoButtons();
    void setButtonEnabled(const QString& key, bool on);
    void showError(const VbError& e);

    viewer::PictureEngine m_pic;
    QActionGroup* m_toolGroup = nullptr;
    QActionGroup* m_colorGroup = nullptr;
    bool m_unloaded = false;
    bool m_deleting = false;
};

namespace viewer {
// How an opener selects a picture in the new viewer's file list.
enum class ViewerSelect {
    None,   // leave the list unselected (the load step shows the picture)
    ByName, // the entry named like the picture (region and single shots)
    First,  // the first entry, when there is one (the project's pictures)
};

// The opening protocol: hands the picture over (when picturePath is given:
// only when the file exists), creates a viewer, registers it under
// "Screen Shots" and selects the picture. An empty picturePath reuses the
// hand-over values the last opener left.
frmVpic* OpenViewer(const QString& picturePath, ViewerSelect select = ViewerSelect::ByName);
} // namespace viewer
