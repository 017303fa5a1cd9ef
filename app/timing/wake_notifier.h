// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace orvalin {

/// Wakes the UI thread from another thread: the function signaller() gives may be called on
/// any thread (it writes to an eventfd, which neither blocks nor allocates), and woken() is
/// then emitted on the UI thread, once for any number of signals since the last.
class WakeNotifier final : public QObject {
    Q_OBJECT
  public:
    explicit WakeNotifier(QObject* parent = nullptr);
    ~WakeNotifier() override;
    WakeNotifier(const WakeNotifier&) = delete;
    WakeNotifier& operator=(const WakeNotifier&) = delete;

    /// False when the system gave no eventfd: nothing will wake.
    bool valid() const { return fd_ >= 0; }
    /// Signals woken(); empty when not valid. Must not outlive the notifier.
    std::function<void()> signaller() const;

  signals:
    void woken();

  private:
    void drain();

    int fd_ = -1;
};

} // namespace orvalin
