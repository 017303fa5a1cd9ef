#include "engine/qt/qt_audio_output.h"

namespace orvalin {
namespace {
constexpr int kFastIntervalMs = 1;
constexpr int kSlowIntervalMs = 250;
} // namespace

QtAudioOutput::QtAudioOutput(QObject* parent) : QObject(parent), device_(stream_) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtAudioOutput::tick);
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
        timer_.stop();
        break;
    case StreamAudioOut::ServiceNeed::Fast:
        if (!timer_.isActive() || timer_.interval() != kFastIntervalMs)
            timer_.start(kFastIntervalMs);
        break;
    case StreamAudioOut::ServiceNeed::Slow:
        if (!timer_.isActive() || timer_.interval() != kSlowIntervalMs)
            timer_.start(kSlowIntervalMs);
        break;
    }
}

} // namespace orvalin
