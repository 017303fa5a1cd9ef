// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/two_processes.h"

#include <array>
#include <sys/wait.h>
#include <unistd.h>

namespace orvalin::testing {

// Forks two children that wait on a shared pipe as a starting gate, then turns their exit codes
// into one result.
bool runInTwoProcesses(const std::function<bool(int copy)>& work) {
    int gate[2];
    if (::pipe(gate) != 0)
        return false;
    std::array<pid_t, 2> children{-1, -1};
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = ::fork();
        // A read reports end of file only once every write end is closed, the child's own
        // included.
        if (children[copy] == 0) {
            ::close(gate[1]);
            char byte = 0;
            // Blocks until the parent closes its end: both copies start together.
            while (::read(gate[0], &byte, 1) > 0) {
            }
            ::_exit(work(copy) ? 0 : 1);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    bool ok = true;
    for (const pid_t child : children) {
        int status = 0;
        // `ok` comes last so the second child is still reaped after the first fails; a failed
        // fork's -1 would make waitpid take any child.
        ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

} // namespace orvalin::testing
