// The generator's single table of everything it makes, and the means to make it.
//
// Every file the game loads is one Asset: a name (exactly as the game asks for it, or for a sound
// its stem: the game asks for "Shower.m4a" and plays "Shower.ogg"), the group it is reviewed in, and
// how to produce it: PNG pictures are painted on a cleared canvas of their declared size, sounds
// and particle descriptions produce their bytes. The declared size is part of the table
// so that layout checks need no rendering.
#pragma once

#include "engine/texture.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace artgen {

enum class Group { Characters, Hair, Tools, Accessories, Decoration, Backgrounds, Sounds, Particles };
const char* groupName(Group g);

struct Asset {
    std::string name;
    Group group = Group::Characters;
    int width = 0, height = 0;                   // pictures only
    std::function<void(cairo_t*)> paint;         // pictures: draw on a transparent width x height canvas
    std::function<std::string()> bytes;          // sounds and particle files: the whole file
    std::function<std::vector<float>()> samples; // sounds: what the file encodes, as synthesised
    bool isPicture() const { return static_cast<bool>(paint); }
};

using AssetList = std::vector<Asset>;

// The whole table, in a fixed order (the order of manifest.txt).
const AssetList& manifest();

// Adders, one per family of art; manifest() calls them in turn.
void addCharacterArt(AssetList& out);
void addHairArt(AssetList& out);
void addToolArt(AssetList& out);
void addInterfaceArt(AssetList& out);
void addAccessoryArt(AssetList& out);
void addDecorationArt(AssetList& out);
void addGalleryArt(AssetList& out);
void addBackgroundArt(AssetList& out);
void addSounds(AssetList& out);
void addParticles(AssetList& out);

// Convenience for adders.
void addPicture(AssetList& out, std::string name, Group g, int w, int h, std::function<void(cairo_t*)> paint);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Paints a picture asset into a new ARGB32 surface of its declared size.
Surface render(const Asset& a);
// A painted surface as the engine's premultiplied pixels, and whether every pixel is opaque
// (such a picture is written as RGB).
struct Picture {
    engine::Image image;
    bool opaque = true;
};
Picture pictureOf(cairo_surface_t* s);
// The PNG file of a surface as the game gets it (the engine's writer at its strongest setting,
// straight alpha, no ancillary chunks), as bytes; empty, with the reason printed, on failure.
std::string encodePng(cairo_surface_t* s);
// The same picture written quickly, for review sheets.
std::string encodeReviewPng(cairo_surface_t* s);
// The bytes of `file` when they are what encodePng would write for `p`: the same colour type and,
// decoded, exactly p's pixels (the encoder is deterministic and lossless, so a file written by
// the same generator passes). Empty otherwise, or when the file cannot be read.
std::string reusablePng(const Picture& p, const std::filesystem::path& file);
// The bytes of any asset as written to disk. A picture whose file in `reuseDir` passes
// reusablePng is taken from there instead of being encoded again.
std::string fileBytes(const Asset& a, const std::filesystem::path& reuseDir = {});

// Writes every asset into dir (created if needed) with `jobs` threads, then manifest.txt;
// pictures already written in `reuseDir` (another build's asset folder, or dir itself) are
// reused as fileBytes says; then writeManifest. Returns false and prints the reason on the first
// file that cannot be written.
bool writeAll(const std::filesystem::path& dir, unsigned jobs, const std::filesystem::path& reuseDir = {});

// Writes dir/manifest.txt, one name a line, and removes the files that the manifest it replaces
// listed and `names` does not (plain names only: nothing outside dir is touched). False, with the
// reason printed, when the manifest cannot be written (nothing is removed then).
bool writeManifest(const std::filesystem::path& dir, const std::vector<std::string>& names);

} // namespace artgen
