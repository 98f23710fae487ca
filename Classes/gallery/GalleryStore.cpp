/*
 * Stores gallery pictures as numbered files in one folder: a PNG, a smaller thumbnail PNG, and a
 * journal holding the raw pixels with a checksum. The number ties the three together; the name
 * functions build the file names and classify() reads them back, which is how scanFolder() sorts a
 * folder into pictures, journals and foreign files. Folder arguments are joined to names directly,
 * so they must end with a slash. Writers report failure through their result and the log, while
 * readJournal() returns either an image or a reason.
 */
#include "gallery/GalleryStore.h"

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/png_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellora::gallery {

namespace {

// numbered() spells out the same prefix and width in its format string, so these constants and
// that string must change together.
constexpr std::string_view kPrefix = "picture-";
constexpr int kDigits = 8;

// Zero padding gives 12 the name "picture-00000012" plus the suffix. classify() reads exactly
// eight digits, so numbers have to stay within 99999999 to be recognised again.
std::string numbered(long number, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "picture-%08ld%s", number, suffix);
    return name;
}

constexpr char kJournalMagic[8] = {'V', 'K', 'E', 'E', 'P', '0', '1', '\n'};
constexpr std::size_t kJournalHeader = 16; // magic, width, height (little-endian 32 bits)

// FNV-1a over 64-bit words: cheap next to the copy, and enough to tell a torn or damaged file.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    // Whole words are mixed in the machine's own byte order, then the last size % 8 bytes one at a
    // time. The result therefore depends on the data's length and order, and changing either loop
    // makes existing journals fail their check.
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

void put32(std::uint8_t* at, std::uint32_t v) {
    // The lowest byte goes first whatever the machine: 768 is 0x300 and is stored as 0, 3, 0, 0.
    for (int k = 0; k < 4; ++k) at[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(at[k]) << (8 * k);
    return v;
}

// write() may accept only part of the data, so the loop carries on from what was taken. A call
// interrupted by a signal is repeated, and one that takes nothing is reported as a full disk,
// since errno is not set then.
bool writeAllTo(int fd, const std::uint8_t* data, std::size_t size, int& err) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The PNG is encoded completely in memory first, so an encoding failure leaves a file already at
// this path untouched.
bool writeImage(const std::string& path, const engine::Image& image) {
    const engine::PngEncodeResult png = engine::encodePng(image, true, engine::PngEncodeOptions::capture());
    if (!png.ok()) {
        engine::logAt(engine::LogLevel::Error, "gallery", "cannot encode \"%s\": %s", path.c_str(),
                      png.error.c_str());
        return false;
    }
    return engine::Files::writeFileAtomic(path, png.bytes);
}

} // namespace

std::string folderPath() {
    const std::string folder = engine::Files::get().writablePath() + kFolderName;
    engine::makeDirectories(folder);
    return folder;
}

std::string pictureName(long number) {
    return numbered(number, ".png");
}

std::string thumbnailName(long number) {
    return numbered(number, "-thumb.png");
}

std::string journalName(long number) {
    return numbered(number, ".png.keeping");
}

FileName classify(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + kDigits) return {};
    const std::string_view digits = name.substr(kPrefix.size(), kDigits);
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // All eight characters must be used up, so "12ab5678" is refused. from_chars accepts a minus
    // sign, which is why "-0000005" has to be caught by the test for a positive number.
    if (error != std::errc() || end != digits.data() + digits.size() || number <= 0) return {};
    // The rest must match a suffix exactly. The temporary file of writeJournal(), ending in
    // ".png.keeping.part", therefore counts as foreign and never as a journal.
    const std::string_view suffix = name.substr(kPrefix.size() + kDigits);
    if (suffix == ".png") return {FileKind::Picture, number};
    if (suffix == "-thumb.png") return {FileKind::Thumbnail, number};
    if (suffix == ".png.keeping") return {FileKind::Journal, number};
    return {};
}

