#include "capture/MainWindowCapture.h"

#include "capture/CaptureHost.h"
#include "capture/MultiScreenCapture.h"
#include "core/AppState.h"
#include "core/DisplaySwitch.h"
#include "core/SharedRoutines.h"
#include "mainwindow/frmMain.h"
#include "platform/help/HtmlHelp.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSystemTrayIcon>

namespace {

class MainWindowHost : public CaptureHost {
public:
    explicit MainWindowHost(frmMain* w) : m_w(w) {}

    QString ProjectBoxText() const override { return m_w->cmbProj ? m_w->cmbProj->currentText() : QString(); }
    bool ProjectBoxHas(const QString& name) const override { return IsInList(m_w->cmbProj, name); }
    void ProjectBoxAdd(const QString& name) override
    {
        if (!m_w->cmbProj)
            return;
        const QString text = m_w->cmbProj->currentText();
        const QSignalBlocker block(m_w->cmbProj);
        m_w->cmbProj->addItem(name);
        m_w->cmbProj->setEditText(text);
    }
    void SetProjectBoxText(const QString& text) override
    {
        if (m_w->cmbProj)
            m_w->cmbProj->setEditText(text);
    }
    bool CheckProjectDir() override { return m_w->CheckProjectDir(); }
    void cmdCloseWebSearch_Click() override { m_w->cmdCloseWebSearch_Click(); }
    bool BackupOldDocuments(const QString& kind) override { return m_w->BackupOldDocuments(kind); }
    void show1stPic() override { m_w->show1stPic(); }
    void AskChangeResolution() override
    {
        if (::AskChangeResolution())
            EndProgramAtOnce();
    }
    void RestoreDisplayResolution() override { ::RestoreDisplayResolution(); }
    int OldResolutionX() const override { return gOldResolutionX; }
    void MinimizeMainWindow() override { m_w->showMinimized(); }
    void RestoreMainWindow() override
    {
        m_w->showNormal();
        m_w->activateWindow();
    }
    void RemoveTrayIcon() override
    {
        if (m_w->trayIcon)
            m_w->trayIcon->hide();
    }
    QWidget* ShowHelpTopic(const QString& topic, QWidget* owner) override
    {
        return platform::help::DisplayTopic(owner, gHelpFile + topic);
    }

private:
    frmMain* m_w;
};

class WindowCapture : public MultiScreenCapture {
public:
    WindowCapture(std::unique_ptr<MainWindowHost> host, frmMain* w)
        : MultiScreenCapture(host.get(), w), m_host(std::move(host))
    {
        setObjectName(QStringLiteral("multiScreenCapture"));
    }

private:
    std::unique_ptr<MainWindowHost> m_host;
};

} // namespace

MultiScreenCapture& CaptureOf(frmMain* window)
{
    if (auto* c =
            window->findChild<MultiScreenCapture*>(QStringLiteral("multiScreenCapture"), Qt::FindDirectChildrenOnly))
        return *c;
    return *new WindowCapture(std::make_unique<MainWindowHost>(window), window);
}
