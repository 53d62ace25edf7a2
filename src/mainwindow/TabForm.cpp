#include "mainwindow/TabForm.h"

#include "core/AppState.h"
#include "mainwindow/frmMain.h"

void ShowInTab(TabForm* form, const QString& caption)
{
    if (gMainForm) {
        gMainForm->addTab(form, caption);
    } else {
        form->setWindowTitle(caption);
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->show();
}
