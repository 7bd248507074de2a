#pragma once

#include "platform/sound.h"

#include <string>

namespace platform::gtk {

// Wave files through libcanberra (the desktop's event-sound library) on the default display's
// context. Without a sound device, or with a file it cannot play, it fails quietly; a file that
// cannot be played gives the theme's bell instead, as Windows gives its default sound.
class GtkSound : public Sound {
public:
    bool PlayWaveFile(const std::string& path) override;
};

} // namespace platform::gtk
