// Keeps the child's finished pictures in the gallery without holding up the frame that leaves the
// decoration screen.
//
// keep() does only what must happen before the screen goes: it takes a number and writes the
// picture's journal, the pixels as they are, renamed into place but not synced (a copy into the
// system's file cache, which outlives the process; GalleryStore.h). A worker
// thread then compresses the picture, writes it and its thumbnail atomically and removes the
// journal. If the process dies first, the next launch finds the journal and finishes the job
// (recoverJournals), so a picture handed to keep() survives a kill.
//
// Contract
// - keep(picture, number): number 0 takes the next number in the folder (one past the highest
//   there, or kept by this process); another number writes that picture again (the same visit of
//   the decoration screen kept again after the app went to the background). Returns the number,
//   or 0 when even the journal could not be written (the reason is logged; the worker still
//   tries the real write). Past kMaxPictures the oldest pictures go, right away.
// - flush() waits until every picture handed over is written (or has failed), then logs what the
//   worker logged. The app going to the background and the game shutting down flush; so do the
//   gallery screen and the tests before they look at the folder.
// - A failed write is logged and never stops the game.
// - keep, flush and recoverJournals are for the frame-loop thread.
#pragma once

#include "engine/job_thread.h"
#include "engine/texture.h"

#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace vellora::gallery {

class PictureKeeper {
public:
    static PictureKeeper& get();
    ~PictureKeeper();

    long keep(engine::Image picture, long number = 0);
    void flush();
    // Finishes the pictures a killed process left as journals; a damaged journal is logged and
    // removed.
    void recoverJournals();

    // Pictures handed over and not yet written.
    int pending() const;
    // The thumbnail of a picture kept by this process lately (the last few), made when it was
    // kept; empty when there is none. The gallery opened right after a keep shows it before the
    // worker has written its file.
    engine::Image recentThumbnail(const std::string& folder, long number) const;

private:
    PictureKeeper() = default;
    struct Job {
        std::string folder;
        long number = 0;
        engine::Image picture;
        engine::Image thumbnail;
    };
    // A picture handed to the worker and not yet done with, and whether the trim took it
    // meanwhile: then the worker skips it, or removes what it wrote, so a picture past the limit
    // never comes back.
    struct Ticket {
        std::string folder;
        long number = 0;
        bool dropped = false;
    };
    struct Recent {
        std::string folder;
        long number = 0;
        engine::Image thumbnail;
    };
    void enqueue(Job job);
    void write(const std::shared_ptr<Ticket>& ticket, const Job& job);
    void trim(const std::string& folder, long newest);

    mutable std::mutex mutex_;                   // guards tickets_ and their dropped flags
    std::list<std::shared_ptr<Ticket>> tickets_; // in the order they were handed over
    std::deque<Recent> recent_;                  // frame-loop thread only
    long lastNumber_ = 0;
    std::string lastFolder_;
    // Last, so it is joined (finishing what was handed over) while the rest is still here.
    engine::JobThread worker_;
};

} // namespace vellora::gallery
