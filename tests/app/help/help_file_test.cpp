// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/help_contexts.h"
#include "app/help/help_file.h"
#include "sample_archives.h"
#include "tutor/core/seed_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

// Tests reading the CHM help file, first as the real archive that extractSeedFiles writes into a
// folder, then as archives held in memory. The fixture tests look up contexts and pages, unpack
// the file with an outside tool and try paths that are not a help file. The HelpFileBytes tests
// need no folder: they cut or damage a small sample archive and compare whatever can still be read
// with the intact one.
class HelpFileTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder. Clearing it first removes what an earlier process with the same id may have left.
    HelpFileTest()
        : folder(fs::temp_directory_path() / ("orvalin-help-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        extractSeedFiles(folder);
    }
    ~HelpFileTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(HelpFileTest, ContextTwoHundredOpensTheMainTopic) {
    // The name differs in case from the "orvalin.chm" that the other tests open, so on a
    // case-sensitive file system only a lookup that ignores case finds it.
    const auto found = findFileIgnoringCase(folder, "Orvalin.chm");
    ASSERT_TRUE(found);
    const auto help = HelpFile::open(*found);
    ASSERT_NE(help, nullptr);
    const auto topic = help->topicForContext(kMainHelpContext);
    ASSERT_TRUE(topic);
    EXPECT_EQ(*topic, "/index.html");
    const auto page = help->read(*topic);
    ASSERT_TRUE(page);
    EXPECT_NE(std::string(page->begin(), page->end()).find("<title>Orvalin Help</title>"),
              std::string::npos);
    // A context number without a mapping has to give an empty result and not fall back to the main
    // topic.
    EXPECT_FALSE(help->topicForContext(201));
}

TEST_F(HelpFileTest, ListsEveryTopicPage) {
    const auto help = HelpFile::open(folder / "orvalin.chm");
    ASSERT_NE(help, nullptr);
    auto topics = help->topics();
    for (const char* page : {"/index.html", "/getting_started.html", "/panel_controls.html",
                             "/keyboard.html", "/trainer.html", "/setlist.html", "/tone.html",
                             "/big_display.html", "/tutor.html", "/toc.hhc"}) {
        SCOPED_TRACE(page);
        EXPECT_NE(std::find(topics.begin(), topics.end(), page), topics.end());
        EXPECT_TRUE(help->read(page));
    }
}

TEST_F(HelpFileTest, HoldsNoPathOfTheBuildMachine) {
    std::ifstream in(folder / "orvalin.chm", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.find(ORVALIN_SOURCE_DIR), std::string::npos);
    EXPECT_EQ(bytes.find(ORVALIN_BINARY_DIR), std::string::npos);
}

TEST_F(HelpFileTest, ExtractChmLibUnpacksThePages) {
    // The shell's "command -v" exits with a non-zero status when the tool is not on the PATH, and
    // the test is then skipped instead of failed.
    if (std::system("command -v extract_chmLib >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "extract_chmLib is not installed";
    const fs::path out = folder / "extracted";
    fs::create_directories(out);
    // The single quotes keep a temporary path that contains spaces together as one argument.
    const std::string command = "extract_chmLib '" + (folder / "orvalin.chm").string() + "' '" +
                                out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(out / "index.html"));
    EXPECT_TRUE(fs::is_regular_file(out / "tutor.html"));
    // Comparing with the source page's size shows that the unpacked page was not cut short or
    // padded.
    EXPECT_EQ(fs::file_size(out / "index.html"),
              fs::file_size(ORVALIN_SOURCE_DIR "/assets/help/index.html"));
}

TEST_F(HelpFileTest, DamagedOrMissingFilesGiveNoAnswer) {
    std::ofstream(folder / "bad.chm") << "ITSF but nothing else";
    EXPECT_EQ(HelpFile::open(folder / "bad.chm"), nullptr);
    EXPECT_EQ(HelpFile::open(folder / "missing.chm"), nullptr);
    EXPECT_EQ(HelpFile::open(folder), nullptr);
    // Searching a folder that does not exist gives an empty result; an exception here would fail
    // the test.
    EXPECT_FALSE(findFileIgnoringCase(folder / "nowhere", "Orvalin.chm"));
}

TEST_F(HelpFileTest, APipeOrFolderNamedLikeTheHelpFileIsRefusedWithoutWaiting) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // An open that waited would hang the test, so returning at all is part of what is checked.
    ASSERT_EQ(::mkfifo((folder / "pipe.chm").c_str(), 0600), 0);
    EXPECT_EQ(HelpFile::open(folder / "pipe.chm"), nullptr);
    fs::create_directory(folder / "dir.chm");
    EXPECT_EQ(HelpFile::open(folder / "dir.chm"), nullptr);
}

using Bytes = std::vector<std::uint8_t>;

// Whatever a reader makes of a damaged file, it never hands out bytes that are not the
// object's: each read gives the whole object as written or nothing.
void expectReadsWholeObjectsOrNothing(const HelpFile& help) {
    // The intact sample is the reference for every comparison, so this helper only suits archives
    // derived from the sample.
    const Bytes intact = help::sampleArchive();
    const auto original = HelpFile::fromBytes(intact);
    ASSERT_NE(original, nullptr);
    for (const std::string& topic : help.topics()) {
        SCOPED_TRACE(topic);
        const auto bytes = help.read(topic);
        // An empty result is accepted for a listed topic; only bytes that differ from the original
        // count as a failure.
        if (bytes) {
            EXPECT_EQ(bytes, original->read(topic));
        }
    }
    // The answer is ignored because damage may change it. The call only has to return.
    help.topicForContext(kMainHelpContext);
}

TEST(HelpFileBytes, TheSampleArchiveReadsBack) {
    const auto help = HelpFile::fromBytes(help::sampleArchive());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topics(), (std::vector<std::string>{"/index.html", "/pic.png"}));
    EXPECT_EQ(help->topicForContext(kMainHelpContext), "/index.html");
    const auto picture = help->read("/PIC.PNG"); // looked up without regard to case
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::string(picture->begin(), picture->end()), "\x89PNG not really");
}

