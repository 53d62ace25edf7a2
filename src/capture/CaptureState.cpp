#include "capture/CaptureState.h"

bool gCapturing = false;
int16_t gLastPageNumber = 0;
float gLastMouseX = -100.0f;
int32_t gLastMouseY = 0;
int32_t gRightClickX = 0;
int32_t gRightClickY = 0;
ShotTable gShots;
