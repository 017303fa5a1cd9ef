// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of the command line, in plain C++: --help and --version print them, and the build
// writes the manual page's options from the same table, so the two cannot tell different stories.

namespace orvalin::command_line_text {

struct Option {
    const char* shortName;
    const char* longName;
    const char* description;
};

inline constexpr const char* kDescription =
    "Orvalin, a desktop metronome. Media keys, foot pedals and the desktop's player controls "
    "start and stop it while it runs.";

inline constexpr Option kHelp{"h", "help", "Displays help on commandline options."};
inline constexpr Option kVersion{"v", "version", "Displays version information."};
/// Every option, in the order --help lists them.
inline constexpr Option kOptions[] = {kHelp, kVersion};

/// Printed by --version under the name and version.
inline constexpr const char* kLicence =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace orvalin::command_line_text
