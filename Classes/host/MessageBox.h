// The message box the host callbacks show. Each platform may install the way it presents one (the
// desktop a window notice, Android a dialog); until one is installed, and in addition to it, the
// box is written to the debug log as `MessageBox: TITLE: MESSAGE`, so headless runs and tests see
// it too.
//
// Contract
// - showMessageBox never blocks the frame loop by itself; a presenter that blocks is the
//   platform's choice.
// - setMessageBoxPresenter(fn) replaces the presenter (an empty function removes it) and returns
//   the previous one. Single-threaded: frame-loop thread only.
#pragma once

#include <functional>
#include <string>

namespace vellora::host {

using MessageBoxPresenter = std::function<void(const std::string& message, const std::string& title)>;

void showMessageBox(const std::string& message, const std::string& title);
MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace vellora::host
