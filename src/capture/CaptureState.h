#pragma once
// Application-wide state of the multi-screen capture.
// (gShotCounter, gRightClickPending and gTrayAllowed live in core/AppState.h.)

#include "capture/ShotTable.h"

#include <cstdint>

extern bool gCapturing;         // a multi-screen capture is running
extern int16_t gLastPageNumber; // highest page number before this capture
extern float gLastMouseX;       // -100: no pointer position
extern int32_t gLastMouseY;
extern int32_t gRightClickX;
extern int32_t gRightClickY;
extern ShotTable gShots; // shots of the running capture
