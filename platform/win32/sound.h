#pragma once

#include "platform/sound.h"

namespace platform::win32 {

// Wave files through winmm's sndPlaySoundA, asynchronously.
class Win32Sound : public Sound {
public:
    bool PlayWaveFile(const std::string& path) override;
};

} // namespace platform::win32
