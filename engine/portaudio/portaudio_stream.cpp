// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/portaudio/portaudio_stream.h"

#include "engine/audio_format.h"
#include "engine/portaudio/stderr_silencer.h"
#include "engine/stream_renderer.h"

#include <pa_linux_alsa.h>
#include <portaudio.h>

namespace orvalin {
namespace {

int renderCallback(const void* /*input*/, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                   void* userData) noexcept {
    auto& context = *static_cast<PortAudioStream::CallbackContext*>(userData);
    double dacTime = time->outputBufferDacTime > 0 ? time->outputBufferDacTime : time->currentTime;
    if ((flags & paPrimingOutput) != 0 || dacTime <= 0) {
        // ALSA gives no times while it primes the device's buffer: take the stream clock,
        // which reads the system clock (vDSO, no kernel entry, cannot block), and put these
        // frames after the ones primed so far.
        dacTime = Pa_GetStreamTime(context.stream) +
                  static_cast<double>(context.primedFrames) / kSampleRate;
        context.primedFrames += frames;
    }
    context.renderer->render(static_cast<std::int16_t*>(output), frames, dacTime);
    return paContinue;
}

} // namespace

PortAudioStream::PortAudioStream(Options options) : options_(options) {}

PortAudioStream::~PortAudioStream() {
    stop();
    terminate();
}

bool PortAudioStream::initialise() {
    if (initialised_)
        return true;
    const StderrSilencer quiet;
    if (const PaError error = Pa_Initialize(); error != paNoError) {
        lastError_ = std::string("cannot initialise PortAudio: ") + Pa_GetErrorText(error);
        return false;
    }
    initialised_ = true;
    return true;
}

bool PortAudioStream::prepare() {
    return initialise();
}

bool PortAudioStream::start(StreamRenderer& renderer) {
    if (running_)
        return true;
    if (stream_ != nullptr && context_.renderer != &renderer)
        stop();
    context_.renderer = &renderer;
    context_.primedFrames = 0;
    if (!initialise())
        return false;
    const StderrSilencer quiet;
    const auto fail = [this](const char* what, PaError error) {
        lastError_ = std::string(what) + ": " + Pa_GetErrorText(error);
        stop();
        // The next start initialises again and so sees devices that appeared meanwhile.
        terminate();
        return false;
    };
    if (stream_ == nullptr) {
        PaStreamParameters parameters{};
        parameters.device = Pa_GetDefaultOutputDevice();
        if (parameters.device == paNoDevice)
            return fail("no default output device", paDeviceUnavailable);
        parameters.channelCount = kChannels;
        parameters.sampleFormat = paInt16;
        parameters.suggestedLatency = options_.suggestedLatency;

        // The device's buffer is filled by the callback rather than with silence, so what is
        // queued when the stream starts is the first thing heard, however deep the buffer.
        PaStream* stream = nullptr;
        if (const PaError error = Pa_OpenStream(
                &stream, nullptr, &parameters, kSampleRate, options_.framesPerBuffer,
                paClipOff | paPrimeOutputBuffersUsingStreamCallback, renderCallback, &context_);
            error != paNoError)
            return fail("cannot open the output stream", error);
        stream_ = stream;
        context_.stream = stream;
        // A click that stutters when the desktop is busy is useless: ask for a real-time
        // audio thread. Where the system does not allow it, PortAudio quietly keeps a normal
        // one.
        if (Pa_GetHostApiInfo(Pa_GetDeviceInfo(parameters.device)->hostApi)->type == paALSA)
            PaAlsa_EnableRealtimeScheduling(stream, 1);
    }
    if (const PaError error = Pa_StartStream(static_cast<PaStream*>(stream_)); error != paNoError)
        return fail("cannot start the output stream", error);
    running_ = true;
    return true;
}

void PortAudioStream::halt() {
    if (!running_)
        return;
    const StderrSilencer quiet;
    // Abort rather than stop: what the device has buffered is dropped, not played out.
    Pa_AbortStream(static_cast<PaStream*>(stream_));
    running_ = false;
}

void PortAudioStream::stop() {
    halt();
    if (stream_ != nullptr) {
        const StderrSilencer quiet;
        Pa_CloseStream(static_cast<PaStream*>(stream_));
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
