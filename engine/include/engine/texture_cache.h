// The process-wide texture cache: pictures loaded by file name and shared by every sprite.
//
// Contract
// - addImage(fileName) never returns null. The name is resolved through the Files search paths
//   (see files.h), decoded once and cached under the name as given. A missing or unreadable
//   file logs one line, `texture: cannot load "NAME": REASON`, and yields a placeholder texture
//   (Texture::isPlaceholder(), the checkerboard of image.h) which is cached under the name like
//   a real one. The line is logged once per name for the life of the process (or until the
//   engine is reset, engine_reset.h), even when the cache is emptied and the name asked for again.
// - addImage(key, image) registers a picture made in memory (a capture) under `key`, replacing
//   any texture cached under that key, and returns the new texture.
// - Textures are reference counted: the cache holds one reference, each sprite another. Dropping
//   textures from the cache (removeAllTextures, removeUnusedTextures, removeTextureForKey,
//   reloadAllTextures) never frees a texture something else still holds.
// - removeUnusedTextures() drops the textures whose only holder is the cache.
// - reloadAllTextures() decodes every file-backed entry again from disk into new Texture
//   objects (after the drawing surface was re-created, or the files changed); textures
//   registered with addImage(key, image) are kept as they are. Holders of the old objects keep
//   drawing the old pixels. A name that was a placeholder is retried; a file that no longer
//   loads becomes a placeholder, logged under the once-per-name rule above.
// - requestedNames() lists every file name ever passed to addImage(fileName), once each, in
//   first-request order; missingNames() those whose latest load gave a placeholder. The asset checks use them
//   to find names the game asked for and the art pipeline did not make.
// - preload(names) decodes the named files that are not cached yet on worker threads, which it
//   joins before returning, and caches them exactly as addImage(name) would have: the same
//   textures, placeholders, missing names and `cannot load` lines (logged on the calling thread,
//   in list order, once per name). It does not count as a request: requestedNames() still lists
//   what addImage was asked for. Names already cached, repeated names and keys of registered
//   images are left alone. It uses at most preloadThreads() threads, the calling one included.
// - setPreloadThreads(n) sets that limit: 0 (the default) means one per core the process may
//   use (its affinity mask, cores.h); any value is clamped to 1..that number (and 64).
// - Budget: trimUnused() keeps every texture something besides the cache holds (the running
//   screen's pictures) and every picture registered with addImage(key, image), and of the other
//   file-backed textures only the most recently used, up to unusedBudget() bytes of pixels; the
//   rest are dropped, least recently used first (asked for again, they are decoded again), and
//   where the C library can (glibc's malloc_trim) the freed pages go back to the system. The
//   director calls it each time the running scene has changed, so the pictures of the screens
//   left behind stay within the budget while going back to one of them is often free.
//   setUnusedBudget(bytes) changes the budget (kDefaultUnusedBudget; 0 keeps only what is held).
// - Single-threaded: call from the frame-loop thread only. preload's workers only read and
//   decode files; nothing they make is visible to the game before they are joined.
#pragma once

#include "engine/image.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    // Pixel bytes of unheld pictures kept beyond the running screen's: about four full-screen
    // pictures, so the pictures the salons share with each other survive going from one to
    // the next.
    static constexpr std::size_t kDefaultUnusedBudget = std::size_t{4} << 20;

    static TextureCache& get();

    RefPtr<Texture> addImage(const std::string& fileName);
    RefPtr<Texture> addImage(const std::string& key, Image image);

    // Decodes the files that are not cached yet in parallel; see the contract above.
    void preload(const std::vector<std::string>& names);
    void setPreloadThreads(unsigned threads) { preloadThreads_ = threads; }
    unsigned preloadThreads() const;

    // The texture cached under `name` (a file name or a key), or null.
    RefPtr<Texture> textureForKey(const std::string& name) const;

    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    void removeUnusedTextures();
    void reloadAllTextures();
    // Drops unheld file-backed textures beyond the budget, least recently used first.
    void trimUnused();
    void setUnusedBudget(std::size_t bytes) { unusedBudget_ = bytes; }
    std::size_t unusedBudget() const { return unusedBudget_; }

    std::size_t size() const { return entries_.size(); }

    const std::vector<std::string>& requestedNames() const { return requested_; }
    std::vector<std::string> missingNames() const;

private:
    friend struct EngineReset; // engine_reset.h: a fresh start for hosts and tests
    struct Entry {
        RefPtr<Texture> texture;
        bool fromFile = false;
        std::uint64_t lastUse = 0; // the cache's use counter when it was last asked for
    };

    // Where a file name leads: a full path to read, or why there is none.
    struct Resolved {
        std::string path; // empty when `reason` says why nothing can be read
        std::string reason;
    };
    static Resolved resolve(const std::string& fileName);
    RefPtr<Texture> loadFromFile(const std::string& fileName);
    // Makes the texture for a decoded (or failed) file, noting and logging a failure.
    RefPtr<Texture> finishLoad(const std::string& fileName, const std::string& path, ImageResult decoded);
    void noteRequested(const std::string& fileName);

    std::map<std::string, Entry> entries_;
    std::vector<std::string> requested_;
    std::set<std::string> requestedSet_;
    std::set<std::string> missing_;
    std::set<std::string> reported_;
    unsigned preloadThreads_ = 0;
    std::size_t unusedBudget_ = kDefaultUnusedBudget;
    std::uint64_t uses_ = 0;
};

} // namespace engine
