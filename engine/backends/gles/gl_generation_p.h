// Which GL context the renderer's objects belong to: a number bumped whenever the context goes
// away. An object made under an older number is never used or deleted (its name may belong to
// something else in the new context).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::gles {

std::uint64_t contextGeneration();
void nextContextGeneration();

// GPU memory of the textures and framebuffer objects made in the current context: `bytes` made
// (or, negative, deleted) in context `madeIn`; those of a lost context went with it.
void noteGpuBytes(std::ptrdiff_t bytes, std::uint64_t madeIn);

} // namespace engine::gles
