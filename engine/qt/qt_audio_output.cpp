#include "engine/qt/qt_audio_output.h"

#include <cmath>

namespace orvalin {
namespace {
// Connecting to the sound server, or finding the sound devices, takes time; do it once the
// windows are up, before the first Play.
constexpr int kPrepareDelayMs = 300;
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
    QTimer::singleShot(kPrepareDelayMs, this, [this] { stream_->prepare(); });
}

QtAudioOutput::~QtAudioOutput() {
    device_.setServiceRequest({});
}

void QtAudioOutput::tick() {
    const StreamAudioOut::ServiceDelay delay = device_.service();
    if (!delay) {
        timer_->stop();
        return;
    }
    // Rounded up: a notification may come a fraction of a millisecond late, never early.
    timer_->start(static_cast<int>(std::ceil(*delay * 1000.0)));
}

} // namespace orvalin
