// A test hook that makes Files::writeFileAtomic run out of space part-way through a write, so
// tests can check that a failed write leaves the old file whole and no temp file behind.
#pragma once

#include <cstddef>
#include <optional>

namespace engine::detail {

// nullopt: writes behave normally. n: the next writes succeed for n bytes in total, then fail
// with ENOSPC until the hook is cleared.
void setWriteFault(std::optional<std::size_t> bytesBeforeFailure);
bool writeFaultActive();
std::size_t writeFaultBytesLeft();
void writeFaultConsume(std::size_t n);

} // namespace engine::detail
