// Which GL context the renderer's objects belong to: a number bumped whenever the context goes
// away. An object made under an older number is never used or deleted (its name may belong to
// something else in the new context).
#pragma once

#include <cstdint>

namespace engine::gles {

std::uint64_t contextGeneration();
void nextContextGeneration();

} // namespace engine::gles
