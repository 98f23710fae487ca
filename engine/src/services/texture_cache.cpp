#include "engine/texture_cache.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

void TextureCache::noteRequested(const std::string& fileName) {
    if (requestedSet_.insert(fileName).second) requested_.push_back(fileName);
}

RefPtr<Texture> TextureCache::loadFromFile(const std::string& fileName) {
    std::string reason;
    Files& files = Files::get();
    bool nameOk = !fileName.empty() && (fileName.front() == '/' || Files::isValidResourceName(fileName));
    std::string path = nameOk ? files.fullPathForFilename(fileName) : std::string();
    if (!nameOk) {
        reason = "invalid file name";
    } else if (path.empty()) {
        reason = fileName.front() == '/' && Files::fileExists(fileName) ? "outside the allowed folders"
                                                                        : "file not found";
    } else {
        ImageResult decoded = loadPngFile(path);
        if (decoded.ok()) {
            missing_.erase(fileName);
            return makeRef<Texture>(std::move(decoded.image), fileName);
        }
        reason = decoded.error;
    }

    missing_.insert(fileName);
    if (reported_.insert(fileName).second)
        logTagged("texture", "cannot load \"%s\": %s", fileName.c_str(), reason.c_str());
    return makeRef<Texture>(makePlaceholderImage(), fileName, true);
}

RefPtr<Texture> TextureCache::addImage(const std::string& fileName) {
    noteRequested(fileName);
    if (auto it = entries_.find(fileName); it != entries_.end()) return it->second.texture;
    RefPtr<Texture> texture = loadFromFile(fileName);
    entries_[fileName] = Entry{texture, true};
    return texture;
}

RefPtr<Texture> TextureCache::addImage(const std::string& key, Image image) {
    RefPtr<Texture> texture = makeRef<Texture>(std::move(image), key);
    entries_[key] = Entry{texture, false};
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
    std::erase_if(entries_, [](const auto& item) { return item.second.texture->refCount() == 1; });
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

void TextureCache::resetForTests() {
    entries_.clear();
    requested_.clear();
    requestedSet_.clear();
    missing_.clear();
    reported_.clear();
}

} // namespace engine
