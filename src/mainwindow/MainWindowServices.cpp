#include "mainwindow/MainWindowServices.h"

#include "core/SharedRoutines.h"
#include "core/TabForm.h"
#include "mainwindow/PageCommands.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "viewer/frmVpic.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSystemTrayIcon>

void MainWindowServices::addTab(TabForm* form, const QString& caption)
{
    m_w.addTab(form, caption);
    form->show();
}

void MainWindowServices::deleteTab(const QString& formId)
{
    m_w.deleteTab(formId);
}

void MainWindowServices::closeSelectedTab()
{
    m_w.cmdCloseTab_Click();
}

void MainWindowServices::closeAllTabs()
{
    m_w.cmdCloseWebSearch_Click();
}

bool MainWindowServices::openViewer(const QString& picture)
{
    const auto select = picture.isEmpty() ? viewer::ViewerSelect::None : viewer::ViewerSelect::ByName;
    return viewer::OpenViewer(picture, select) != nullptr;
}

void MainWindowServices::openBrowser(const QString& caption)
{
    PageCommands::OpenBrowser(m_w, caption);
}

bool MainWindowServices::openPageEditor(const QString& caption)
{
    return PageCommands::OpenPageEditor(m_w, caption) != nullptr;
}

void MainWindowServices::show1stPic()
{
    m_w.show1stPic();
}

QString MainWindowServices::projectBoxText() const
{
    return m_w.cmbProj ? m_w.cmbProj->currentText() : QString();
}

QStringList MainWindowServices::projectBoxItems() const
{
    QStringList items;
    if (m_w.cmbProj)
        for (int i = 0; i < m_w.cmbProj->count(); ++i)
            items << m_w.cmbProj->itemText(i);
    return items;
}

bool MainWindowServices::projectBoxHas(const QString& name) const
{
    return IsInList(m_w.cmbProj, name);
}

void MainWindowServices::projectBoxAdd(const QString& name)
{
    if (!m_w.cmbProj)
        return;
    const QString text = m_w.cmbProj->currentText();
    const QSignalBlocker block(m_w.cmbProj);
    m_w.cmbProj->addItem(name);
    m_w.cmbProj->setEditText(text);
}

void MainWindowServices::setProjectBoxText(const QString& text)
{
    if (m_w.cmbProj)
        m_w.cmbProj->setEditText(text);
}

bool MainWindowServices::CheckProjectDir()
{
    return m_w.CheckProjectDir();
}

bool MainWindowServices::BackupOldDocuments(const QString& kind)
{
    return m_w.BackupOldDocuments(kind);
}

void MainWindowServices::minimizeMainWindow()
{
    m_w.MinimizeMainWindow();
}

void MainWindowServices::restoreMainWindow()
{
    m_w.showNormal();
    m_w.activateWindow();
}

bool MainWindowServices::mainWindowMinimized() const
{
    return m_w.isMinimized();
}

void MainWindowServices::removeTrayIcon()
{
    if (m_w.trayIcon)
        m_w.trayIcon->hide();
}

void MainWindowServices::showAboutBox(QWidget* parent)
{
    frmAbout::ShowModal(parent);
}
