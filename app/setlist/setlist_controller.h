// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/setlist.h"
#include "panel/core/setlist_file.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>

namespace orvalin {

/// The setlist between its window, the media controls and the panel: keeps the list, saves
/// setlist.ini after every change, and recalls entries onto the panel. UI thread only.
class SetlistController final : public QObject {
    Q_OBJECT
  public:
    struct Deps {
        std::string dataFolder;
        /// The panel's settings now, for a new entry.
        std::function<SetlistSettings()> currentSettings;
        /// Sets an entry's settings on the panel; false when the panel refuses (Trainer mode).
        std::function<bool(const SetlistSettings&)> recall;
    };

    explicit SetlistController(Deps deps, QObject* parent = nullptr);

    const Setlist& setlist() const { return setlist_; }
    /// The window's message line: why the file is not used or not saved, or why a recall was
    /// refused; empty when all is well.
    const QString& message() const { return message_; }

    /// Adds the panel's current settings as the last entry and makes it current.
    bool add(const QString& name);
    bool rename(std::size_t index, const QString& name);
    bool remove(std::size_t index);
    bool moveUp(std::size_t index);
    bool moveDown(std::size_t index);
    /// Recalls an entry onto the panel and makes it current.
    bool recall(std::size_t index);
    /// Recall the entry after (before) the current one, if there is one.
    bool next();
    bool previous();

  signals:
    /// The list, the current entry or the message changed.
    void changed();
    /// An entry was set on the panel.
    void recalled(const orvalin::SetlistSettings& settings);

  private:
    void save();
    void setMessage(QString message);

    Deps deps_;
    SetlistFile file_;
    Setlist setlist_;
    QString message_;
};

} // namespace orvalin
