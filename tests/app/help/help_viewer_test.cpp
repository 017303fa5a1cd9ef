// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/help_contexts.h"
#include "app/help/help_viewer.h"
#include "app/help/help_window.h"
#include "sample_archives.h"
#include "tutor/core/seed_files.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvalin {
namespace {

// Drives the help viewer the way a user would, from a context number to a page in a window, then
// through links and buttons. Each test puts a help file into its own temporary folder, either the
// real one from seed() or chosen bytes from writeHelpFile(), and asks a HelpViewer to show a
// context from there. The later tests check what appears when the file is damaged and that a
// page's links to local files are not followed.
class HelpViewerTest : public ::testing::Test {
  protected:
    std::filesystem::path folder() const { return dir_.path().toStdString(); }
    void seed() { extractSeedFiles(folder()); }
    // Truncates and replaces any file of that name, so it can follow seed() or an earlier case in
    // the same folder.
    void writeHelpFile(const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder() / "orvalin.chm", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    /// Clicks the link whose text is `text` on the page shown.
    static void clickLink(HelpBrowser& browser, const QString& text) {
        const QTextCursor found = browser.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(found);
        // Setting the position drops the selection and puts the cursor one character into the link
        // text, so the point clicked below lies within the link and not at its edge.
        inside.setPosition(found.selectionStart() + 1);
        const QPoint point = browser.cursorRect(inside).center();
        // cursorRect() gives viewport coordinates, and a scroll area receives its mouse events on
        // the viewport, so the click is sent there and not to the browser.
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, point);
    }

