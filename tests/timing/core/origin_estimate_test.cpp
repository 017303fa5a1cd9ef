// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/origin_estimate.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orvalin {
namespace {

constexpr int kRate = 44100;
constexpr double kTrue = 19.0; // where the recording truly starts on the click's clock

struct OriginCase {
    const char* name;
    std::vector<double> reports; // one every half second of recording, in order
    std::optional<double> expected;
};

class OriginEstimateCases : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginEstimateCases, TrustsOnlyWhatSeveralReportsAgreeOn) {
    const OriginCase& c = GetParam();
    OriginEstimate estimate(kRate);
    for (std::size_t i = 0; i < c.reports.size(); ++i)
        estimate.add(static_cast<std::int64_t>(i) * kRate / 2, c.reports[i]);
    const std::optional<double> value = estimate.value();
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
        EXPECT_NEAR(*value, *c.expected, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , OriginEstimateCases,
    testing::Values(
        OriginCase{"none", {}, std::nullopt},
        OriginCase{"TwoAgreeingAreNotEnough", {kTrue, kTrue + 0.001}, std::nullopt},
        OriginCase{"ThreeAgreeing", {kTrue + 0.002, kTrue, kTrue + 0.001}, kTrue},
        // A report a quarter second early at the start of the run, where the run once took
        // it as the origin: it stands alone and is passed over.
        OriginCase{
            "AnEarlyOutlierFirst", {kTrue - 0.25, kTrue + 0.001, kTrue, kTrue + 0.002}, kTrue},
        OriginCase{"OutliersOnBothSides",
                   {kTrue + 0.4, kTrue - 0.25, kTrue, kTrue + 0.003, kTrue + 0.001, kTrue - 0.3},
                   kTrue},
        // Reports that are late by a varying amount: the low quantile of the agreeing ones.
        OriginCase{"StaleReportsAreLate",
                   {kTrue + 0.004, kTrue, kTrue + 0.001, kTrue + 0.003, kTrue + 0.002,
                    kTrue + 0.001, kTrue + 0.004, kTrue + 0.002, kTrue + 0.003, kTrue + 0.001,
                    kTrue + 0.002},
                   kTrue + 0.001},
        // Reports that never agree: no origin rather than a wrong one.
        OriginCase{
            "ScatteredReports", {kTrue, kTrue + 0.01, kTrue + 0.02, kTrue + 0.03}, std::nullopt}),
    [](const testing::TestParamInfo<OriginCase>& param) { return std::string(param.param.name); });

TEST(OriginEstimate, FollowsAnInputWhoseClockDriftsAndForgetsOldReports) {
    OriginEstimate estimate(kRate);
    // An input whose clock runs 1 ms a minute slow: after two minutes, only the last 20 s of
    // reports count.
    for (int i = 0; i <= 240; ++i)
        estimate.add(static_cast<std::int64_t>(i) * kRate / 2, kTrue + 0.001 * i / 120.0);
    ASSERT_TRUE(estimate.value().has_value());
    EXPECT_GE(*estimate.value(), kTrue + 0.001 * 200 / 120);
    EXPECT_LE(*estimate.value(), kTrue + 0.002);
    estimate.clear();
    EXPECT_FALSE(estimate.value().has_value());
}

} // namespace
} // namespace orvalin
