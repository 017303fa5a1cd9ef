// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/qt/qt_audio_output.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvalin {
namespace {
// Connecting to the sound server takes round trips; begin once the windows are up, before the
// first Play. Nothing waits for the answer.
constexpr int kConnectDelayMs = 300;
} // namespace

QtAudioOutput::QtAudioOutput(std::unique_ptr<AudioStream> stream, StreamAudioOut::Options options,
                             QObject* parent)
    : QObject(parent), stream_(std::move(stream)), device_(*stream_, options),
      timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("serviceTimer"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QtAudioOutput::tick);
    device_.setServiceRequest([this] { timer_->start(0); });
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ >= 0) {
        auto* notifier = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &QtAudioOutput::woken);
        // Writing to an eventfd neither blocks nor allocates: safe on the stream's thread.
        stream_->setWakeHandler([fd = wakeFd_] {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
        });
    }
    QTimer::singleShot(kConnectDelayMs, this, [this] { stream_->connectAsync(); });
}

QtAudioOutput::~QtAudioOutput() {
    device_.setServiceRequest({});
    // The stream stops (joining its thread) before the eventfd it writes to is closed.
    stream_->stop();
    stream_->setWakeHandler({});
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void QtAudioOutput::woken() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
    tick();
}

void QtAudioOutput::tick() {
    const StreamAudioOut::ServiceDelay delay = device_.service();
    if (!delay) {
        timer_->stop();
        return;
    }
    // Rounded up: a notification may come a fraction of a millisecond late, never early. Kept
    // within a timer's range, whatever clock the delay came from.
    const double milliseconds = std::ceil(*delay * 1000.0);
    timer_->start(
        static_cast<int>(std::min(milliseconds, double{std::numeric_limits<int>::max()})));
}

} // namespace orvalin
