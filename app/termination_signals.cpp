// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orvalin {

namespace {

// Hands a Unix signal over to the Qt event loop. onSignal can interrupt the program anywhere, so
// it just writes to the pipe; the notifier then finds the read end readable and calls drain, which
// runs the callback. The pipe is shared by the whole process, which leaves room for one
// TerminationSignals object at a time.
std::array<int, 2> signalPipe{-1, -1};

extern "C" void onSignal(int /*signal*/) {
    const char byte = 1;
    // Async-signal-safe; a full pipe means a wake-up is already pending.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent), onTerminate_(std::move(onTerminate)) {
    // Non-blocking, so that a full pipe cannot stall the handler and drain's loop ends once the
    // pipe is empty.
    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handledSignals) {
        sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // The handlers go before the pipe is closed, or a late signal would write to a closed or
    // reused descriptor.
    for (int signal : handledSignals) {
        std::signal(signal, SIG_DFL);
    }
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe = {-1, -1};
    }
}

void TerminationSignals::drain() {
    std::array<char, 64> bytes{};
    while (::read(signalPipe[0], bytes.data(), bytes.size()) > 0) {
    }
    if (onTerminate_) {
        onTerminate_();
    }
}

} // namespace orvalin
