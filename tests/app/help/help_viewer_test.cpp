#include "app/help/help_viewer.h"
#include "app/help/help_window.h"
#include "tutor/core/seed_files.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

constexpr std::uint32_t kMainContext = 200;

class HelpViewerTest : public ::testing::Test {
  protected:
    std::filesystem::path folder() const { return dir_.path().toStdString(); }
    void seed() { ExtractSeedFiles(folder()); }

    /// Clicks the link whose text is `text` on the page shown.
    static void clickLink(HelpBrowser& browser, const QString& text) {
        const QTextCursor found = browser.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(found);
        inside.setPosition(found.selectionStart() + 1);
        const QPoint point = browser.cursorRect(inside).center();
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, point);
    }

    static QPushButton* button(HelpWindow& window, const QString& text) {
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
    ASSERT_TRUE(viewer.showContext(folder(), "Orvalin.chm", kMainContext));
    HelpWindow* window = viewer.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    HelpBrowser& browser = window->browser();
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Orvalin Help"));

    QPushButton* back = button(*window, QStringLiteral("Back"));
    QPushButton* contents = button(*window, QStringLiteral("Contents"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(contents, nullptr);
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
    const Case cases[] = {
        {"no help file", false, "Orvalin.chm", kMainContext},
        {"unknown context", true, "Orvalin.chm", 201},
        {"context zero", true, "Orvalin.chm", 0},
        {"another file name", true, "Other.chm", kMainContext},
        {"not a help file", true, "example1.qms", kMainContext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.seeded)
            seed();
        HelpViewer viewer;
        EXPECT_FALSE(viewer.showContext(folder(), c.fileName, c.context));
        EXPECT_EQ(viewer.window(), nullptr);
    }
}

} // namespace
} // namespace orvalin
