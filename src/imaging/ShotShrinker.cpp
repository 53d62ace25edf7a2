#include "imaging/ShotShrinker.h"

#include "core/AppState.h"
#include "imaging/Effects.h"
#include "imaging/PaintForm.h"
#include "imaging/frmPaint.h"

ShrunkShot ShrinkShot(const QImage& shot, int16_t bigPicSize)
{
    if (shot.isNull())
        return ShrunkShot{shot, false};
    frmPaint& form = PaintForm();
    form.hide();
    form.setCanvasPicture(shot);
    const QSize before = form.canvasPicture().size();
    form.ImageEffect(mdlEffect::effResize, float(bigPicSize) * 0.01f, 0);
    ShrunkShot out;
    out.picture = form.canvasPicture();
    out.shrunk = out.picture.size() != before;
    // Nobody undoes on the hidden editor: its snapshots of shots would only
    // hold screen-sized pictures until the program ends.
    form.ResetImageBuffer();
    return out;
}

ShrunkShot ShrinkShot(const QImage& shot)
{
    return ShrinkShot(shot, gBigPicSize);
}
