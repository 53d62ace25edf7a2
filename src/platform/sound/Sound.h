#pragma once
// Sounds of the program (QSoundEffect).

#include <QString>

namespace sound {
// Plays a WAV file and returns when it has finished. Without an audio
// output, or for a file that cannot be played, nothing is played and the
// call returns at once.
void PlaySync(const QString& wavPath);
} // namespace sound
