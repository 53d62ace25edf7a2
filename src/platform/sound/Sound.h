#pragma once
// Sounds of the program (QSoundEffect) and the bell.

#include "platform/MachineService.h"

#include <QString>

namespace sound {
// Plays a WAV file and returns when it has finished. Without an audio
// output, or for a file that cannot be played, nothing is played and the
// call returns at once.
void PlaySync(const QString& wavPath);

// The machine's bell.
class Bell : public platform::MachineService<Bell> {
public:
    virtual ~Bell() = default;
    virtual void ring() = 0;
    static Bell& real(); // QApplication::beep
};
} // namespace sound
