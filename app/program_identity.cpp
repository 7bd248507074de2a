/*
 * Supplies the version text that the preprocessor fixes at compile time.
 */
#include "app/program_identity.h"

namespace app {

const char* ProgramVersion() {
    return TOLVIN_VERSION_TEXT;
}

} // namespace app
