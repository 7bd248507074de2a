#pragma once

#include "platform/bitmap.h"
#include "platform/embedded_resources.h"
#include "platform/resources.h"

#include <cstdint>

namespace app::gtk {

// The pictures built into the Linux program: the reader's templates and the window's own.
class ProgramResources : public platform::Resources {
public:
    ProgramResources();
    bool LoadBitmapResource(std::uint32_t id, platform::Bitmap& out) override;

private:
    platform::EmbeddedResources templates_;
    platform::EmbeddedResources window_;
};

} // namespace app::gtk
