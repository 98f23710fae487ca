// The water spray under the shower handset, made fresh from "Shower_Particals.plist" at every
// touch on the handset.
#pragma once

#include "engine/node.h"

namespace vellora::playarea {

engine::RefPtr<engine::Node> makeShowerSpray();

} // namespace vellora::playarea
