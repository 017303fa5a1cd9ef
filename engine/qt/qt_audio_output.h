#pragma once

#include "engine/portaudio/portaudio_stream.h"
#include "engine/stream_audio_out.h"

#include <QObject>
#include <QTimer>

namespace orvalin {

/// The program's audio output for a Qt program: a PortAudio stream, the device over it, and a
/// timer on the UI thread that services the device (buffer-done notifications when the
/// buffer's last sample reaches the DAC, reclaiming buffers, idle stop). The timer runs every
/// millisecond while buffers are in flight, slowly while only an idle stop is pending, and not
/// at all otherwise.
class QtAudioOutput final : public QObject {
    Q_OBJECT
  public:
    explicit QtAudioOutput(QObject* parent = nullptr);
    ~QtAudioOutput() override;

    AudioOut& audioOut() { return device_; }
    TonePlayer& tonePlayer() { return device_; }
    StreamAudioOut& device() { return device_; }

  private:
    void tick();
    void schedule(StreamAudioOut::ServiceNeed need);

    PortAudioStream stream_;
    StreamAudioOut device_;
    QTimer timer_;
};

} // namespace orvalin