// A folder that cannot be opened gives an empty listing, the same result as an empty folder.
Listing scanFolder(const std::string& folder) {
    Listing out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Subfolders and entries that cannot be examined are listed as foreign, even if their
        // names look like a picture's.
        if (::stat((folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            out.foreign.push_back(name);
            continue;
        }
        const FileName what = classify(name);
        switch (what.kind) {
        case FileKind::Picture:
            out.pictures.push_back(what.number);
            break;
        case FileKind::Journal:
            out.journals.push_back(what.number);
            break;
        case FileKind::Thumbnail:
            break; // found through its picture
        case FileKind::Foreign:
            out.foreign.push_back(name);
            break;
        }
    }
    ::closedir(dir);
    // readdir() promises no order; sorting puts the lowest picture number first.
    std::sort(out.pictures.begin(), out.pictures.end());
    std::sort(out.journals.begin(), out.journals.end());
    std::sort(out.foreign.begin(), out.foreign.end());
    return out;
}

// An empty picture gives an empty thumbnail. Otherwise each side is at least 1, even when the
// picture's side is smaller than the divisor.
engine::Image makeThumbnail(const engine::Image& picture) {
    engine::Image thumb;
    if (picture.empty()) return thumb;
    thumb.width = std::max(1, picture.width / kThumbDivisor);
    thumb.height = std::max(1, picture.height / kThumbDivisor);
    thumb.pixels.resize(static_cast<std::size_t>(thumb.width) * thumb.height * 4);
    // Each thumbnail pixel averages the source block that maps onto it; blocks tile the whole
    // picture, so the last row and column take what a division leaves over.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(thumb.width) * 4);
    for (int ty = 0; ty < thumb.height; ++ty) {
        // Each block ends where the next begins. With 10 source rows and 3 thumbnail rows the
        // blocks are 0-3, 3-6 and 6-10, end excluded, so no row is skipped or counted twice. The
        // wider type is meant for the product, which is formed before the division.
        const int y0 = static_cast<int>(static_cast<long>(ty) * picture.height / thumb.height);
        const int y1 = static_cast<int>(static_cast<long>(ty + 1) * picture.height / thumb.height);
        std::fill(sums.begin(), sums.end(), 0u);
        // One entry more than there are columns, so that block tx can read its end from entry tx +
        // 1.
        std::vector<int> columns(static_cast<std::size_t>(thumb.width) + 1);
        for (int tx = 0; tx <= thumb.width; ++tx)
            columns[static_cast<std::size_t>(tx)] =
                static_cast<int>(static_cast<long>(tx) * picture.width / thumb.width);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = picture.row(y);
            for (int tx = 0; tx < thumb.width; ++tx) {
                std::uint32_t* sum = &sums[static_cast<std::size_t>(tx) * 4];
                for (int x = columns[static_cast<std::size_t>(tx)];
                     x < columns[static_cast<std::size_t>(tx) + 1]; ++x) {
                    const std::uint8_t* p = row + x * 4;
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    sum[3] += p[3];
                }
            }
        }
        std::uint8_t* out = thumb.row(ty);
        for (int tx = 0; tx < thumb.width; ++tx) {
            // While the thumbnail is no larger than the picture, every block holds at least one
            // pixel and the division is defined. Adding half the count rounds to nearest: a sum of
            // 11 over 4 pixels gives (11 + 2) / 4 = 3, where plain division gives 2.
            const std::uint32_t count = static_cast<std::uint32_t>(y1 - y0) *
                                        static_cast<std::uint32_t>(columns[static_cast<std::size_t>(tx) + 1] -
                                                                   columns[static_cast<std::size_t>(tx)]);
            for (int c = 0; c < 4; ++c)
                out[tx * 4 + c] = static_cast<std::uint8_t>(
                    (sums[static_cast<std::size_t>(tx) * 4 + c] + count / 2) / count);
        }
    }
    return thumb;
}

bool writeThumbnail(const std::string& folder, long number, const engine::Image& thumbnail) {
    return writeImage(folder + thumbnailName(number), thumbnail);
}

// The result speaks for the picture alone. If the picture fails, no thumbnail is attempted; if
// only the thumbnail fails, that is logged and the call still succeeds. An empty thumbnail
// argument means one is made from the picture here.
bool writePicture(const std::string& folder, long number, const engine::Image& picture,
                  const engine::Image& thumbnail) {
    if (!writeImage(folder + pictureName(number), picture)) return false;
    if (!writeThumbnail(folder, number, thumbnail.empty() ? makeThumbnail(picture) : thumbnail))
        engine::logTagged("gallery", "no thumbnail for \"%s\" yet", pictureName(number).c_str());
    return true;
}

