#pragma once
// The stop bar shown while a multi-screen capture runs: stop, help, and a
// camera picture that blinks at each shot.

#include <QLabel>
#include <QWidget>
#include <functional>

class IMainWindow;

// A picture box that reports clicks.
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmToolBar : public QWidget {
    Q_OBJECT
public:
    // stopCapture ends the capture (its Step 2) when STOP is clicked.
    frmToolBar(std::function<void()> stopCapture, IMainWindow* host, QWidget* parent = nullptr);

    // Shows the pressed camera for 50 ms.
    void PicIconFlash();

    void picStop_Click();
    void picHelp_Click();

    QLabel* Picture2 = nullptr;
    ClickablePicture* picStop = nullptr;
    ClickablePicture* picHelp = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* picCameraUp = nullptr;
    QLabel* picCameraDown = nullptr;

private:
    void Form_Load();
    std::function<void()> m_stopCapture;
    IMainWindow* m_host;
};
