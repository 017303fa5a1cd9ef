// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/capture_source.h"
#include "timing/window/timing_input.h"

#include <QList>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QTimer;

namespace orvalin {

class WakeNotifier;

/// The sound server's inputs, its default first, asked for once the event loop runs and again
/// every second while the server is not connected yet (at start-up), a few tens of times at
/// most; after that, asked for again whenever the server says an input was added or removed.
/// UI thread only.
class InputList final : public QObject {
    Q_OBJECT
  public:
    /// `capture` may be null (no sound server): nothing is listed.
    explicit InputList(CaptureSource* capture, QObject* parent = nullptr);
    ~InputList() override;
    InputList(const InputList&) = delete;
    InputList& operator=(const InputList&) = delete;

    const QList<TimingInput>& inputs() const { return inputs_; }
    /// The server's default source, once listed.
    const std::string& defaultName() const { return defaultName_; }
    /// The inputs have been listed at least once.
    bool known() const { return known_; }
    /// The listed input of that name; null when there is none.
    const TimingInput* find(const std::string& name) const;

    /// Asks the server for its inputs.
    void ask();

  signals:
    /// The inputs came (possibly none).
    void listed();
    /// One line to show: the inputs could not be listed, or there are none.
    void problem(const QString& line);

  private:
    void take(const std::vector<CaptureSource::Source>& sources, const std::string& defaultName,
              const std::string& error);

    CaptureSource* capture_;
    QTimer* retry_;
    WakeNotifier* changed_; // the server's thread says an input was added or removed
    int attempts_ = 0;
    QList<TimingInput> inputs_;
    std::string defaultName_;
    bool known_ = false;
};

} // namespace orvalin
