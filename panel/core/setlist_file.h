// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/setlist.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace orvalin {

/// setlist.ini in the data folder: one section per entry, [1], [2], ... in list order, with
/// name, tempo, meter, tuplet, sound and the practice keys; [setlist] current holds the current
/// entry's number (0 for none).
///
/// Reading is tolerant: entry sections are taken in the order of their numbers (gaps and any
/// order in the file are fine, the numbers are made 1, 2, ... on the next save), numbers are
/// clamped to the panel's limits, a missing name becomes "Song N". A file that exists but
/// cannot be read, or that has content but no entry, is damaged: it is never replaced by an
/// empty list. Before the first save it is kept aside as setlist.ini.damaged (or
/// setlist.ini.damaged.2, ... when an earlier copy holds that name); if that fails, nothing is
/// saved.
class SetlistFile {
  public:
    static constexpr std::string_view kFileName = "setlist.ini";
    /// Larger files are damaged: 500 entries of a dozen short keys fit many times over.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1024} * 1024;

    /// What the bytes of a file hold.
    struct Parsed {
        Setlist setlist;
        /// Content but no entry: nothing but blanks and a [setlist] section counts as empty.
        bool damaged = false;
    };
    static Parsed parse(std::string_view bytes);
    /// The file's bytes for this list.
    static std::string serialize(const Setlist& setlist);

    /// Reads the file from `folder`; a missing file is an empty list.
    static SetlistFile load(const std::string& folder);

    const Setlist& setlist() const { return setlist_; }
    const std::string& path() const { return path_; }
    /// The file was there at load time but could not be used; it is still as it was.
    bool damaged() const { return damaged_; }
    /// Why the file could not be used, for the user ("file too large or unreadable: ...").
    const std::string& damage() const { return damage_; }
    /// Where the damaged file was kept aside, once it was.
    const std::string& keptAs() const { return keptAs_; }

    /// Writes the list atomically, keeping a damaged file aside first. Returns whether the
    /// file now holds the list; `error` tells why not.
    bool save(const Setlist& setlist, std::error_code& error);

  private:
    bool keepAside(std::error_code& error);

    std::string path_;
    Setlist setlist_;
    bool damaged_ = false;
    std::string damage_;
    std::string keptAs_;
};

} // namespace orvalin