    static QPushButton* button(HelpWindow& window, const QString& text) {
        // Searches nested children too and compares the full visible text, so renaming a button's
        // label makes this return null.
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    QTemporaryDir dir_;
};

TEST_F(HelpViewerTest, TheMainContextShowsTheMainTopicAndItsLinksLeadOnWithinTheFile) {
    seed(); // writes "orvalin.chm"; the panel asks for "Orvalin.chm"
    HelpViewer viewer;
    ASSERT_TRUE(viewer.showContext(folder(), "Orvalin.chm", kMainHelpContext));
    HelpWindow* window = viewer.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    HelpBrowser& browser = window->browser();
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Orvalin Help"));

    QPushButton* back = button(*window, QStringLiteral("Back"));
    QPushButton* contents = button(*window, QStringLiteral("Contents"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(contents, nullptr);
    // Nothing has been visited before the first page, so there is nowhere to go back to until a
    // link is followed.
    EXPECT_FALSE(back->isEnabled());

    clickLink(browser, QStringLiteral("Keyboard shortcuts"));
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Keyboard shortcuts"));
    EXPECT_FALSE(browser.toPlainText().isEmpty());
    EXPECT_TRUE(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Orvalin Help"));

    clickLink(browser, QStringLiteral("The Trainer"));
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("The Trainer"));
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Orvalin Help"));
}

TEST_F(HelpViewerTest, ShowsNothingWithoutTheFileOrForAnUnknownContext) {
    struct Case {
        const char* name;
        bool seeded;
        std::string fileName;
        std::uint32_t context;
    };
    // The order matters: all cases share one folder, and once a case has seeded it the help file
    // stays. The case without a file therefore has to come first.
    const Case cases[] = {
        {"no help file", false, "Orvalin.chm", kMainHelpContext},
        {"unknown context", true, "Orvalin.chm", 201},
        {"context zero", true, "Orvalin.chm", 0},
        {"another file name", true, "Other.chm", kMainHelpContext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.seeded)
            seed();
        // A fresh viewer for each case, so that a window left from an earlier one cannot affect
        // the check for null.
        HelpViewer viewer;
        EXPECT_FALSE(viewer.showContext(folder(), c.fileName, c.context));
        EXPECT_EQ(viewer.window(), nullptr);
    }
}

TEST_F(HelpViewerTest, AFileThatCannotBeReadShowsTheWindowsOwnTextInstead) {
    seed();
    std::ifstream real(folder() / "orvalin.chm", std::ios::binary);
    // The bytes are copied into memory before the loop below overwrites the same file.
    const std::vector<std::uint8_t> intact{std::istreambuf_iterator<char>(real), {}};
    // 0x10CC is 4300 bytes: 204 bytes of headers and the 4096-byte chunk. The first case thus
    // keeps the whole directory but only 4 bytes of content, while 0x200 (512) ends 308 bytes into
    // the chunk.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        // The content starts after the header, the directory header and its one 4 KiB chunk.
        {"cut inside the first objects", {intact.begin(), intact.begin() + 0x10CC + 4}},
        {"cut inside the directory", {intact.begin(), intact.begin() + 0x200}},
        {"not a help file", std::vector<std::uint8_t>(4000, 'x')},
    };
    for (auto& damaged : help::damagedArchives())
        if (damaged.name != "chunk-links-to-itself") // a link the reader does not follow
            cases.emplace_back(damaged.name, std::move(damaged.bytes));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeHelpFile(bytes);
        HelpViewer viewer;
        EXPECT_FALSE(viewer.showContext(folder(), "Orvalin.chm", kMainHelpContext));
        // Unlike a missing file or an unknown context, a damaged file does open a window, although
        // showContext() still returns false.
        ASSERT_NE(viewer.window(), nullptr);
        EXPECT_TRUE(viewer.window()->isVisible());
        const QString text = viewer.window()->browser().toPlainText();
        // The message gives the name as it is on disk, in lower case, and not as it was asked for.
        EXPECT_TRUE(text.contains(QStringLiteral("orvalin.chm is damaged"))) << text.toStdString();
    }
}

TEST_F(HelpViewerTest, APageCannotMakeTheViewerReadLocalFiles) {
    // A large picture and a style sheet that would show if they were read, and a pipe that
    // would block the program for good if it were opened.
    const std::string picture = (folder() / "big.png").string();
    // Far larger than the one short paragraph needs, so a picture that was loaded would push the
    // document's width to 2500 or more.
    QImage(2500, 2500, QImage::Format_RGB32).save(QString::fromStdString(picture));
    const std::string style = (folder() / "style.css").string();
    std::ofstream(style) << "p { font-size: 300px; }";
    const std::string pipe = (folder() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string page = "<html><head><title>Sample</title>"
                             "<link rel=\"stylesheet\" href=\"file://" +
                             style +
                             "\"></head>"
                             "<body><p>Help</p><img src=\"file://" +
                             picture +
                             "\">"
                             "<img src=\"file://" +
                             pipe + "\"><img src=\"" + picture +
                             "\">"
                             "</body></html>";
    writeHelpFile(help::sampleArchive(page));

    // Opens the pipe's other end whenever a reader waits on it, so a fault fails the test
    // instead of hanging it.
    std::atomic<bool> done{false};
    std::atomic<bool> pipeRead{false};
    std::thread watchdog([&] {
        while (!done) {
            // A non-blocking open for writing fails while nobody has the pipe open for reading, so
            // success means that the viewer is reading it. Closing the descriptor again gives that
            // reader an end of file and lets it go on.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                pipeRead = true;
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    HelpViewer viewer;
    const bool shown = viewer.showContext(folder(), "Orvalin.chm", kMainHelpContext);
    // window() may be null when nothing was shown, so the size is only read after success.
    const QSizeF size = shown ? viewer.window()->browser().document()->size() : QSizeF();
    // The thread has to be stopped and joined before the first ASSERT. A failed ASSERT returns
    // from the test, and destroying a std::thread that is still joinable ends the whole process.
    done = true;
    watchdog.join();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(pipeRead);
    EXPECT_LT(size.width(), 2500) << "the picture was read from disk";
    EXPECT_LT(size.height(), 300) << "the style sheet was read from disk";
}

} // namespace
} // namespace orvalin
