// The engine tests' view of the shared test support: a fresh folder per test and its files, and
// the committed fixtures of this folder.
#pragma once

#include "temp_dir.h"

#include <string>

namespace engine::testing {

using testsupport::readBytes;
using testsupport::TempDir;

inline std::string fixturePath(const std::string& name) {
    return std::string(VELLORA_TEST_FIXTURES) + "/" + name;
}

} // namespace engine::testing
