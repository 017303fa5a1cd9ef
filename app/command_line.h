#pragma once

#include <QStringList>
#include <optional>

namespace orvalin {

/// Whether Qt has already taken its own options (-platform, -style, -session, ...) out of the
/// arguments. Before that, an argument the program does not know may still be Qt's.
enum class QtOptions { Present, Removed };

/// Answers the command line, whose first entry is the program's name. --help and --version
/// print to stdout and give exit status 0; an unknown option or any other argument prints the
/// usage to stderr and gives 2, once Qt's own options are removed. Nothing (run the program)
/// when there is nothing to answer, or when the answer must wait for Qt to take its options.
std::optional<int> answerCommandLine(const QStringList& arguments, QtOptions qtOptions);

} // namespace orvalin
