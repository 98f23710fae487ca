// Review sheets: one contact sheet per group of pictures and mocks of the play area built from the
// same pictures and the shared strand roots, for judging the art by eye.
#pragma once

#include <filesystem>

namespace artgen {

bool writeSheets(const std::filesystem::path& dir, unsigned jobs);

} // namespace artgen
