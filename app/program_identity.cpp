#include "app/program_identity.h"

namespace app {

const char* ProgramVersion() {
    return "1.8";
}

} // namespace app
