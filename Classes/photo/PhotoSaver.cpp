#include "photo/PhotoSaver.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/scheduler.h"

#include <condition_variable>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vellora::photo {
namespace {

class Saver {
public:
    ~Saver() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void save(engine::RefPtr<engine::Texture> picture, std::string path) {
        logWorkerLines();
        Job job{&picture->image(), std::move(path)};
        held_.push_back(std::move(picture));
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!worker_.joinable()) {
                try {
                    worker_ = std::thread([this] { run(); });
                } catch (const std::system_error&) {
                    // No thread to be had: the photo is written here, after the saves before it.
                    done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
                    lock.unlock();
                    logWorkerLines();
                    write(job);
                    held_.clear();
                    return;
                }
            }
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        // The lines come out on the frame loop a fixed time later (by then the worker is long done
        // on any device; were it not, that frame waits for it): on the engine's clock, so a
        // scripted run logs them at the same place in every run.
        engine::Director::get().getScheduler().schedule(
            this, kLogKey, [this](float) { finish(); }, 0, 0, kLogDelay);
    }

    void finish() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
        }
        held_.clear();
        logWorkerLines();
    }

    int pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(jobs_.size()) + busy_;
    }

private:
    static constexpr const char* kLogKey = "photoSaveLog";
    static constexpr float kLogDelay = 0.5f;

    struct Job {
        const engine::Image* picture = nullptr; // the pixels of a texture in held_
        std::string path;
    };

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return; // stopping, and nothing left to write
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            lock.unlock();

            engine::ThreadLogBuffer collect;
            write(job);
            std::vector<engine::ThreadLogBuffer::Line> lines = collect.take();
            job = Job{};
#if defined(__GLIBC__)
            // The compression buffers (about 6 MB for a full-screen photo) were taken from this
            // thread's own heap, which the game's threads never reuse: its pages go back.
            malloc_trim(0);
#endif

            lock.lock();
            lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
            --busy_;
            done_.notify_all();
        }
    }

    static void write(const Job& job) {
        const engine::PngEncodeResult png =
            engine::encodePng(*job.picture, true, engine::PngEncodeOptions::capture());
        if (!png.ok()) {
            engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: %s", png.error.c_str());
        } else if (!engine::Files::writeFileAtomic(job.path, png.bytes)) {
            // writeFileAtomic logs why a write failed and leaves the earlier photo as it was.
            engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: \"%s\" was not written",
                          job.path.c_str());
        } else {
            engine::log("Image Captured Successfully");
        }
    }

    void logWorkerLines() {
        std::vector<engine::ThreadLogBuffer::Line> lines;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lines.swap(lines_);
        }
        engine::replay(lines);
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<engine::ThreadLogBuffer::Line> lines_;
    std::vector<engine::RefPtr<engine::Texture>> held_; // frame-loop thread only
    std::thread worker_;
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
