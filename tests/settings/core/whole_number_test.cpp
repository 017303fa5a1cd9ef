// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/whole_number.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace orvalin {
namespace {

// Checks parseWholeNumber against a table: a decimal or $-prefixed hexadecimal number with an
// optional sign must take up the rest of the text and fit 64 signed bits, or the result is
// nullopt.
TEST(WholeNumber, ReadsDecimalAndDollarHexadecimal) {
    // Leading blanks are skipped, a trailing one is refused. 9223372036854775808, one past
    // INT64_MAX, gives nullopt and is not clamped.
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"100", 100},
        {"-1", -1},
        {"+7", 7},
        {"  42", 42},
        {"$1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", 4294967295},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"$G", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseWholeNumber(text), expected) << '"' << text << '"';
    }
}

} // namespace
} // namespace orvalin
