#include "shell/Globals.h"

namespace vellora {

int sound_On_Off = 1;
float I5_Height = 0;
float ScalePixels = 100.0f;

void resetGlobals() {
    sound_On_Off = 1;
    I5_Height = 0;
    ScalePixels = 100.0f;
}

} // namespace vellora
