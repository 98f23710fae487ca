// Ogg Vorbis encoding of the synthesised sounds through libvorbisenc and libogg.
//
// The stream's serial number is fixed and nothing else in the encoder is random, so the same
// samples always give the same file. Every sample goes in; the last page's granule position is
// the sample count, which decoders honour by dropping what the final block adds past it, so a
// decoded loop is exactly as long as the one that was synthesised and joins as it did.
#include "sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace artgen {
namespace {

// Any fixed value: a game file holds one stream, never chained or multiplexed with another.
constexpr int kStreamSerial = 0x56454c4c;
// Samples handed to the analysis at a time.
constexpr long kChunk = 4096;

// The encoder's state, released whatever happens.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false, streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

std::string encodeOggVorbis(const std::vector<float>& samples, float quality) {
    Encoder e;
    if (samples.empty() || vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) {
        std::fprintf(stderr, "artgen: cannot set up the Vorbis encoder (quality %.2f)\n", quality);
        return {};
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "artgen");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0) {
        std::fprintf(stderr, "artgen: cannot start the Vorbis encoder\n");
        return {};
    }
    e.analysing = true;
    ogg_stream_init(&e.stream, kStreamSerial);
    e.streaming = true;

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers on pages of their own, so that the audio starts on a fresh page.
    while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);

    const long total = static_cast<long>(samples.size());
    long at = 0;
    for (bool ended = false; !ended;) {
        const long n = std::min(kChunk, total - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                buffer[0][i] = std::clamp(samples[static_cast<std::size_t>(at + i)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&e.dsp, 0); // the end: the encoder flushes its last blocks
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    append(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        if (n == 0 && !ended) {
            std::fprintf(stderr, "artgen: the Vorbis encoder ended without its last page\n");
            return {};
        }
    }
    return out;
}

} // namespace artgen
