// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/after_first_expose.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace orvalin {

namespace {

/// Watches the native window, which receives the expose events; the widget window paints and
/// flushes while handling the event, and the work posted here runs after that.
class FirstExposeWatch final : public QObject {
  public:
    FirstExposeWatch(QWindow& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work)) {
        window_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
            window_.removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWindow& window_;
    std::function<void()> work_;
};

} // namespace

void runAfterFirstExpose(QWidget& window, std::function<void()> work) {
    if (window.windowHandle() == nullptr)
        window.winId(); // creates the native window the expose events go to
    new FirstExposeWatch(*window.windowHandle(), std::move(work));
}

} // namespace orvalin
