// Makes the host's calls safe in whatever order they come.
//
// Contract
// - Nothing the game does may reach the settings store (or anything else of a data folder)
//   before nativeSetPaths has told the library its folders: until then the default folder of a
//   desktop would be read, and its values later flushed over the real file.
// - pathsArrived(): nativeSetPaths has set the folders. The settings store is read again from the
//   writable folder, so nothing read elsewhere is ever written here. A surface that arrived
//   earlier launches the game now.
// - surfaceArrived(w, h): nativeInit. Before the paths have arrived the surface is only noted
//   (the last one counts) and the game launches when they do; otherwise see vellora::surfaceCreated.
// - whenLaunched(callback): a host callback (AndroidJNI's natives) runs at once when the game has
//   launched; before that it is held, and the held ones run in the order they came right after
//   the launch. None is lost.
// - Frame-loop thread only, as every native entry.
#pragma once

#include <functional>

namespace vellora::android {

void pathsArrived();
void surfaceArrived(int widthPx, int heightPx);
void whenLaunched(std::function<void()> callback);

} // namespace vellora::android