TEST(HelpFileBytes, EveryTruncationIsRefusedOrGivesOnlyWholeObjects) {
    const Bytes intact = help::sampleArchive();
    // Runs from the empty input up to one byte short of the whole archive, so the intact length is
    // left out.
    for (std::size_t length = 0; length < intact.size(); ++length) {
        SCOPED_TRACE(length);
        const auto help = HelpFile::fromBytes(std::span(intact).first(length));
        if (help != nullptr)
            expectReadsWholeObjectsOrNothing(*help);
        // Stops at the first bad length, so one fault does not repeat for thousands of others. It
        // also notices failures raised inside the helper, whose ASSERT ends only the helper.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(HelpFileBytes, DamagedTablesGiveNoAnswerInsteadOfACrash) {
    // What each damaged archive still offers: refused outright, or opened with the main topic
    // mapped but not readable.
    struct Expected {
        const char* name;
        bool opens;
        bool mainPageReadable;
    };
    // The rows are matched to damagedArchives() by index, so a new damaged archive needs a row at
    // the same position. The size and name checks below catch a mismatch.
    const Expected expected[] = {
        {"compressed-section", true, false},
        {"directory-past-end", false, false},
        {"content-past-end", true, false},
        {"content-offset-huge", false, false},
        {"chunk-size-zero", false, false},
        {"chunk-count-huge", false, false},
        {"free-space-past-chunk", false, false},
        {"chunk-links-to-itself", true, true},
        {"entry-numbers-run-together", false, false},
        {"name-runs-past-chunk", false, false},
    };
    const auto archives = help::damagedArchives();
    ASSERT_EQ(archives.size(), std::size(expected));
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(archives[i].name, e.name);
        const auto help = HelpFile::fromBytes(archives[i].bytes);
        ASSERT_EQ(help != nullptr, e.opens);
        if (help == nullptr)
            continue;
        expectReadsWholeObjectsOrNothing(*help);
        // Opening and reading are judged apart: "content-past-end" opens and still maps the main
        // topic, but reading that page has to give nothing.
        EXPECT_EQ(help->read("/index.html").has_value(), e.mainPageReadable);
    }
}

} // namespace
} // namespace orvalin
