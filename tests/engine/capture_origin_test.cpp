// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/capture_origin.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

TEST(CaptureOrigin, BringsBothReportsToOneMomentAndPairsOnlyCloseOnes) {
    // The playback at 10.0 s of its clock at 100.0; the recording at 1.5 s of its count at
    // 100.1: at 100.1 the playback is at 10.1, so the recording's first sample is at 8.6.
    const auto origin = recordingOrigin({10.0, 100.0}, {1.5, 100.1});
    ASSERT_TRUE(origin.has_value());
    EXPECT_NEAR(*origin, 8.6, 1e-9);
    EXPECT_NEAR(*recordingOrigin({10.1, 100.1}, {1.5, 100.1}), 8.6, 1e-9);
    // A playback report seconds away from the recording's would be carried across whatever
    // the server did meanwhile: not paired, in either order.
    EXPECT_FALSE(recordingOrigin({7.0, 97.0}, {1.5, 100.1}));
    EXPECT_FALSE(recordingOrigin({13.5, 103.5}, {1.5, 100.1}));
}

} // namespace
} // namespace orvalin
