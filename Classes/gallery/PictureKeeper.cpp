/*
 * Keeping a picture splits into a short part on the frame loop and a slow part on the worker.
 * keep() and recoverJournals() both end in enqueue(), which lists a ticket under the mutex and
 * posts write() to the worker. The ticket is how trim() reaches a job already posted: it sets the
 * dropped flag, and write() looks at it before and after writing the files. The numbering state
 * and the recent thumbnails are used without the lock, so they must stay off the worker.
 */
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

PictureKeeper::~PictureKeeper() = default;

int PictureKeeper::pending() const {
    return worker_.pending();
}

long PictureKeeper::keep(engine::Image picture, long number) {
    worker_.replayLines();
    if (picture.empty()) return 0;
    const std::string folder = folderPath();
    // Numbers are counted per folder, so a changed folder starts the count afresh.
    if (folder != lastFolder_) {
        lastFolder_ = folder;
        lastNumber_ = 0;
    }
    if (number <= 0) {
        const Listing listing = scanFolder(folder);
        // Journals count because their PNG may not be there yet, and lastNumber_ counts because
        // its files may be gone. With pictures up to 41, a journal 42 and lastNumber_ 42, the next
        // number is 43.
        long highest = lastNumber_;
        if (!listing.pictures.empty()) highest = std::max(highest, listing.pictures.back());
        if (!listing.journals.empty()) highest = std::max(highest, listing.journals.back());
        number = highest + 1;
        lastNumber_ = number;
        trim(folder, number);
    }
    // The journal must be in place before the job is posted, since write() removes it when done;
    // written later, it could stay behind.
    writeJournal(folder + journalName(number), picture);
    engine::Image thumbnail = makeThumbnail(picture);
    // recentThumbnail() returns the first match, so an older entry for the same picture has to go
    // first.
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
    // A number can have both a picture and a journal but counts once. Pictures 1 to 60 plus the
    // newest, 61, make 61 numbers, so the excess is 1 and picture 1 goes.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    const std::size_t excess = kept.size() > kMaxPictures ? kept.size() - kMaxPictures : 0;
    for (std::size_t i = 0; i < excess; ++i) {
        {
            // A picture still on its way would be written after its files are gone: the worker
            // skips it, or removes it once written.
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::shared_ptr<Ticket>& t : tickets_)
                if (t->number == kept[i] && t->folder == folder) t->dropped = true;
        }
        // A job finished before the flag was set has its files removed here; one that finishes
        // later sees the flag and removes them itself.
        removePicture(folder, kept[i]);
    }
}

void PictureKeeper::recoverJournals() {
    worker_.replayLines();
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
        // The empty thumbnail makes writePicture() build one from the picture.
        enqueue({folder, number, std::move(picture.image), {}});
    }
}

void PictureKeeper::enqueue(Job job) {
    auto ticket = std::make_shared<Ticket>(Ticket{job.folder, job.number});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tickets_.push_back(ticket);
    }
    worker_.post([this, ticket, job = std::move(job)] { write(ticket, job); });
}

void PictureKeeper::write(const std::shared_ptr<Ticket>& ticket, const Job& job) {
    // Call this only with mutex_ held.
    auto forget = [&] { tickets_.remove(ticket); };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ticket->dropped) return forget();
    }
    // The lock is not held while writing, so trim() on the frame loop need not wait for the disk.
    const bool written = writePicture(job.folder, job.number, job.picture, job.thumbnail);
    if (!written)
        engine::logAt(engine::LogLevel::Error, "gallery", "could not keep \"%s\"",
                      pictureName(job.number).c_str());

    std::lock_guard<std::mutex> lock(mutex_);
    // The journal now holds what was written, unless the picture was kept again meanwhile: then
    // it is the newer one's, and stays until that is written.
    auto self = std::find(tickets_.begin(), tickets_.end(), ticket);
    // Only tickets behind this one count. If picture 42 is kept twice, the first job leaves the
    // journal and the second removes it. A failed write leaves it too, for recoverJournals().
    const bool keptAgain =
        std::any_of(self == tickets_.end() ? self : std::next(self), tickets_.end(),
                    [&](const std::shared_ptr<Ticket>& later) {
                        return !later->dropped && later->number == job.number && later->folder == job.folder;
                    });
    if (ticket->dropped)
        removePicture(job.folder, job.number);
    else if (written && !keptAgain)
        ::unlink((job.folder + journalName(job.number)).c_str());
    forget();
}

void PictureKeeper::flush() {
    worker_.waitIdle();
}

} // namespace vellora::gallery
