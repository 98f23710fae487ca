// How loud a sound is, measured the way the generator matches its sounds to one another.
//
// The samples are weighted as the ear hears them (low rumble counts less, the presence range from
// about 2 kHz a little more: a low cut at 40 Hz and a +4 dB shelf from 1.7 kHz), cut into 100 ms
// blocks (50 ms apart), and the mean power of the blocks within 10 dB of the loudest one is the
// loudness, in dB against a full-scale square wave (a full-scale sine is -3 dB). Leaving out the
// quiet blocks means a snip-snip loop or a short click is judged by how loud it is while it
// sounds, not by the silence around it.
#pragma once

#include <vector>

namespace artgen {

// Every effect is made this loud, the music a little quieter so the tools stand out over it, and
// no sample of any file goes past the ceiling (-1 dBFS).
inline constexpr double kEffectLoudnessDb = -20.0;
inline constexpr double kMusicLoudnessDb = -24.0;
inline constexpr float kPeakCeiling = 0.89f;

double loudnessDb(const std::vector<float>& samples);
float peakOf(const std::vector<float>& samples);

} // namespace artgen
