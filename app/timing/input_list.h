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

/// The sound server's inputs, its default first, asked for once the event loop runs and again
/// every second while the server is not connected yet (at start-up), a few tens of times at
/// most. UI thread only.
class InputList final : public QObject {
    Q_OBJECT
  public:
    /// `capture` may be null (no sound server): nothing is listed.
    explicit InputList(CaptureSource* capture, QObject* parent = nullptr);

    const QList<TimingInput>& inputs() const { return inputs_; }
    /// The server's default source, once listed.
    const std::string& defaultName() const { return defaultName_; }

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
    int attempts_ = 0;
    QList<TimingInput> inputs_;
    std::string defaultName_;
};

} // namespace orvalin
