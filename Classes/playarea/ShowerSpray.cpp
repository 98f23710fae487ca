#include "playarea/ShowerSpray.h"

namespace vellora::playarea {

engine::RefPtr<engine::Node> makeShowerSpray() {
    return engine::Node::create();
}

} // namespace vellora::playarea
