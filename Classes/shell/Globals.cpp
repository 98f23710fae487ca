/*
 * Defines the shared sound switch and height offset and restores their start values.
 */
#include "shell/Globals.h"

#include "host/BannerSpace.h"

namespace vellora::shell {

int sound_On_Off = 1;
float I5_Height = 0;

void resetGlobals() {
    sound_On_Off = 1;
    I5_Height = 0;
    host::ScalePixels = 100.0f;
}

} // namespace vellora::shell
