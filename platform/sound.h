#pragma once

#include <string>

namespace platform {

// Plays wave files.
class Sound {
public:
    virtual ~Sound() = default;

    // Starts playing the wave file at `path` and returns at once (sndPlaySoundA with
    // SND_ASYNC alone: a file that cannot be played gives the system's default sound). False
    // when nothing could be played.
    virtual bool PlayWaveFile(const std::string& path) = 0;
};

} // namespace platform
