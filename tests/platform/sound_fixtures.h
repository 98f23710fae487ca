// Sound files for the tests of the desktop's sound, made in the test (nothing large is kept in
// the repository): the game's own kind of WAV in every encoding and shape a WAV may have, Ogg
// Vorbis, and the hostile files found in play: lying headers, absurd rates and channel counts,
// other formats under a sound's name, and sounds far too long to decode whole.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace soundtest {

struct SoundCase {
    std::string name;                                 // the case, as a test name
    std::function<std::vector<std::uint8_t>()> bytes; // made when written
    std::uintmax_t sparseSize = 0; // > 0: the file is `bytes` then zeros (a hole) up to this size
    bool effectPlays = false;      // decoded and played as an effect (at most 30 s)
    bool musicPlays = false;       // ... as the music (at most 10 minutes)
    double seconds = 0;            // when it plays: how long it lasts
    std::string reason;            // when refused: a part of the reason given
};

inline void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

// Every case (cheap: the files are made only by writeSound); Ogg Vorbis and the encoded WAVs are
// written with libsndfile.
std::vector<SoundCase> soundCases();

// Writes the case's file at `path`.
void writeSound(const SoundCase& c, const std::string& path);

} // namespace soundtest
