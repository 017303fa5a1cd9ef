// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/input_list.h"

#include "app/timing/wake_notifier.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace orvalin {
namespace {

// The sound server may not be connected yet at start-up: its inputs are asked for again.
constexpr int kRetryMs = 1000;
// ask() counts failed requests against this: ++attempts_ < 30 holds for the first 29, so there are
// at most 29 retries. The count is not reset afterwards.
constexpr int kAttempts = 30;

} // namespace

InputList::InputList(CaptureSource* capture, QObject* parent)
    : QObject(parent), capture_(capture), retry_(new QTimer(this)),
      changed_(new WakeNotifier(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &InputList::ask);
    connect(changed_, &WakeNotifier::woken, this, &InputList::ask);
    if (capture_ != nullptr)
        capture_->setSourcesChangedHandler(changed_->signaller());
}

// The source may outlive this object, so the handler is taken back before the notifier it signals
// is deleted with the other children.
InputList::~InputList() {
    if (capture_ != nullptr)
        capture_->setSourcesChangedHandler({});
}

// The result points into inputs_ and holds only until take() fills the list again.
const TimingInput* InputList::find(const std::string& name) const {
    const QString wanted = QString::fromStdString(name);
    for (const TimingInput& input : inputs_)
        if (input.name == wanted)
            return &input;
    return nullptr;
}

void InputList::ask() {
    if (capture_ == nullptr)
        return;
    const QPointer<InputList> self(this);
    const bool asked = capture_->listSources([self](std::vector<CaptureSource::Source> sources,
                                                    std::string defaultName, std::string error) {
        // Handed over to the UI thread, where the list may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, sources = std::move(sources), defaultName = std::move(defaultName),
             error = std::move(error)] {
                if (self)
                    self->take(sources, defaultName, error);
            },
            Qt::QueuedConnection);
    });
    // A request that could not be made is tried again by the single-shot timer; one that was made
    // starts no retry, even if its answer is an error.
    if (!asked && ++attempts_ < kAttempts)
        retry_->start();
}

void InputList::take(const std::vector<CaptureSource::Source>& sources,
                     const std::string& defaultName, const std::string& error) {
    // An error does not end the method: the list is replaced all the same, and listed() goes out
    // even when it is empty.
    if (!error.empty())
        emit problem(QString::fromStdString(error));
    inputs_.clear();
    for (const auto& source : sources)
        inputs_.append(TimingInput{QString::fromStdString(source.name),
                                   QString::fromStdString(source.description)});
    if (inputs_.isEmpty())
        emit problem(QStringLiteral("No input: the sound server has no source to record."));
    // The state is set before listed(), so that slots run from it see the new default and known().
    defaultName_ = defaultName;
    known_ = true;
    emit listed();
}

} // namespace orvalin
