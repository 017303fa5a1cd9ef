// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt adapter over a fake stream: its service timer and where notifications arrive.
#include "engine/qt/qt_audio_output.h"
#include "tests/engine/fake_audio_stream.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace orvalin {
namespace {

class QtAudioOutputTest : public testing::Test {
  protected:
    QtAudioOutputTest() {
        auto owned = std::make_unique<FakeStream>();
        stream = owned.get();
        StreamAudioOut::Options options;
        options.idleStopSeconds = 0.3;
        options.leadInFrames = 0;
        output = std::make_unique<QtAudioOutput>(std::move(owned), options);
        timer = output->findChild<QTimer*>(QStringLiteral("serviceTimer"));
        output->audioOut().setVolume(65535);
    }

    void write(std::size_t samples) {
        const std::vector<std::int16_t> data(samples, 1);
        output->audioOut().write(reinterpret_cast<const std::uint8_t*>(data.data()),
                                 data.size() * 2);
    }

    FakeStream* stream = nullptr;
    std::unique_ptr<QtAudioOutput> output;
    QTimer* timer = nullptr;
};

TEST_F(QtAudioOutputTest, TheTimerWakesOnlyWhenANotificationIsDueAndNotAtAllWhenIdle) {
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    ASSERT_TRUE(output->audioOut().open());
    QTest::qWait(20);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(stream->starts, 0); // no device before the first sound

    int done = 0;
    output->audioOut().setBufferDoneHandler([&] { ++done; });
    write(22050);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream->isRunning(); }, 1000));
    stream->render(22050); // its last sample reaches the DAC half a second from now
    QTest::qWait(30);
    EXPECT_TRUE(timer->isActive());
    EXPECT_GT(timer->remainingTime(), 400);
    EXPECT_EQ(done, 0);

    stream->clock += 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 2000));
    // Then only the grace period before the device is let go, then nothing at all.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stream->held; }, 2000));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(QtAudioOutputTest, NotificationsReachTheHandlerOnTheUiThreadInWriteOrder) {
    std::vector<int> order;
    bool onUiThread = true;
    ASSERT_TRUE(output->audioOut().open());
    output->audioOut().setBufferDoneHandler([&] {
        onUiThread =
            onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        order.push_back(static_cast<int>(order.size()));
    });
    for (int k = 0; k < 4; ++k)
        write(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream->isRunning(); }, 1000));

    // The audio thread renders; the handler must still run on the UI thread.
    std::thread audio([&] { stream->render(20); });
    audio.join();
    stream->clock += 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 1000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(onUiThread);
}

TEST_F(QtAudioOutputTest, NothingArrivesForBuffersDroppedByAClose) {
    int done = 0;
    output->audioOut().setBufferDoneHandler([&] { ++done; });
    ASSERT_TRUE(output->audioOut().open());
    write(5);
    write(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream->isRunning(); }, 1000));
    stream->render(5); // the first has played, the second is cut by the close
    stream->clock += 1;
    output->audioOut().close();
    QTest::qWait(30);
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(output->audioOut().open());
    QTest::qWait(30);
    EXPECT_EQ(done, 0);
}

} // namespace
} // namespace orvalin

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
