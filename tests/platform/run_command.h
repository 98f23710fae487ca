// Runs a shell command line for the tests that drive the built `vellora` binary.
#pragma once

#include <string>

namespace platform_test {

struct CommandResult {
    int status = -1;    // the exit status, or -1 when the command could not run or was killed
    std::string output; // what it wrote on stdout
};

CommandResult runCommand(const std::string& commandLine);

// Quotes one argument for /bin/sh.
std::string shellQuote(const std::string& arg);

} // namespace platform_test
