// The kept pictures on disk: the folder "gallery/" in the writable folder, one PNG per picture
// the child decorated and a small PNG thumbnail beside each.
//
// Names keep the order: "picture-00000042.png" is the 42nd picture kept in this folder, its
// thumbnail "picture-00000042-thumb.png". A picture being handed to the worker has a journal
// "picture-00000042.png.keeping" until its PNG is in place (PictureKeeper.h). Anything else in the
// folder (a temp file a kill left behind, a file some other program put there) is foreign: it is
// skipped and never deleted.
//
// Contract
// - Every write goes through Files::writeFileAtomic (temp file, fsync, rename), so the folder
//   holds each file old or new and whole, never torn. writePicture writes the picture first and
//   its thumbnail second: a picture without a thumbnail (a kill in between) gets one when the
//   gallery next opens.
// - These functions may run on a worker thread: they touch only the files and the PNG coder and
//   report through the log (a worker's ThreadLogBuffer).
// - Numbers are 1 .. 99999999; 0 means "none".
#pragma once

#include "engine/texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellora::gallery {

inline constexpr int kMaxPictures = 60;
// A thumbnail is the picture shrunk to a sixth across and down, near enough: 128 x 170 for the
// 768 x 1024 window.
inline constexpr int kThumbDivisor = 6;
inline constexpr const char* kFolderName = "gallery/";

// The gallery folder inside the writable folder, ending with '/', made when missing.
// Frame-loop thread only (it asks Files for the writable folder).
std::string folderPath();

std::string pictureName(long number);
std::string thumbnailName(long number);
std::string journalName(long number);

enum class FileKind { Picture, Thumbnail, Journal, Foreign };
struct FileName {
    FileKind kind = FileKind::Foreign;
    long number = 0;
};
// What a file name in the folder stands for; only the exact forms above count.
FileName classify(std::string_view name);

struct Listing {
    std::vector<long> pictures;       // oldest first
    std::vector<long> journals;       // oldest first
    std::vector<std::string> foreign; // names, sorted
};
// The folder's regular files sorted by kind; a missing folder is an empty listing.
Listing scanFolder(const std::string& folder);

// The picture shrunk by kThumbDivisor with every source pixel counted (premultiplied box average).
engine::Image makeThumbnail(const engine::Image& picture);

// Encodes and writes the picture, then its thumbnail (`thumbnail`, or made from the picture when
// empty). False (with the reason logged) when the picture could not be written; a failed
// thumbnail is logged and made again later.
bool writePicture(const std::string& folder, long number, const engine::Image& picture,
                  const engine::Image& thumbnail = {});
// Writes one thumbnail; false with the reason logged.
bool writeThumbnail(const std::string& folder, long number, const engine::Image& thumbnail);

// The journal of a picture on its way to its file: the premultiplied pixels as they are, after
// a small header, with a checksum at the end, so writing it costs a copy and reading it back
// tells a whole journal from a cut-short or damaged one. Written with a temp file and a rename
// but no sync: it has to outlive the process, not a power cut (the picture's own synced write
// follows moments later). False with the reason logged.
bool writeJournal(const std::string& path, const engine::Image& picture);
// The picture in a journal; an error ("not a journal", "file is truncated", "checksum
// mismatch", a file error) when it is not whole.
struct JournalResult {
    engine::Image image;
    std::string error;
    bool ok() const { return error.empty(); }
};
JournalResult readJournal(const std::string& path);

// Removes a picture with its thumbnail and journal. Missing files are fine.
void removePicture(const std::string& folder, long number);

} // namespace vellora::gallery
