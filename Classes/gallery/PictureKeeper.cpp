#include "gallery/PictureKeeper.h"

#include "gallery/GalleryStore.h"

#include <algorithm>
#include <unistd.h>

namespace vellora::gallery {

namespace {

constexpr std::size_t kRecentThumbnails = 8;

} // namespace

PictureKeeper& PictureKeeper::get() {
    static PictureKeeper keeper;
    return keeper;
}

PictureKeeper::~PictureKeeper() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

int PictureKeeper::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(jobs_.size()) + busy_;
}

long PictureKeeper::keep(engine::Image picture, long number) {
    logWorkerLines();
    if (picture.empty()) return 0;
    const std::string folder = folderPath();
    if (folder != lastFolder_) {
        lastFolder_ = folder;
        lastNumber_ = 0;
    }
    if (number <= 0) {
        const Listing listing = scanFolder(folder);
        long highest = lastNumber_;
        if (!listing.pictures.empty()) highest = std::max(highest, listing.pictures.back());
        if (!listing.journals.empty()) highest = std::max(highest, listing.journals.back());
        number = highest + 1;
        lastNumber_ = number;
        trim(folder, number);
    }
    writeJournal(folder + journalName(number), picture);
    engine::Image thumbnail = makeThumbnail(picture);
    std::erase_if(recent_, [&](const Recent& r) { return r.number == number && r.folder == folder; });
    recent_.push_back({folder, number, thumbnail});
    if (recent_.size() > kRecentThumbnails) recent_.pop_front();
    enqueue({folder, number, std::move(picture), std::move(thumbnail)});
    return number;
}

engine::Image PictureKeeper::recentThumbnail(const std::string& folder, long number) const {
    for (const Recent& r : recent_)
        if (r.number == number && r.folder == folder) return r.thumbnail;
    return {};
}

void PictureKeeper::trim(const std::string& folder, long newest) {
    Listing listing = scanFolder(folder);
    std::vector<long> kept = listing.pictures;
    kept.insert(kept.end(), listing.journals.begin(), listing.journals.end());
    kept.push_back(newest);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    const std::size_t excess = kept.size() > kMaxPictures ? kept.size() - kMaxPictures : 0;
    for (std::size_t i = 0; i < excess; ++i) {
        {
            // A picture still on its way would be written after its files are gone: it goes from
            // the queue, or the worker drops it once written.
            std::lock_guard<std::mutex> lock(mutex_);
            std::erase_if(jobs_, [&](const Job& j) { return j.number == kept[i] && j.folder == folder; });
            if (busy_ && writing_ == kept[i] && writingFolder_ == folder) writingDropped_ = true;
        }
        removePicture(folder, kept[i]);
    }
}

void PictureKeeper::recoverJournals() {
    logWorkerLines();
    const std::string folder = folderPath();
    for (long number : scanFolder(folder).journals) {
        const std::string path = folder + journalName(number);
        JournalResult picture = readJournal(path);
        if (!picture.ok()) {
            engine::logAt(engine::LogLevel::Warning, "gallery", "dropping the damaged \"%s\": %s",
                          journalName(number).c_str(), picture.error.c_str());
            ::unlink(path.c_str());
            continue;
        }
        engine::logTagged("gallery", "finishing \"%s\" left by the last run", pictureName(number).c_str());
        enqueue({folder, number, std::move(picture.image), {}});
    }
}

void PictureKeeper::enqueue(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void PictureKeeper::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, and nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        writingFolder_ = job.folder;
        writing_ = job.number;
        writingDropped_ = false;
        lock.unlock();

        engine::ThreadLogBuffer collect;
        const bool written = writePicture(job.folder, job.number, job.picture, job.thumbnail);
        if (!written)
            engine::logAt(engine::LogLevel::Error, "gallery", "could not keep \"%s\"",
                          pictureName(job.number).c_str());
        std::vector<engine::ThreadLogBuffer::Line> lines = collect.take();

        lock.lock();
        // The journal now holds what was written, unless the picture was kept again meanwhile:
        // then it is the newer one's, and stays until that is written.
        const bool keptAgain = std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& later) {
            return later.number == job.number && later.folder == job.folder;
        });
        if (writingDropped_)
            removePicture(job.folder, job.number);
        else if (written && !keptAgain)
            ::unlink((job.folder + journalName(job.number)).c_str());
        writing_ = 0;
        writingDropped_ = false;
        lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
        --busy_;
        done_.notify_all();
    }
}

void PictureKeeper::flush() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    logWorkerLines();
}

void PictureKeeper::logWorkerLines() {
    std::vector<engine::ThreadLogBuffer::Line> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.swap(lines_);
    }
    engine::replay(lines);
}

} // namespace vellora::gallery
