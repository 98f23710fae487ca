// printf-style formatting into a std::string, for image families ("hair_curly%d_1.png") and
// labels. Never fails: a bad format gives "", and there is no length limit.
#pragma once

#include <string>

namespace engine {

std::string formatString(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
