// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/count_voice_controller.h"
#include "sounds/core/word_stream.h"
#include "tests/base/temp_folder.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// Word makers written as small scripts: each stands in for a maker that behaves one way. The
// waits below only bound how long a test may hang; nothing is asserted about how fast.
class CountVoiceControllerTest : public ::testing::Test {
  protected:
    QString script(const std::string& name, const std::string& body) {
        const std::string path = folder_.file(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").c_str());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return QString::fromStdString(path);
    }

    // A maker that writes a good stream of `words` words of `samples` samples each, and
    // records every voice index it was run with in `runs`.
    QString goodMaker(int words, int samples) {
        std::vector<std::vector<std::int16_t>> list(static_cast<std::size_t>(words),
                                                    std::vector<std::int16_t>(samples, 9000));
        const auto stream = encodeWordStream(44100, list);
        const std::string streamPath = folder_.file("stream.bin");
        QFile out(QString::fromStdString(streamPath));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
        out.close();
        return script("good", "echo \"$1 $2 $8 $#\" >>'" + folder_.file("runs") + "'\ncat '" +
                                  streamPath + "'");
    }

    std::string runs() const {
        QFile file(QString::fromStdString(folder_.file("runs")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    CountVoiceController& controller(const QString& maker, int deadlineMs = 20000) {
        controller_ = std::make_unique<CountVoiceController>(CountVoiceController::Deps{
            .wordMaker = maker,
            .voiceIndex = [this] { return voice_; },
            .setWords = [this](CountWords words) { handed_.push_back(std::move(words)); },
            .deadlineMs = deadlineMs,
        });
        return *controller_;
    }

    bool waitForWords(std::size_t count) {
        return QTest::qWaitFor([&] { return handed_.size() >= count; }, 30000);
    }

    testing::TempFolder folder_;
    int voice_ = -1;
    std::vector<CountWords> handed_;
    std::unique_ptr<CountVoiceController> controller_;
};

TEST_F(CountVoiceControllerTest, WordsAreMadeOncePerVoiceOnlyWhileCountingAloudIsOn) {
    CountVoiceController& voice = controller(goodMaker(7, 3000));
    voice.update({});
    QTest::qWait(200);
    EXPECT_TRUE(handed_.empty()) << "off: nothing is made";
    voice.update({.countInVoice = true});
    ASSERT_TRUE(waitForWords(1));
    EXPECT_EQ(handed_[0].word(1).size(), 3000U);
    EXPECT_EQ(handed_[0].word(7).size(), 3000U);
    voice.update({.countVoice = true, .countInVoice = true});
    voice_ = 2;
    voice.update({.countVoice = true});
    ASSERT_TRUE(waitForWords(2));
    voice_ = -1; // back to a voice whose words were made: handed on at once, not made again
    voice.update({.countVoice = true});
    ASSERT_EQ(handed_.size(), 3U);
    EXPECT_FALSE(handed_[2].empty());
    // The voice index, then the seven numbers as figures.
    EXPECT_EQ(runs(), "-1 1 7 8\n2 1 7 8\n");
}

TEST_F(CountVoiceControllerTest, AMakerThatFailsLeavesTheClickAlone) {
    struct Case {
        const char* what;
        std::string body; // empty: no maker at all
    };
    for (const Case& c : {
             Case{"missing", ""},
             Case{"not there", "-"},
             Case{"failing", "echo 'no voice data' >&2\nexit 1"},
             Case{"garbage", "echo garbage"},
             Case{"silent", "exit 0"},
             Case{"endless output", "exec cat /dev/zero"},
             Case{"endless complaints", "exec cat /dev/zero >&2"},
             Case{"hung", "exec sleep 60"},
         }) {
        handed_.clear();
        QString maker;
        if (c.body == "-")
            maker = QString::fromStdString(folder_.file("no-such-maker"));
        else if (!c.body.empty())
            maker = script(c.what, c.body);
        CountVoiceController& voice = controller(maker, 1500);
        voice.update({.countVoice = true});
        ASSERT_TRUE(waitForWords(1)) << c.what;
        EXPECT_TRUE(handed_[0].empty()) << c.what;
        // Not tried again for that voice in this run.
        voice.update({.countVoice = true, .countInVoice = true});
        QTest::qWait(50);
        EXPECT_EQ(handed_.size(), 1U) << c.what;
    }
}

} // namespace
} // namespace orvalin
