#include "imaging/PaintForm.h"

#include "imaging/frmPaint.h"

#include <QPointer>

namespace {
QPointer<frmPaint> gPaintForm;
} // namespace

frmPaint& PaintForm()
{
    if (!gPaintForm)
        gPaintForm = new frmPaint();
    return *gPaintForm;
}

bool PaintFormLoaded()
{
    return !gPaintForm.isNull();
}

void UnloadPaintForm()
{
    frmPaint* form = gPaintForm.data();
    gPaintForm.clear();
    if (form) {
        form->unloadWithoutQuestion();
        delete form;
    }
}

void PaintFormClosed(frmPaint* form)
{
    if (form && form == gPaintForm.data()) {
        gPaintForm.clear();
        form->deleteLater();
    }
}
