#include "photo/PhotoSaver.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/job_thread.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/scheduler.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <utility>
#include <vector>

namespace vellora::photo {
namespace {

class Saver {
public:
    void save(engine::RefPtr<engine::Texture> picture, std::string path) {
        const engine::Image* pixels = &picture->image();
        held_.push_back(std::move(picture));
        worker_.post([pixels, path = std::move(path)] {
            write(*pixels, path);
#if defined(__GLIBC__)
            // The compression buffers (about 6 MB for a full-screen photo) were taken from this
            // thread's own heap, which the game's threads never reuse: its pages go back.
            malloc_trim(0);
#endif
        });
        // The lines come out on the frame loop a fixed time later (by then the worker is long done
        // on any device; were it not, that frame waits for it): on the engine's clock, so a
        // scripted run logs them at the same place in every run.
        engine::Director::get().getScheduler().schedule(
            this, kLogKey, [this](float) { finish(); }, 0, 0, kLogDelay);
    }

    void finish() {
        worker_.waitIdle();
        held_.clear();
    }

    int pending() const {
        return worker_.pending();
    }

private:
    static constexpr const char* kLogKey = "photoSaveLog";
    static constexpr float kLogDelay = 0.5f;

    static void write(const engine::Image& picture, const std::string& path) {
        const engine::PngEncodeResult png =
            engine::encodePng(picture, true, engine::PngEncodeOptions::capture());
        if (!png.ok()) {
            engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: %s", png.error.c_str());
        } else if (!engine::Files::writeFileAtomic(path, png.bytes)) {
            // writeFileAtomic logs why a write failed and leaves the earlier photo as it was.
            engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: \"%s\" was not written",
                          path.c_str());
        } else {
            engine::log("Image Captured Successfully");
        }
    }

    // The textures whose pixels the worker reads, frame-loop thread only; they outlive it, since
    // the worker (declared after) is joined first.
    std::vector<engine::RefPtr<engine::Texture>> held_;
    engine::JobThread worker_;
};

Saver& saver() {
    static Saver s;
    return s;
}

} // namespace

void savePhotoFile(engine::RefPtr<engine::Texture> picture, std::string path) {
    saver().save(std::move(picture), std::move(path));
}

void finishPhotoSaves() {
    saver().finish();
}

int pendingPhotoSaves() {
    return saver().pending();
}

} // namespace vellora::photo
