// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/own_sounds_controller.h"
#include "app/practice/practice_window.h"
#include "app_fixture.h"
#include "engine/beat_length.h"
#include "panel/main_panel/main_panel.h"
#include "tests/base/temp_folder.h"
#include "tests/sounds/core/sound_file_writer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <sndfile.h>

namespace orvalin::testing {
namespace {

// Chooses sound files through the practice window and checks that they are copied, played, saved
// and reported. A fixed answer replaces the file dialog, real clicks work the controls, and the
// newest audio write shows what the click sounds like. The test files hold one constant level, so
// a few samples are enough to tell whose sound a beat has. The helpers work through app_, so they
// are used after startAndShow(); what must outlast a restart goes through the data folder.
class OwnSoundsWindowTest : public AppShellTest {
  protected:
    // Finds the widget by its object name and type, so the names used in the tests must match
    // those set in the window.
    template <typename T> T* control(const char* name) {
        T* w = app_->practiceWindow().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Every file dialog answers with `answer`.
    void answerDialogsWith(const std::string& answer) {
        // The text is captured by value because the chooser runs later, when a button is clicked.
        // The role is ignored, so both buttons get the same file.
        app_->ownSounds()->setFileChooser(
            [answer](QWidget*, OwnSoundRole) { return QString::fromStdString(answer); });
    }

    // The first samples of the last beat the panel wrote.
    std::vector<std::int16_t> lastBeatStart() const {
        // Needs at least one beat already written, so tests start the click first. Four 16-bit
        // samples make up the 8 bytes copied.
        const auto& bytes = audio_.writes().back().bytes;
        std::vector<std::int16_t> samples(4);
        std::memcpy(samples.data(), bytes.data(), 8);
        return samples;
    }
};

TEST_F(OwnSoundsWindowTest, AChosenFileIsKeptPlayedAndSavedAndABadOneIsRefused) {
    startAndShow();
    const std::string source = (workingFolder() / "Knock.wav").string();
    // A flat knock at half level, unlike every sound set's beat, at the program's own rate so
    // that its samples come through unchanged.
    writeSoundFile(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1},
                   std::vector<float>(4410, 0.5F));
    PracticeWindow& window = app_->practiceWindow();
    window.show();
    answerDialogsWith(source);

    // Only the slot for the click is filled; the accent has its own button and stays at "None".
    QTest::mouseClick(control<QPushButton>("chooseClick"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("chooseClickName")->text(), "Knock.wav");
    EXPECT_EQ(control<QLabel>("chooseAccentName")->text(), "None");
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "sounds" / "Knock.wav"));
    EXPECT_TRUE(control<QLabel>("ownSoundsNotice")->isHidden());

    // Not used until "Use my sounds" is on; then the click plays it at once.
    panel().setMode(ClickMode::Play);
    EXPECT_NE(lastBeatStart()[1], 16384);
    // The box is ticked while the click runs, so the beats have to be written anew with the chosen
    // sound.
    QTest::mouseClick(control<QCheckBox>("useOwnSounds"), Qt::LeftButton);
    ASSERT_EQ(panel().scheduler().mode(), ClickMode::Play);
    // Half level in 16-bit samples is 0.5 * 32768 = 16384; the softer file below gives 0.25 *
    // 32768 = 8192.
    EXPECT_EQ(lastBeatStart(), std::vector<std::int16_t>(4, 16384));

    // Another file chosen while it plays is heard at once.
    const std::string softer = (workingFolder() / "Tap.wav").string();
    writeSoundFile(softer, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1},
                   std::vector<float>(4410, 0.25F));
    answerDialogsWith(softer);
    QTest::mouseClick(control<QPushButton>("chooseClick"), Qt::LeftButton);
    EXPECT_EQ(lastBeatStart(), std::vector<std::int16_t>(4, 8192));
    answerDialogsWith(source);
    // A file of this name is already in the sounds folder from the first choice. Choosing it again
    // works and keeps the plain name, as the saved settings below show.
    QTest::mouseClick(control<QPushButton>("chooseClick"), Qt::LeftButton);
    EXPECT_EQ(lastBeatStart(), std::vector<std::int16_t>(4, 16384));

    // A file that is no sound: the window says why, and the knock stays.
    const std::string notes = (workingFolder() / "notes.wav").string();
    // The name ends in .wav but the content is text, so the refusal has to come from reading the
    // file.
    writeBytes(notes, "these are notes");
    answerDialogsWith(notes);
    QTest::mouseClick(control<QPushButton>("chooseAccent"), Qt::LeftButton);
    QLabel* notice = control<QLabel>("ownSoundsNotice");
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), "notes.wav is not a WAV, FLAC or Ogg Vorbis file, or is damaged. The "
                              "previous sound stays.");
    // The message wraps, so the label must be at least as high as its text needs at the present
    // width.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "the line fits";
    EXPECT_EQ(control<QLabel>("chooseAccentName")->text(), "None");

    panel().setMode(ClickMode::Off);
    app_->saveAtExit();
    // The click is saved by its bare file name, without a folder, and the refused accent leaves
    // its entry empty.
    EXPECT_EQ(contentOf(dataFolder() / "practice.ini"), "[practice]\r\n"
                                                        "gap.enabled=0\r\n"
                                                        "gap.play=2\r\n"
                                                        "gap.mute=2\r\n"
                                                        "random.percent=0\r\n"
                                                        "sound.own=1\r\n"
                                                        "sound.accent=\r\n"
                                                        "sound.click=Knock.wav\r\n");

    // The next start plays the kept copy, even with the original gone.
    std::filesystem::remove(source);
    // The old program is gone before the new one starts, so the sound can only come back through
    // the saved settings and the kept copy.
    app_.reset();
    startAndShow();
    panel().setMode(ClickMode::Play);
    EXPECT_EQ(lastBeatStart(), std::vector<std::int16_t>(4, 16384));
    EXPECT_TRUE(app_->ownSounds()->sounds().notice().empty());
}

TEST_F(OwnSoundsWindowTest, AMissingKeptFileIsNamedAndTheSetPlays) {
    // The settings must be in place before the start that reads them, so the test creates the
    // folder itself. Only two entries are written, and the program starts without the others.
    std::filesystem::create_directories(dataFolder());
    writeBytes((dataFolder() / "practice.ini").string(),
               "[practice]\r\nsound.own=1\r\nsound.click=gone.wav\r\n");
    startAndShow();
    // The notice is set during the start, before the practice window has been opened.
    EXPECT_EQ(app_->practiceWindow().findChild<QLabel*>("ownSoundsNotice")->text(),
              "gone.wav is missing from the sounds folder: the sound set's click plays.");
    panel().setMode(ClickMode::Play);
    EXPECT_NE(lastBeatStart(), std::vector<std::int16_t>(4, 16384));
}

} // namespace
} // namespace orvalin::testing
