// Makes the host's calls safe in whatever order they come.
//
// Contract
// - Nothing the game does may reach the settings store (or anything else of a data folder)
//   before the library knows its writable folder: until then the default folder of a desktop
//   would be read, and its values later flushed over the real file.
// - setPaths(assets, writable): nativeSetPaths. A folder left out (null, or an empty text, which
//   names no folder) keeps the one given earlier. Each new writable folder has the settings
//   store read again from it, so nothing read elsewhere is ever written there, and a surface
//   that arrived earlier launches the game. While none is known the game keeps waiting, and the
//   first such call says so in the log (once).
// - surfaceArrived(w, h): nativeInit. Before a writable folder is known the surface is only
//   noted (the last one counts) and the game launches when the folder comes; otherwise see
//   vellora::surfaceCreated.
// - The launch seeds the random numbers from the clock (a monotonic one, as the desktop does) and
//   logs the seed ("random seed N"), so no two launches play the same "random" game.
// - whenLaunched(callback): a host callback (AndroidJNI's natives) runs at once when the game has
//   launched; before that it is held, and the held ones run in the order they came right after
//   the launch. None is lost.
// - Renderer thread only, as every native entry that reaches the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vellora::android {

void setPaths(const std::optional<std::string>& assetDir, const std::optional<std::string>& writableDir);
void surfaceArrived(int widthPx, int heightPx);
void whenLaunched(std::function<void()> callback);

} // namespace vellora::android
