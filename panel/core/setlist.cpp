// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/setlist.h"

#include "engine/beat_length.h"

#include <algorithm>
#include <utility>

namespace orvalin {

// Keeps an ordered list of entries and an optional index of the current one. Names and settings
// are brought into range as they come in through add and rename. Removing and moving entries
// adjust the index so that it stays on the same entry, while next and previous only report a
// neighbour and leave the move to setCurrent. A bad index or a full list changes no entries.
SetlistSettings SetlistSettings::clamped() const {
    SetlistSettings s = *this;
    s.tempo = static_cast<int>(clampTempo(tempo));
    s.meter = std::clamp(meter, 1, kMaxBeatsPerMeasure);
    s.tuplet = std::clamp(tuplet, 1, kMaxSubdivision);
    s.sound = std::clamp(sound, 1, kSoundSetCount);
    s.practice = practice.clamped();
    return s;
}

std::string cleanEntryName(std::string_view name) {
    std::string clean;
    clean.reserve(std::min(name.size(), Setlist::kMaxNameBytes));
    for (const char c : name) {
        // Where char is signed, the bytes of non-ASCII characters are negative and would pass for
        // control codes without the cast.
        const auto byte = static_cast<unsigned char>(c);
        clean += byte < 0x20 || byte == 0x7f ? ' ' : c;
    }
    const std::size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > Setlist::kMaxNameBytes) {
        std::size_t cut = Setlist::kMaxNameBytes;
        // Back up over continuation bytes so that no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xc0) == 0x80)
            --cut;
        clean.resize(cut);
        // The cut may have left a space at the end.
        clean.erase(clean.find_last_not_of(' ') + 1);
    }
    return clean;
}

const SetlistEntry* Setlist::currentEntry() const {
    return current_ ? &entries_[*current_] : nullptr;
}

std::string Setlist::nameFor(std::string_view wanted, std::size_t index) const {
    std::string name = cleanEntryName(wanted);
    // The number is the position when named and does not follow later moves, so names can repeat:
    // remove the first of three entries, add one, and it is "Song 3" again.
    return name.empty() ? "Song " + std::to_string(index + 1) : name;
}

std::optional<std::size_t> Setlist::add(SetlistEntry entry) {
    if (entries_.size() >= kMaxEntries)
        return std::nullopt;
    entry.name = nameFor(entry.name, entries_.size());
    entry.settings = entry.settings.clamped();
    entries_.push_back(std::move(entry));
    return entries_.size() - 1;
}

bool Setlist::rename(std::size_t index, std::string_view name) {
    if (index >= entries_.size())
        return false;
    entries_[index].name = nameFor(name, index);
    return true;
}

bool Setlist::remove(std::size_t index) {
    if (index >= entries_.size())
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // With entry 4 current, removing entry 2 makes it 3; removing entry 4 itself leaves none, and
    // next() then starts from the top.
    if (current_ == index)
        current_.reset();
    else if (current_ && *current_ > index)
        --*current_;
    return true;
}

bool Setlist::moveUp(std::size_t index) {
    if (index == 0 || index >= entries_.size())
        return false;
    std::swap(entries_[index - 1], entries_[index]);
    if (current_ == index)
        current_ = index - 1;
    else if (current_ == index - 1)
        current_ = index;
    return true;
}

bool Setlist::moveDown(std::size_t index) {
    // Moving down is moving the entry below up. For the largest index the sum wraps to 0, which
    // moveUp refuses.
    return index + 1 < entries_.size() && moveUp(index + 1);
}

void Setlist::setCurrent(std::optional<std::size_t> index) {
    // An index out of range clears the current entry instead of keeping the old one.
    current_ = index && *index < entries_.size() ? index : std::nullopt;
}

std::optional<std::size_t> Setlist::next() const {
    const std::size_t candidate = current_ ? *current_ + 1 : 0;
    if (candidate < entries_.size())
        return candidate;
    return std::nullopt;
}

std::optional<std::size_t> Setlist::previous() const {
    if (current_ && *current_ > 0)
        return *current_ - 1;
    return std::nullopt;
}

} // namespace orvalin
