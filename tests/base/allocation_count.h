// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin::testing {

/// How many times operator new has run in this test program so far. A program that links
/// allocation_count.cpp replaces the global operator new and delete to count them; the
/// real-time tests compare the count before and after the code that must not allocate.
long allocationCount();

/// Starts counting the allocations made on every thread but the caller's (a stream's audio
/// thread, say), from zero.
void countOtherThreadsAllocations();
/// Stops that count and returns it.
long stopCountingOtherThreadsAllocations();

} // namespace orvalin::testing
