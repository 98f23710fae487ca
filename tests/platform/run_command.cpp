/*
 * Collects what a shell command prints until its pipe closes, and quotes single arguments for
 * building such command lines.
 */
#include "run_command.h"

#include <cstdio>

#include <sys/wait.h>

namespace platform_test {

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

std::string shellQuote(const std::string& arg) {
    std::string out = "'";
    // A quote closes the string, stands escaped, then opens it again: a'b becomes 'a'\''b'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace platform_test
