/*
 * Logs each message box and then hands it to the installed presenter, which is held in one
 * function-local static.
 */
#include "host/MessageBox.h"

#include "engine/log.h"

namespace vellora::host {

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter p;
    return p;
}
} // namespace

void showMessageBox(const std::string& message, const std::string& title) {
    engine::log("MessageBox: %s: %s", title.c_str(), message.c_str());
    // Calling an empty std::function would throw, hence the test.
    if (presenter()) presenter()(message, title);
}

MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter p) {
    MessageBoxPresenter previous = std::move(presenter());
    presenter() = std::move(p);
    return previous;
}

} // namespace vellora::host
