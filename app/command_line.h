// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

namespace orvalin {

/// Answers the command line, whose first entry is the program's name, before Qt starts: --help
/// and --version print to stdout and give exit status 0; an unknown option or any other
/// argument prints the usage to stderr and gives 2. Qt's own options (-platform, -style,
/// -session, ...) are left for Qt. Nothing (run the program) when there is nothing to answer.
std::optional<int> answerCommandLine(const QStringList& arguments);

} // namespace orvalin
