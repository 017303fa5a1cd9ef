// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/wake_notifier.h"

#include <QSocketNotifier>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvalin {

// Turns writes to an eventfd into a Qt signal: a child QSocketNotifier watches the descriptor in
// the event loop, and its activation runs drain(), which emits woken().
WakeNotifier::WakeNotifier(QObject* parent)
    : QObject(parent), fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0)
        return;
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &WakeNotifier::drain);
}

WakeNotifier::~WakeNotifier() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::function<void()> WakeNotifier::signaller() const {
    if (fd_ < 0)
        return {};
    return [fd = fd_] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    };
}

void WakeNotifier::drain() {
    std::uint64_t count = 0;
    // Reading sets the counter back to zero, so three signals before it give one woken(); left
    // unread, the descriptor would stay readable and the notifier would keep firing.
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
    emit woken();
}

} // namespace orvalin
