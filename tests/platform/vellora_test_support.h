// A scratch folder and a way to run the built `vellora` for the tests of the executable.
#pragma once

#include "run_command.h"

#include "engine/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

#include <unistd.h>

namespace platform_test {

class VelloraRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.ok());
        dir_ = temp_.path();
        std::filesystem::create_directories(dir_ / "data");
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string writeScript(const std::string& text, const std::string& name = "test.script") const {
        std::ofstream(dir_ / name) << text;
        return path(name);
    }

    // Runs `prefix vellora args...` with its stderr kept in `err`.
    CommandResult vellora(const std::vector<std::string>& args, const std::string& prefix = "") {
        std::string line = prefix + shellQuote(VELLORA_BINARY);
        for (const auto& a : args) line += " " + shellQuote(a);
        line += " 2>" + shellQuote(path("stderr.txt"));
        CommandResult r = runCommand(line);
        std::ifstream in(path("stderr.txt"));
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // How many pixels differ between two pictures of the same size (all of them if the sizes differ).
    static std::size_t differingPixels(const engine::Image& a, const engine::Image& b) {
        if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(a.width) * a.height;
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4)
            n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
        return n;
    }

    // How many pixels show something other than the black the screen is cleared to.
    static std::size_t litPixels(const engine::Image& image) {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            n += image.pixels[i] || image.pixels[i + 1] || image.pixels[i + 2];
        return n;
    }

    testsupport::TempDir temp_;

    std::filesystem::path dir_;
    std::string err;
};

} // namespace platform_test
