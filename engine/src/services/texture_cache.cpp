#include "engine/texture_cache.h"

#include "engine/cores.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace engine {

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

void TextureCache::noteRequested(const std::string& fileName) {
    // The set keeps names unique; the vector keeps the order of first request for missingNames.
    if (requestedSet_.insert(fileName).second) requested_.push_back(fileName);
}

TextureCache::Resolved TextureCache::resolve(const std::string& fileName) {
    // An absolute path skips the resource-name check, but fullPathForFilename still has to accept
    // it.
    bool nameOk = !fileName.empty() && (fileName.front() == '/' || Files::isValidResourceName(fileName));
    if (!nameOk) return {{}, "invalid file name"};
    std::string path = Files::get().fullPathForFilename(fileName);
    if (!path.empty()) return {std::move(path), {}};
    return {{},
            fileName.front() == '/' && Files::fileExists(fileName) ? "outside the allowed folders"
                                                                   : "file not found"};
}

RefPtr<Texture> TextureCache::finishLoad(const std::string& fileName, const std::string& path,
                                         ImageResult decoded) {
    if (decoded.ok()) {
        missing_.erase(fileName);
        RefPtr<Texture> texture = makeRef<Texture>(std::move(decoded.image), fileName);
        // A packaged picture can be decoded again whenever its pixels are wanted back; one the game
        // writes itself (the photo, the gallery's) may have changed by then.
        const std::string writable = Files::get().writablePath();
        if (!path.empty() && path.compare(0, writable.size(), writable) != 0) texture->setSourceFile(path);
        return texture;
    }
    missing_.insert(fileName);
    if (reported_.insert(fileName).second)
        logAt(LogLevel::Warning, "texture", "cannot load \"%s\": %s", fileName.c_str(),
              decoded.error.c_str());
    return makeRef<Texture>(makePlaceholderImage(), fileName, true);
}

RefPtr<Texture> TextureCache::loadFromFile(const std::string& fileName) {
    Resolved where = resolve(fileName);
    if (where.path.empty()) {
        ImageResult failed;
        failed.error = std::move(where.reason);
        return finishLoad(fileName, {}, std::move(failed));
    }
    return finishLoad(fileName, where.path, loadPngFile(where.path));
}

unsigned TextureCache::preloadThreads() const {
    // The cores this process may use, not the machine's: more decoders than that only take turns.
    constexpr int kMaxDecoders = 64;
    return unsigned(workerThreads(int(std::min(preloadThreads_, unsigned(kMaxDecoders))), kMaxDecoders));
}

void TextureCache::preload(const std::vector<std::string>& names) {
    // Resolved here: the search paths belong to the frame-loop thread.
    struct Job {
        const std::string* name;
        std::string path;
        ImageResult decoded;
        std::exception_ptr failure;
    };
    std::vector<Job> jobs;
    std::set<std::string> queued;
    for (const std::string& name : names) {
        if (entries_.count(name) || !queued.insert(name).second) continue;
        Resolved where = resolve(name);
        if (where.path.empty()) continue; // nothing to decode: addImage below reports it
        jobs.push_back(Job{&name, std::move(where.path), {}, {}});
    }

    // Each thread takes the next undecoded file until none is left; the calling thread works too.
    std::atomic<std::size_t> next{0};
    auto work = [&jobs, &next] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].decoded = loadPngFile(jobs[i].path);
            } catch (...) {
                jobs[i].failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    const std::size_t helpers =
        std::min<std::size_t>(preloadThreads() - 1, jobs.size() > 0 ? jobs.size() - 1 : 0);
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the ones running share the rest
        }
    }
    work();
    for (std::thread& w : workers) w.join();

    std::size_t j = 0;
    for (const std::string& name : names) {
        if (entries_.count(name)) continue;
        RefPtr<Texture> texture;
        if (j < jobs.size() && jobs[j].name == &name) {
            Job& job = jobs[j++];
            // A decode that threw (out of memory reading the file) is retried here so the
            // exception reaches the caller just as it would from addImage.
            texture = job.failure ? loadFromFile(name) : finishLoad(name, job.path, std::move(job.decoded));
        } else {
            texture = loadFromFile(name);
        }
        entries_[name] = Entry{texture, true, ++uses_};
    }
}

RefPtr<Texture> TextureCache::addImage(const std::string& fileName) {
    noteRequested(fileName);
    if (auto it = entries_.find(fileName); it != entries_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.texture;
    }
    RefPtr<Texture> texture = loadFromFile(fileName);
    entries_[fileName] = Entry{texture, true, ++uses_};
    return texture;
}

RefPtr<Texture> TextureCache::addImage(const std::string& key, Image image) {
    RefPtr<Texture> texture = makeRef<Texture>(std::move(image), key);
    entries_[key] = Entry{texture, false, ++uses_};
    return texture;
}

RefPtr<Texture> TextureCache::textureForKey(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? RefPtr<Texture>() : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    entries_.erase(name);
}

void TextureCache::removeAllTextures() {
    entries_.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the cache holds the last reference.
    std::erase_if(entries_, [](const auto& item) { return item.second.texture->refCount() == 1; });
}

void TextureCache::trimUnused() {
    // The file-backed pictures only the cache holds, most recently used first.
    std::vector<std::map<std::string, Entry>::iterator> unused;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.fromFile && it->second.texture->refCount() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse > b->second.lastUse; });
    std::size_t kept = 0;
    bool dropped = false;
    for (const auto& it : unused) {
        const std::size_t bytes = it->second.texture->memoryBytes();
        if (kept + bytes <= unusedBudget_) {
            kept += bytes;
        } else {
            entries_.erase(it);
            dropped = true;
        }
    }
#if defined(__GLIBC__)
    // glibc keeps freed pixel buffers in its heaps (its mmap threshold rises past a picture's size
    // once one is freed, and the preload threads allocate in arenas of their own); hand the pages
    // back so the resident set really falls. About a millisecond, once per screen change.
    if (dropped) malloc_trim(0);
#else
    (void)dropped;
#endif
}

void TextureCache::reloadAllTextures() {
    for (auto& [name, entry] : entries_)
        if (entry.fromFile) entry.texture = loadFromFile(name);
}

std::vector<std::string> TextureCache::missingNames() const {
    std::vector<std::string> names;
    for (const auto& name : requested_)
        if (missing_.count(name)) names.push_back(name);
    return names;
}

void EngineReset::textureCache() {
    TextureCache& cache = TextureCache::get();
    cache.entries_.clear();
    cache.unusedBudget_ = TextureCache::kDefaultUnusedBudget;
    cache.uses_ = 0;
    cache.requested_.clear();
    cache.requestedSet_.clear();
    cache.missing_.clear();
    cache.reported_.clear();
}

} // namespace engine
