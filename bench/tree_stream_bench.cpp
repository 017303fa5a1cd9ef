// SPDX-License-Identifier: GPL-3.0-or-later
// Time to write and read a large message tree (1000 categories of 20 messages).

#include "tutor/core/message_tree.h"
#include "tutor/core/tree_stream.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a tree in memory and times turning it into a byte stream and back, with no file access.
// Both benchmarks use the same tree of 21000 nodes below the root, built before the timed loop, so
// its construction is not counted.
void buildLargeTree(orvalin::MessageTree& tree) {
    for (int c = 0; c < 1000; ++c) {
        orvalin::TreeNode& category = tree.root().appendChild();
        category.payload.fields[0] = "Category " + std::to_string(c);
        for (int m = 0; m < 20; ++m) {
            orvalin::TreeNode& message = category.appendChild();
            message.payload.fields = {"Keep fingers perpendicular to the strings",
                                      "vorlen " + std::to_string(m),
                                      "defaultfont",
                                      "0",
                                      "1",
                                      ""};
        }
    }
}

void BM_WriteTree(benchmark::State& state) {
    orvalin::MessageTree tree;
    buildLargeTree(tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvalin::writeTreeStream(tree));
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State& state) {
    orvalin::MessageTree tree;
    buildLargeTree(tree);
    // Written once up front, so the loop times reading alone; each tree read is also destroyed
    // inside the loop, which the time includes.
    const auto bytes = orvalin::writeTreeStream(tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvalin::readTreeStream(bytes));
    // Counts the stream's bytes, not the tree's memory, so the throughput is per byte of input.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
