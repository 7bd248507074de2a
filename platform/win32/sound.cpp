#include "platform/win32/sound.h"

#include <windows.h>

// Needs the declarations of windows.h before it.
#include <mmsystem.h>

namespace platform::win32 {

bool Win32Sound::PlayWaveFile(const std::string& path) {
    // Without SND_NODEFAULT a file that cannot be played gives the system's default sound.
    return sndPlaySoundA(path.c_str(), SND_ASYNC) != FALSE;
}

} // namespace platform::win32
