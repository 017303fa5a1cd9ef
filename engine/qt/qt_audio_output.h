// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"
#include "engine/stream_audio_out.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace orvalin {

/// The program's audio output for a Qt program: a physical stream, the device over it, and a timer
/// on the UI thread that services the device (buffer-done notifications when the buffer's last
/// sample reaches the DAC, reclaiming buffers, idle stop). The timer, a single-shot child named
/// "serviceTimer", is armed for the moment the device says the next notification is due, so a
/// playing metronome wakes the UI thread about once per beat; with nothing to do it is not armed at
/// all. The stream begins connecting shortly after start-up, without waiting for the answer. The
/// stream wakes the UI thread from its own thread through an eventfd, watched by a socket notifier,
/// when its connection changes (the sound server went away or answered).
class QtAudioOutput final : public QObject {
    Q_OBJECT
  public:
    explicit QtAudioOutput(std::unique_ptr<AudioStream> stream,
                           StreamAudioOut::Options options = {}, QObject* parent = nullptr);
    ~QtAudioOutput() override;

    AudioOut& audioOut() { return device_; }
    TonePlayer& tonePlayer() { return device_; }
    StreamAudioOut& device() { return device_; }

  private:
    void tick();
    void woken();

    std::unique_ptr<AudioStream> stream_;
    int wakeFd_ = -1;
    StreamAudioOut device_;
    QTimer* timer_;
};

} // namespace orvalin
