#include "imaging/PaintForm.h"

#include "imaging/frmPaint.h"

#include <QPointer>

namespace {
QPointer<frmPaint> gPaintForm;
} // namespace

frmPaint& PaintForm()
{
    if (!gPaintForm) {
        auto* form = new frmPaint();
        gPaintForm = form;
        // Closed by itself: the next PaintForm() loads a new one.
        QObject::connect(form, &frmPaint::closed, form, [form] {
            if (form == gPaintForm.data()) {
                gPaintForm.clear();
                form->deleteLater();
            }
        });
    }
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
