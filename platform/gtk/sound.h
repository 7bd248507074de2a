#pragma once

#include "platform/sound.h"

#include <string>

// libcanberra's context, as canberra.h declares it.
struct ca_context;

namespace platform::gtk {

// What a request to play a wave file played.
enum class PlayedSound { kFile, kBell, kNothing };

// Plays the wave file at `path` on `context`, or the sound theme's bell when the file is missing
// or cannot be decoded, as Windows gives its default sound; nothing without a sound device.
PlayedSound PlayWaveFileOrBell(ca_context* context, const std::string& path);

// Wave files through libcanberra (the desktop's event-sound library) on the default display's
// context. Without a sound device it fails quietly.
class GtkSound : public Sound {
public:
    bool PlayWaveFile(const std::string& path) override;
};

} // namespace platform::gtk
