/*
 * Holds the one current device as a plain pointer, null until set.
 */
#include "engine/render_device.h"

namespace engine {
namespace {
RenderDevice* installed = nullptr;
}

void setRenderDevice(RenderDevice* device) {
    installed = device;
}
RenderDevice* renderDevice() {
    return installed;
}

} // namespace engine
