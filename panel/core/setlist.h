// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"
#include "panel/core/practice_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// What one setlist entry sets on the panel when it is recalled.
struct SetlistSettings {
    int tempo = MetronomeState{}.tempo;
    int meter = MetronomeState{}.beatsPerMeasure; ///< beats per measure
    int tuplet = MetronomeState{}.subdivision;    ///< clicks per beat
    int sound = MetronomeState{}.soundSet;
    PracticeSettings practice;

    /// The same settings with every number within the panel's limits.
    SetlistSettings clamped() const;

    bool operator==(const SetlistSettings&) const = default;
};

/// A named entry ("song") of the setlist.
struct SetlistEntry {
    std::string name;
    SetlistSettings settings;

    bool operator==(const SetlistEntry&) const = default;
};

/// The setlist: entries in the order they are played, and which of them was recalled last (the
/// current entry), if any. Next and previous step from the current entry; with none current,
/// next is the first entry and there is no previous one.
class Setlist {
  public:
    static constexpr std::size_t kMaxEntries = 500;
    static constexpr std::size_t kMaxNameBytes = 80;

    const std::vector<SetlistEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::optional<std::size_t> current() const { return current_; }
    /// The current entry, or null.
    const SetlistEntry* currentEntry() const;

    /// Appends an entry (its name cleaned, an empty one replaced by "Song N", its settings
    /// clamped) and returns its index; nothing when the list is full.
    std::optional<std::size_t> add(SetlistEntry entry);
    /// Returns false for an index that is not in the list.
    bool rename(std::size_t index, std::string_view name);
    bool remove(std::size_t index);
    /// Swaps the entry with the one before (after) it; the current entry stays marked.
    bool moveUp(std::size_t index);
    bool moveDown(std::size_t index);
    /// Marks the entry as the current one; none for an index not in the list.
    void setCurrent(std::optional<std::size_t> index);

    /// The entry Next (Previous) recalls, if there is one.
    std::optional<std::size_t> next() const;
    std::optional<std::size_t> previous() const;

    bool operator==(const Setlist&) const = default;

  private:
    std::string nameFor(std::string_view wanted, std::size_t index) const;

    std::vector<SetlistEntry> entries_;
    std::optional<std::size_t> current_;
};

/// A name as an entry keeps it: control characters (line breaks among them) become spaces,
/// blanks around it are dropped, and it is cut to Setlist::kMaxNameBytes on a UTF-8 character
/// boundary.
std::string cleanEntryName(std::string_view name);

} // namespace orvalin
