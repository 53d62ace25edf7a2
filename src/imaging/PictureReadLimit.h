#pragma once
// Qt's picture reader refuses pictures over 128 MB by default. The program
// opens every picture the machine can hold: a full 8K screen shot is larger.

// Raises the reader's limit (process-wide) to half the machine's memory.
void AllowLargePictures();
