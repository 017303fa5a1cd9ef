#include "engine/portaudio/portaudio_stream.h"

#include "engine/audio_format.h"
#include "engine/portaudio/stderr_silencer.h"
#include "engine/stream_renderer.h"

#include <pa_linux_alsa.h>
#include <portaudio.h>

namespace orvalin {
namespace {

int renderCallback(const void* /*input*/, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags /*flags*/,
                   void* userData) noexcept {
    // Some host APIs leave the DAC time at 0; the current time is then the best estimate.
    const double dacTime =
        time->outputBufferDacTime > 0 ? time->outputBufferDacTime : time->currentTime;
    static_cast<StreamRenderer*>(userData)->render(static_cast<std::int16_t*>(output), frames,
                                                   dacTime);
    return paContinue;
}

} // namespace

PortAudioStream::PortAudioStream(Options options) : options_(options) {}

PortAudioStream::~PortAudioStream() {
    stop();
    terminate();
}

bool PortAudioStream::start(StreamRenderer& renderer) {
    if (stream_ != nullptr)
        return true;
    const StderrSilencer quiet;
    const auto fail = [this](const char* what, PaError error) {
        lastError_ = std::string(what) + ": " + Pa_GetErrorText(error);
        stop();
        // The next start initialises again and so sees devices that appeared meanwhile.
        terminate();
        return false;
    };
    if (!initialised_) {
        if (const PaError error = Pa_Initialize(); error != paNoError) {
            lastError_ = std::string("cannot initialise PortAudio: ") + Pa_GetErrorText(error);
            return false;
        }
        initialised_ = true;
    }
    PaStreamParameters parameters{};
    parameters.device = Pa_GetDefaultOutputDevice();
    if (parameters.device == paNoDevice)
        return fail("no default output device", paDeviceUnavailable);
    parameters.channelCount = kChannels;
    parameters.sampleFormat = paInt16;
    parameters.suggestedLatency = options_.suggestedLatency;

    PaStream* stream = nullptr;
    if (const PaError error =
            Pa_OpenStream(&stream, nullptr, &parameters, kSampleRate, options_.framesPerBuffer,
                          paClipOff, renderCallback, &renderer);
        error != paNoError)
        return fail("cannot open the output stream", error);
    stream_ = stream;
    // A click that stutters when the desktop is busy is useless: ask for a real-time audio
    // thread. Where the system does not allow it, PortAudio quietly keeps a normal one.
    if (Pa_GetHostApiInfo(Pa_GetDeviceInfo(parameters.device)->hostApi)->type == paALSA)
        PaAlsa_EnableRealtimeScheduling(stream, 1);
    if (const PaError error = Pa_StartStream(stream); error != paNoError)
        return fail("cannot start the output stream", error);
    return true;
}

void PortAudioStream::stop() {
    const StderrSilencer quiet;
    if (stream_ != nullptr) {
        auto* stream = static_cast<PaStream*>(stream_);
        Pa_AbortStream(stream);
        Pa_CloseStream(stream);
        stream_ = nullptr;
    }
}

void PortAudioStream::terminate() {
    if (!initialised_)
        return;
    const StderrSilencer quiet;
    Pa_Terminate();
    initialised_ = false;
}

double PortAudioStream::now() const {
    return stream_ != nullptr ? Pa_GetStreamTime(static_cast<PaStream*>(stream_)) : 0.0;
}

double PortAudioStream::outputLatency() const {
    if (stream_ == nullptr)
        return 0.0;
    const PaStreamInfo* info = Pa_GetStreamInfo(static_cast<PaStream*>(stream_));
    return info != nullptr ? info->outputLatency : 0.0;
}

} // namespace orvalin