// Layout is a 16-byte header, the pixels, then an 8-byte checksum of the pixels alone, so a 2 x 1
// picture takes 16 + 8 + 8 = 32 bytes. The pixel buffer must hold exactly width x height x 4
// bytes, or readJournal() will turn the file down.
bool writeJournal(const std::string& path, const engine::Image& picture) {
    std::uint8_t header[kJournalHeader];
    std::memcpy(header, kJournalMagic, sizeof kJournalMagic);
    put32(header + 8, static_cast<std::uint32_t>(picture.width));
    put32(header + 12, static_cast<std::uint32_t>(picture.height));
    std::uint8_t trailer[8];
    const std::uint64_t sum = checksum(picture.pixels.data(), picture.pixels.size());
    put32(trailer, static_cast<std::uint32_t>(sum));
    put32(trailer + 4, static_cast<std::uint32_t>(sum >> 32));

    // The data goes to a neighbouring file that is renamed only after every write and the close
    // succeeded, so a failed write does not replace a journal already at this path.
    const std::string temp = path + ".part";
    const char* step = nullptr;
    int err = 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        step = "create";
        err = errno;
    } else {
        if (!writeAllTo(fd, header, sizeof header, err) ||
            !writeAllTo(fd, picture.pixels.data(), picture.pixels.size(), err) ||
            !writeAllTo(fd, trailer, sizeof trailer, err))
            step = "write";
        // The file is closed even after a failed write, and close() can itself report an error;
        // the first failure is the one kept for the log.
        if (::close(fd) != 0 && !step) {
            step = "close";
            err = errno;
        }
        if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
            step = "rename";
            err = errno;
        }
        if (step) ::unlink(temp.c_str());
    }
    if (step)
        engine::logAt(engine::LogLevel::Error, "gallery", "cannot write \"%s\": %s: %s", path.c_str(), step,
                      std::strerror(err));
    return step == nullptr;
}

JournalResult readJournal(const std::string& path) {
    engine::FileData file = engine::Files::readFile(path, engine::kPictureFileLimit);
    if (!file.ok()) return {{}, file.error};
    const std::vector<std::uint8_t>& b = file.bytes;
    // The size test comes first because the fields below are read at fixed offsets.
    if (b.size() < kJournalHeader + 8 || std::memcmp(b.data(), kJournalMagic, sizeof kJournalMagic) != 0)
        return {{}, "not a journal"};
    const std::uint32_t w = get32(b.data() + 8), h = get32(b.data() + 12);
    // Both sides are bounded before they are multiplied, so damaged dimensions do not decide the
    // expected size.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(engine::kMaxImageSide) ||
        h > static_cast<std::uint32_t>(engine::kMaxImageSide))
        return {{}, "not a journal"};
    const std::size_t pixels = static_cast<std::size_t>(w) * h * 4;
    // The length must match exactly, so a file with extra bytes at the end is refused with the
    // same message as a short one.
    if (b.size() != kJournalHeader + pixels + 8) return {{}, "file is truncated"};
    const std::uint64_t sum = get32(b.data() + kJournalHeader + pixels) |
                              static_cast<std::uint64_t>(get32(b.data() + kJournalHeader + pixels + 4)) << 32;
    if (checksum(b.data() + kJournalHeader, pixels) != sum) return {{}, "checksum mismatch"};
    JournalResult out;
    out.image.width = static_cast<int>(w);
    out.image.height = static_cast<int>(h);
    out.image.pixels.assign(b.begin() + kJournalHeader,
                            b.begin() + static_cast<std::ptrdiff_t>(kJournalHeader + pixels));
    return out;
}

// The results of unlink() are ignored, so a number with only some of its three files, or none, is
// fine.
void removePicture(const std::string& folder, long number) {
    for (const std::string& name : {pictureName(number), thumbnailName(number), journalName(number)})
        ::unlink((folder + name).c_str());
}

} // namespace vellora::gallery
