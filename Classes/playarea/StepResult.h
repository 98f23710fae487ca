// What a section of the grooming step tells the spine: go on with the later sections, or end the
// step here.
#pragma once

namespace vellora::playarea {

enum class Step { Continue, End };

} // namespace vellora::playarea
