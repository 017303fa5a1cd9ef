// SPDX-License-Identifier: GPL-3.0-or-later
// orvalin-words: says each of its words with espeak-ng into samples and writes them to stdout
// as one word stream (sounds/core/word_stream.h). The program runs it to count aloud; it is a
// program of its own because espeak-ng is one engine per process, and the program's engine
// already plays the tutor's speech.
//
//     orvalin-words VOICE-INDEX WORD...
//
// VOICE-INDEX is the tutor's choice, an index into espeakVoiceNames(); -1, or one beyond the
// list, keeps espeak-ng's default voice. Exits 1, saying why on stderr, when nothing was made.
#include "sounds/core/word_stream.h"
#include "tutor/speech/espeak_voices.h"

#include <charconv>
#include <cstdio>
#include <espeak-ng/speak_lib.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Brisker than espeak-ng's usual 175 words a minute, so that more of each word fits into a
// fast beat, and still clear.
constexpr int kWordsPerMinute = 230;
constexpr std::size_t kLongestWordSeconds = 3;

struct Collected {
    std::vector<std::int16_t> samples;
    std::size_t limit = 0;
};

int collect(short* wave, int count, espeak_EVENT* event) {
    auto& into = *static_cast<Collected*>(event->user_data);
    for (int i = 0; wave != nullptr && i < count && into.samples.size() < into.limit; ++i)
        into.samples.push_back(wave[i]);
    return into.samples.size() < into.limit ? 0 : 1; // 1: enough of a runaway word
}

int fail(const char* why) {
    std::fprintf(stderr, "orvalin-words: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return fail("usage: orvalin-words VOICE-INDEX WORD...");
    int voiceIndex = -1;
    const std::string_view index(argv[1]);
    if (std::from_chars(index.data(), index.data() + index.size(), voiceIndex).ec != std::errc{})
        return fail("the voice index is not a number");

    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return fail("espeak-ng could not be started");
    const std::vector<std::string> voices = orvalin::espeakVoiceNames();
    if (voiceIndex >= 0 && static_cast<std::size_t>(voiceIndex) < voices.size() &&
        espeak_SetVoiceByName(voices[static_cast<std::size_t>(voiceIndex)].c_str()) != EE_OK)
        return fail("the voice could not be chosen");
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetSynthCallback(collect);

    std::vector<std::vector<std::int16_t>> words;
    for (int i = 2; i < argc; ++i) {
        Collected word{{}, static_cast<std::size_t>(rate) * kLongestWordSeconds};
        const std::string text(argv[i]);
        if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &word) != EE_OK)
            return fail("espeak-ng could not say a word");
        espeak_Synchronize();
        words.push_back(std::move(word.samples));
    }
    espeak_Terminate();

    const std::vector<std::uint8_t> stream =
        orvalin::encodeWordStream(static_cast<std::uint32_t>(rate), words);
    if (std::fwrite(stream.data(), 1, stream.size(), stdout) != stream.size() ||
        std::fflush(stdout) != 0)
        return fail("the words could not be written");
    return 0;
}
