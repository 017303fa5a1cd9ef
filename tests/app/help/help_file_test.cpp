#include "app/help/help_file.h"
#include "tutor/core/seed_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

class HelpFileTest : public ::testing::Test {
  protected:
    HelpFileTest()
        : folder(fs::temp_directory_path() / ("orvalin-help-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        ExtractSeedFiles(folder);
    }
    ~HelpFileTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(HelpFileTest, ContextTwoHundredOpensTheMainTopic) {
    const auto found = findFileIgnoringCase(folder, "Orvalin.chm");
    ASSERT_TRUE(found);
    const auto help = HelpFile::open(*found);
    ASSERT_NE(help, nullptr);
    const auto topic = help->topicForContext(HelpFile::kMainContext);
    ASSERT_TRUE(topic);
    EXPECT_EQ(*topic, "/index.html");
    const auto page = help->read(*topic);
    ASSERT_TRUE(page);
    EXPECT_NE(std::string(page->begin(), page->end()).find("<title>Orvalin Help</title>"),
              std::string::npos);
    EXPECT_FALSE(help->topicForContext(201));
}

TEST_F(HelpFileTest, ListsEveryTopicPage) {
    const auto help = HelpFile::open(folder / "orvalin.chm");
    ASSERT_NE(help, nullptr);
    auto topics = help->topics();
    for (const char* page :
         {"/index.html", "/getting_started.html", "/panel_controls.html", "/keyboard.html",
          "/trainer.html", "/tone.html", "/big_display.html", "/tutor.html", "/toc.hhc"}) {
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
    if (std::system("command -v extract_chmLib >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "extract_chmLib is not installed";
    const fs::path out = folder / "extracted";
    fs::create_directories(out);
    const std::string command = "extract_chmLib '" + (folder / "orvalin.chm").string() + "' '" +
                                out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(out / "index.html"));
    EXPECT_TRUE(fs::is_regular_file(out / "tutor.html"));
    EXPECT_EQ(fs::file_size(out / "index.html"),
              fs::file_size(ORVALIN_SOURCE_DIR "/assets/help/index.html"));
}

TEST_F(HelpFileTest, DamagedOrMissingFilesGiveNoAnswer) {
    std::ofstream(folder / "bad.chm") << "ITSF but nothing else";
    EXPECT_EQ(HelpFile::open(folder / "bad.chm"), nullptr);
    EXPECT_EQ(HelpFile::open(folder / "missing.chm"), nullptr);
    EXPECT_EQ(HelpFile::open(folder), nullptr);
    EXPECT_FALSE(findFileIgnoringCase(folder / "nowhere", "Orvalin.chm"));
}

} // namespace
} // namespace orvalin
