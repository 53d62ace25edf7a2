#include "mainwindow/MainWindowServices.h"

#include "core/SharedRoutines.h"
#include "core/TabForm.h"
#include "mainwindow/IMainShell.h"
#include "mainwindow/PageCommands.h"
#include "mainwindow/frmAbout.h"
#include "viewer/frmVpic.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>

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
    PageCommands::show1stPic(m_w);
}

QString MainWindowServices::projectBoxText() const
{
    const QComboBox* box = m_w.projectBox();
    return box ? box->currentText() : QString();
}

QStringList MainWindowServices::projectBoxItems() const
{
    QStringList items;
    if (const QComboBox* box = m_w.projectBox())
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
    return items;
}

bool MainWindowServices::projectBoxHas(const QString& name) const
{
    return IsInList(m_w.projectBox(), name);
}

void MainWindowServices::projectBoxAdd(const QString& name)
{
    QComboBox* box = m_w.projectBox();
    if (!box)
        return;
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->addItem(name);
    box->setEditText(text);
}

void MainWindowServices::setProjectBoxText(const QString& text)
{
    if (QComboBox* box = m_w.projectBox())
        box->setEditText(text);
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
    m_w.asWidget()->showNormal();
    m_w.asWidget()->activateWindow();
}

bool MainWindowServices::mainWindowMinimized() const
{
    return m_w.asWidget()->isMinimized();
}

void MainWindowServices::removeTrayIcon()
{
    m_w.removeTrayIcon();
}

void MainWindowServices::showAboutBox(QWidget* parent)
{
    frmAbout::ShowModal(parent);
}
