#include "engine/qt/qt_audio_output.h"

#include "engine/portaudio/portaudio_stream.h"

namespace orvalin {
namespace {
constexpr int kFastIntervalMs = 1;
constexpr int kSlowIntervalMs = 250;
} // namespace

QtAudioOutput::QtAudioOutput(QObject* parent)
    : QtAudioOutput(std::make_unique<PortAudioStream>(), StreamAudioOut::Options{}, parent) {}

QtAudioOutput::QtAudioOutput(std::unique_ptr<AudioStream> stream, StreamAudioOut::Options options,
                             QObject* parent)
    : QObject(parent), stream_(std::move(stream)), device_(*stream_, options),
      timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("serviceTimer"));
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &QtAudioOutput::tick);
    device_.setServiceRequest([this] { schedule(StreamAudioOut::ServiceNeed::Fast); });
}

QtAudioOutput::~QtAudioOutput() {
    device_.setServiceRequest({});
}

void QtAudioOutput::tick() {
    schedule(device_.service());
}

void QtAudioOutput::schedule(StreamAudioOut::ServiceNeed need) {
    switch (need) {
    case StreamAudioOut::ServiceNeed::None:
        timer_->stop();
        break;
    case StreamAudioOut::ServiceNeed::Fast:
        if (!timer_->isActive() || timer_->interval() != kFastIntervalMs)
            timer_->start(kFastIntervalMs);
        break;
    case StreamAudioOut::ServiceNeed::Slow:
        if (!timer_->isActive() || timer_->interval() != kSlowIntervalMs)
            timer_->start(kSlowIntervalMs);
        break;
    }
}

} // namespace orvalin
