// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/data_folder.h"
#include "tests/base/temp_folder.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Checks how the data folder's path follows from two environment values and how the folder comes
// into being on disk. The values are handed in as a struct, so the cases do not depend on the real
// environment of the test run.
TEST(DataFolder, FollowsXdgDataHomeThenHomeThenTheCurrentFolder) {
    using Env = AppDataEnvironment;
    // Each pair gives xdgDataHome, then home. A relative or empty value is passed over just like
    // an unset one, and a trailing slash is not doubled: "/data" and "/data/" both give
    // "/data/Orvalin/".
    const std::pair<Env, std::string> cases[] = {
        {{"/data", "/home/ann"}, "/data/Orvalin/"},
        {{"/data/", "/home/ann"}, "/data/Orvalin/"},
        {{"/", "/home/ann"}, "/Orvalin/"},
        {{"relative/data", "/home/ann"}, "/home/ann/.local/share/Orvalin/"},
        {{"", "/home/ann"}, "/home/ann/.local/share/Orvalin/"},
        {{std::nullopt, "/home/ann/"}, "/home/ann/.local/share/Orvalin/"},
        {{std::nullopt, "/"}, "/.local/share/Orvalin/"},
        {{std::nullopt, "home/ann"}, "Orvalin/"},
        {{"", ""}, "Orvalin/"},
        {{std::nullopt, std::nullopt}, "Orvalin/"},
    };
    for (const auto& [environment, expected] : cases) {
        EXPECT_EQ(DataFolder::named(environment).path(), expected)
            << environment.xdgDataHome.value_or("(unset)") << " "
            << environment.home.value_or("(unset)");
    }
    EXPECT_EQ(appDataFolder({std::nullopt, std::nullopt}), "");
}

TEST(DataFolder, IsEmptyUntilNamedAndNamesItsFiles) {
    const DataFolder unnamed;
    EXPECT_FALSE(unnamed.isNamed());
    EXPECT_FALSE(unnamed.exists());
    EXPECT_FALSE(unnamed.create());
    EXPECT_EQ(DataFolder::named({"/data", std::nullopt}).file("tsettings.ini"),
              "/data/Orvalin/tsettings.ini");
}

TEST(DataFolder, CreatesItselfAndMissingParents) {
    testing::TempFolder home;
    // The fresh home has no .local yet, so a single create() has to make three levels.
    const auto folder = DataFolder::named({std::nullopt, home.path().string()});
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(folder.create());
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".local/share/Orvalin"));
    EXPECT_TRUE(folder.create()); // an existing folder is fine

    testing::writeBytes(home.file("plain-file"), "");
    // A plain file stands where the parent folder should be, so nothing can be created below it.
    EXPECT_FALSE(DataFolder::named({home.file("plain-file"), std::nullopt}).create());
}

} // namespace
} // namespace orvalin
