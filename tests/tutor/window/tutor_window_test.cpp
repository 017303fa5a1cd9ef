// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_files.h"
#include "base/data_folder.h"
#include "settings/nice_settings.h"
#include "tests/base/fake_timer.h"
#include "tests/tutor/core/fake_speech_engine.h"
#include "tutor/core/tree_file.h"
#include "tutor/core/tree_stream.h"
#include "tutor/window/message_tree_model.h"
#include "tutor/window/message_tree_view.h"
#include "tutor/window/tutor_controls.h"
#include "tutor/window/tutor_style.h"
#include "tutor/window/tutor_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

// The tests see DejaVu's fonts only, whatever else is installed: set before the application
// starts, the font configuration hides the tutor's own first font choices, so the font tests
// run the same everywhere.
const bool kFontsForced = [] {
    // The last argument, 1, replaces a value already in the environment. The result is kept so
    // that the wide-font test can assert it before relying on the fonts.
    return setenv("FONTCONFIG_FILE", ORVALIN_TEST_FONTS_CONF, 1) == 0;
}();

// Returns the bytes unchanged, so \r\n pairs in the settings files can be compared exactly. A file
// that cannot be opened gives an empty string, just like an empty file, so a test that must tell
// the two apart checks that separately.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the parent folder first, because tests write settings before the program has made its
// data folder. The temporary stream closes at the end of its statement, so the file is complete on
// return.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A tutor window over an empty application-data folder, a fake voice and a fake timer. The
/// program's set-up of the folder (and of the main panel's settings) runs first, as at start-up.
struct TutorWindowTest : ::testing::Test {
    fs::path appData() const { return home.path().toStdString(); }
    fs::path dataFolder() const { return appData() / "Orvalin"; }

    /// Creates the window hidden, as start-up does, and then shows it through the tutor switch.
    void create() {
        createHidden();
        window->Image5MouseUp(25); // settings: the window shows
        QApplication::processEvents();
    }

    // Builds a window from the fixture's fields as they stand at the call, so a test writes its
    // files and sets mainPanelSettings, finishCreationLater or the engine's behaviour beforehand.
    void createHidden() {
        auto fakeTicks = std::make_unique<testing::FakeTimer>();
        // Taken before ownership moves into the setup. The pointer must not be used once the
        // window is gone.
        ticks = fakeTicks.get();
        // This destroys the previous ProgramFiles, which an earlier window's prepareDataFolder
        // callback refers to. Tests that build several windows therefore reset the old one first.
        files = std::make_unique<ProgramFiles>(environment());
        files->loadMainPanelSettings(mainPanelSettings);
        TutorWindowSetup setup = setupOver(*files);
        setup.speech = &speech;
        setup.ticks = std::move(fakeTicks);
        // A fixed seed keeps the random choices the same from run to run.
        setup.randomSeed = 99;
        setup.finishCreationLater = finishCreationLater;
        // Replaces the modal dialog, which would block the test. It records how the dialog was set
        // up and returns dialogAnswer at once.
        setup.runDialog = [this](QFileDialog& dialog) {
            dialogs.push_back(&dialog);
            lastDialog = {dialog.windowTitle(), dialog.nameFilters(), dialog.defaultSuffix(),
                          dialog.directory().absolutePath(), dialog.acceptMode()};
            return dialogAnswer;
        };
        window = std::make_unique<Ttutorform>(std::move(setup));
    }

    AppDataEnvironment environment() const {
        return AppDataEnvironment{home.path().toStdString(), std::nullopt};
    }
    /// What the program hands the tutor window once its set-up of the folder has run.
    static TutorWindowSetup setupOver(ProgramFiles& files) {
        TutorWindowSetup setup;
        setup.dataFolder = files.dataFolder();
        setup.dataFolderReady = files.ready();
        // Captures files by reference, so the ProgramFiles object has to outlive the window that
        // receives this setup.
        setup.prepareDataFolder = [&files] { files.prepareDataFolder(); };
        return setup;
    }

    MessageTreeView& view() const { return window->treeView(); }
    MessageTreeModel& model() const { return view().messageModel(); }
    QString caption(const TreeNode* node) const {
        return node ? QString::fromStdString(node->caption()) : QString();
    }
    template <typename T> T& child(const char* name) const { return child<T>(*window, name); }
    // Takes the widget to search in, for tests that build a window of their own beside the
    // fixture's.
    template <typename T> static T& child(const QWidget& in, const char* name) {
        T* found = in.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void click(const char* labelName) {
        QTest::mouseClick(&child<QLabel>(labelName), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Null while no caption is being edited. A closed editor can linger until Qt deletes it, so
    // tests process events or check its visibility before they conclude anything.
    QLineEdit* editor() const { return view().findChild<QLineEdit*>(); }
    // The node must be showing: the view has no usable rectangle for a row inside a collapsed
    // category.
    QPoint pointOf(const TreeNode* node) const {
        return view().visualRect(model().indexOf(node)).center();
    }

    // Copies of the dialog's settings, taken while the callback runs, so a test can check them
    // without relying on the dialog still existing.
    struct DialogSeen {
        QString title;
        QStringList filters;
        QString suffix;
        QString folder;
        QFileDialog::AcceptMode mode{};
    };

    QTemporaryDir home;
    testing::FakeSpeechEngine speech;
    // Null means that there are no main panel settings to load. Otherwise it points to an object
    // owned by the test.
    NiceSettings* mainPanelSettings = nullptr;
    bool finishCreationLater = false;
    testing::FakeTimer* ticks = nullptr;
    std::unique_ptr<ProgramFiles> files;
    // Declared after home, speech and files and so destroyed before them, because destroying the
    // window still saves into the folder.
    std::unique_ptr<Ttutorform> window;
    // Empty stands for a cancelled dialog.
    QString dialogAnswer;
    std::vector<QFileDialog*> dialogs;
    DialogSeen lastDialog;
};

TEST_F(TutorWindowTest, FirstStartSeedsTheFolderAndShowsTheInitialTree) {
    create();
    for (const char* name : {"orvalin.chm", "example1.qms", "data.dat"})
        EXPECT_TRUE(fs::exists(dataFolder() / name)) << name;

    const TreeNode& root = window->tree().root();
    ASSERT_EQ(root.childCount(), 4u);
    // The seed stores its first two categories expanded and the last two collapsed. Several later
    // tests depend on this mix.
    EXPECT_TRUE(view().isExpanded(model().indexOf(&root.child(0))));
    EXPECT_TRUE(view().isExpanded(model().indexOf(&root.child(1))));
    EXPECT_FALSE(view().isExpanded(model().indexOf(&root.child(2))));
    EXPECT_FALSE(view().isExpanded(model().indexOf(&root.child(3))));

    const QModelIndex current = view().currentIndex();
    EXPECT_EQ(current.data().toString(), "Stretch your neck");
    EXPECT_EQ(view().selectionModel()->selectedIndexes(), QModelIndexList{current});
    // The label names the category of the selected message, and the menu item repeats it.
    EXPECT_EQ(child<QLabel>("Label3").text(), "Add message to \"Posture reminders\"");
    EXPECT_EQ(view().addMessageAction().text(), "Add message to \"Posture reminders\"");

    EXPECT_EQ(window->size(), QSize(348, 511));
    // Five of these 14 messages belong to the first category, which is why the tests that silence
    // or delete that category expect 9.
    EXPECT_EQ(window->reminders().activeList().size(), 14u);
    EXPECT_FALSE(window->reminders().timer().enabled()) << "reminders start switched off";
    EXPECT_EQ(window->reminders().timer().interval(), std::chrono::milliseconds(300000));
    EXPECT_EQ(speech.waits, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1)}));
    EXPECT_EQ(child<QComboBox>("suiComboBox2").count(), 2);
    // Two voices are listed but none is chosen, so the engine's default voice stays in use.
    EXPECT_EQ(child<QComboBox>("suiComboBox2").currentIndex(), -1);
}

// The failure hits the engine's wait, yet the settings and the tree must still load: the stored
// one minute becomes an interval of 60000 ms and the four seeded categories appear. Asking for a
// test voice afterwards has to be harmless.
TEST_F(TutorWindowTest, ABrokenSpeechEngineLeavesNoVoiceAndTheOtherStepsRun) {
    writeFile(dataFolder() / "tsettings.ini", "[tutorform]\r\nsuispinedit2.value=1\r\n");
    speech.throwing.wait = true;
    ASSERT_NO_THROW(create());
    EXPECT_EQ(child<QComboBox>("suiComboBox2").count(), 0);
    EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").value(), 1);
    EXPECT_EQ(window->reminders().timer().interval(), std::chrono::milliseconds(60000));
    EXPECT_EQ(window->tree().categoryCount(), 4u);
    click("Label4"); // Test voice
    EXPECT_TRUE(speech.spoken.empty());
}

/// A component whose value can be neither read nor set: loading or saving a settings file
/// that names it throws.
class FailingComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int ItemIndex READ value WRITE setValue)

  public:
    // Both properties share these accessors, so the same class can take the place of a component
    // stored by its value or of a list stored by its itemindex.
    int value() const { throw std::runtime_error("component hides its value"); }
    void setValue(int /*value*/) { throw std::runtime_error("component refuses the value"); }
};

// The failure comes from the main panel's settings: msettings.ini names vrcounter1.value, and
// setting it throws. Creation must stop there without letting the exception out, so the tutor's
// stored value 1 is not applied and the spin box keeps 5.
TEST_F(TutorWindowTest, AnErrorInTheFirstCreationStepsEndsThemAndWritesNothing) {
    QObject panel;
    panel.setObjectName("Form1");
    auto* counter = new FailingComponent;
    counter->setParent(&panel);
    counter->setObjectName("VrCounter1");
    static constexpr auto kProps = std::to_array<std::string_view>({"vrcounter1.value"});
    NiceSettings panelSettings(panel, kProps);
    mainPanelSettings = &panelSettings;
    const std::string options = "[tutorform]\r\nsuispinedit2.value=1\r\n";
    writeFile(dataFolder() / "tsettings.ini", options);
    writeFile(dataFolder() / "msettings.ini", "[Form1]\r\nvrcounter1.value=150\r\n");

    ASSERT_NO_THROW(create());
    EXPECT_TRUE(window->isVisible()) << "the window exists and works";
    EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").value(), 5) << "the later steps did not run";
    EXPECT_EQ(window->tree().categoryCount(), 0u);
    EXPECT_FALSE(fs::exists(dataFolder() / "data.dat")) << "no seed file was written";

    // Saving now would replace the user's files with the defaults of a half-created window, so
    // FormDestroy refuses, and the options file must still hold its original bytes.
    EXPECT_FALSE(window->FormDestroy());
    EXPECT_FALSE(fs::exists(dataFolder() / "data.dat"));
    EXPECT_EQ(readFile(dataFolder() / "tsettings.ini"), options);
}

TEST_F(TutorWindowTest, AnErrorInTheLaterCreationStepsEndsThemAndLeavesTheFilesAlone) {
    // suiSpinEdit1 is one of the tutor's stored components that the window does not have; a
    // broken one is put in its place before the later steps read tsettings.ini.
    const std::string options = "[tutorform]\r\nsuispinedit2.value=1\r\nsuispinedit1.value=3\r\n";
    writeFile(dataFolder() / "tsettings.ini", options);
    // Delaying the rest of the creation opens a gap in which the broken component can be added
    // before the settings are read.
    finishCreationLater = true;
    createHidden();
    auto* broken = new FailingComponent;
    broken->setParent(window.get());
    broken->setObjectName("suiSpinEdit1");

    ASSERT_NO_THROW(window->Image5MouseUp(25)); // settings: finishes the creation and shows
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "the window exists and works";
    EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").value(), 1) << "steps before the error ran";
    EXPECT_EQ(window->tree().categoryCount(), 0u) << "steps after it did not";

    // The seed file was written before the error, although the tree was not read from it. Its
    // bytes are kept to show that exit does not overwrite them with the empty tree.
    const std::string seedTree = readFile(dataFolder() / "data.dat");
    ASSERT_FALSE(seedTree.empty());
    EXPECT_FALSE(window->FormDestroy());
    EXPECT_EQ(readFile(dataFolder() / "data.dat"), seedTree) << "the unread tree survives exit";
    EXPECT_EQ(readFile(dataFolder() / "tsettings.ini"), options);
}

// Creation is split in two: the panel's settings load at once, while the controls, the seed files
// and the tree wait for a first use. Each entry in the table is one such use, and each must
// complete the same work.
TEST_F(TutorWindowTest, ALaterFinishLoadsOnlyThePanelSettingsAtFirstAndTheRestOnFirstUse) {
    writeFile(dataFolder() / "msettings.ini", "[Form1]\r\nvrcounter1.value=150\r\n");
    writeFile(dataFolder() / "tsettings.ini", "[tutorform]\r\nsuispinedit2.value=1\r\n");
    struct FirstUse {
        const char* name;
        std::function<void(Ttutorform&)> use;
    };
    const FirstUse uses[] = {
        {"the switch", [](Ttutorform& w) { w.Image5MouseUp(25); }},
        {"showing it", [](Ttutorform& w) { w.show(); }},
        {"the tree", [](Ttutorform& w) { (void)w.tree(); }},
        {"finishCreation", [](Ttutorform& w) { w.finishCreation(); }},
    };
    for (const FirstUse& use : uses) {
        SCOPED_TRACE(use.name);
        // Removed in each round, so that finding it later proves that this round's first use wrote
        // it.
        fs::remove(dataFolder() / "data.dat");
        QWidget panel;
        panel.setObjectName("Form1");
        auto* counter = new QSpinBox(&panel);
        counter->setObjectName("VrCounter1");
        // The range must be widened before the settings load: a QSpinBox stops at 99 by default
        // and would turn the stored 150 into 99.
        counter->setRange(0, 400);
        static constexpr auto kProps = std::to_array<std::string_view>({"vrcounter1.value"});
        NiceSettings panelSettings(panel, kProps);
        mainPanelSettings = &panelSettings;
        finishCreationLater = true;
        createHidden();
        EXPECT_EQ(counter->value(), 150) << "the panel's settings are there for its first picture";
        // Not even the controls exist yet, so child() would report a failure here.
        EXPECT_EQ(window->findChild<QSpinBox*>("suiSpinEdit2"), nullptr);
        EXPECT_FALSE(fs::exists(dataFolder() / "data.dat"));
        EXPECT_FALSE(window->FormDestroy()) << "an unfinished window saves nothing";

        use.use(*window);
        QApplication::processEvents();
        EXPECT_TRUE(fs::exists(dataFolder() / "data.dat"));
        EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").value(), 1);
        // Asking for the tree or calling finishCreation does not have to show the window, so the
        // control is compared with the window instead of being expected visible.
        EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").isVisible(), window->isVisible());
        EXPECT_EQ(window->tree().categoryCount(), 4u);
        // The window has to go before this round's panel and settings leave scope and before the
        // next createHidden() replaces files.
        window.reset();
    }
}

TEST_F(TutorWindowTest, AnErrorWhileSavingAtExitEndsOnlyTheSaving) {
    create();
    auto* broken = new FailingComponent;
    broken->setParent(window.get());
    // Reading this component throws during the save of tsettings.ini, which comes after that of
    // data.dat.
    broken->setObjectName("suiComboBox1"); // one of the tutor's stored components
    // A change to look for, so that the saved tree can be told from the seed.
    window->tree().setChecked(window->tree().root().child(0), false);

    // Destroying the window is what saves here. No exception may escape from it.
    EXPECT_NO_THROW(window.reset());
    MessageTree saved;
    ASSERT_EQ(loadMessageSet(saved, dataFolder() / "data.dat"), LoadStatus::Loaded);
    EXPECT_FALSE(saved.root().child(0).isChecked()) << "data.dat was written first";
    EXPECT_FALSE(fs::exists(dataFolder() / "tsettings.ini"));
}

TEST_F(TutorWindowTest, ContextMenuHasTheFourItemsInOrder) {
    create();
    QStringList texts;
    for (const QAction* action : view().contextMenu().actions())
        texts << action->text();
    // Compared with the padding spaces included. The last text follows the selection, which is the
    // first message of the first category at start-up.
    EXPECT_EQ(texts, (QStringList{"Edit          (F2)", "Delete     (Del)", "Add category",
                                  "Add message to \"Posture reminders\""}));
}

TEST_F(TutorWindowTest, AddCategoryAndMessageOpenTheEditorWhichEnterAndEscapeClose) {
    create();
    click("Label2"); // Add category
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "New category");
    // Selects the default caption explicitly, so that the typed text replaces it.
    editor()->selectAll();
    QTest::keyClicks(editor(), "Scales");
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    // The new category is appended after the four seeded ones, hence index 4.
    TreeNode& scales = window->tree().root().child(4);
    EXPECT_EQ(scales.caption(), "Scales");
    EXPECT_EQ(child<QLabel>("Label3").text(), "Add message to \"Scales\"");

    click("Label3"); // Add message to "Scales"
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "never typed");
    // Escape drops the typed text but not the node: the message stays, with its default caption.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(scales.childCount(), 1u);
    EXPECT_EQ(scales.child(0).caption(), "Type your message text here!");
    // The number matches how many messages the category had before: none here, and three in the
    // right-click test, which expects "vorlen 3".
    EXPECT_EQ(scales.child(0).payload.fields[1], "vorlen 0");
    EXPECT_TRUE(view().isExpanded(model().indexOf(&scales)));
    EXPECT_EQ(window->tree().focused(), &scales.child(0));
}

TEST_F(TutorWindowTest, F2EditsTheFocusedNodeAndDeleteRemovesIt) {
    create();
    TreeNode& posture = window->tree().root().child(0);
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), "Loosen your neck");
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(posture.child(0).caption(), "Loosen your neck");

    // Return has handed the keyboard back to the tree, so this Delete removes the message rather
    // than a character. Five messages become four.
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(posture.childCount(), 4u);
    EXPECT_EQ(window->tree().focused(), &posture) << "its category takes the focus";
    EXPECT_EQ(view().currentIndex(), model().indexOf(&posture));

    // The category now has the selection, so the same key removes it together with its four
    // remaining messages, and nothing is selected in its place.
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(window->tree().categoryCount(), 3u);
    EXPECT_EQ(window->tree().focused(), nullptr);
    EXPECT_FALSE(view().selectionModel()->hasSelection());
    EXPECT_EQ(window->reminders().activeList().size(), 9u);
}

// Delete takes only what the user sees highlighted. Each case is mirrored on a bare tree with
// no view: the window must select, focus and save exactly what that tree does.
TEST_F(TutorWindowTest, DeleteLeavesSelectedOnlyWhatTheTreeChoseAndSavesThat) {
    // One row of the table. categoriesLeft counts what remains after the preparatory deletions as
    // well as the tested ones: the "only category" case removes three first and then the last one,
    // leaving 0.
    struct Case {
        const char* name;
        std::size_t categoriesDeletedFirst; // from the front, to leave a single category
        std::vector<std::size_t> path;      // the node the user clicks: category, message
        int deletes;
        std::size_t categoriesLeft;
        bool categorySelectedAfter; // else nothing is selected or focused
    };
    for (const Case& c : std::vector<Case>{
             {"middle category", 0, {1}, 1, 3, false},
             {"first category", 0, {0}, 1, 3, false},
             {"last category", 0, {3}, 1, 3, false},
             {"only category", 3, {0}, 1, 0, false},
             {"message", 0, {1, 2}, 1, 4, true},
             {"category twice", 0, {1}, 2, 3, false},
             {"message then its category", 0, {1, 2}, 2, 3, false},
         }) {
        SCOPED_TRACE(c.name);
        window.reset();
        // Without the folder the next start seeds it again, so each case begins with the same
        // tree.
        fs::remove_all(dataFolder());
        create();
        MessageTree& tree = window->tree();
        MessageTree mirror;
        // Read from the file that the window has just seeded and loaded, so both trees start out
        // equal.
        ASSERT_EQ(loadMessageSet(mirror, dataFolder() / "data.dat"), LoadStatus::Loaded);
        for (std::size_t i = 0; i < c.categoriesDeletedFirst; ++i) {
            for (MessageTree* t : {&tree, &mirror}) {
                // Deletes from the front in both trees alike. Index 0 is looked up anew each time
                // because the remaining categories move up.
                t->selectAndFocus(&t->root().child(0));
                t->deleteSelected();
            }
        }
        // Follows the path from the root: {1, 2} leads to the second category and then to its
        // third message.
        const auto nodeAt = [&](MessageTree& t) {
            TreeNode* node = &t.root();
            for (std::size_t index : c.path)
                node = &node->child(index);
            return node;
        };
        TreeNode* clicked = nodeAt(tree);
        // Fetched before the deletions. It is read again only in the case where the category
        // itself survives.
        TreeNode* category = &tree.root().child(c.path[0]);
        // Brings the row into the viewport first, since a click aimed at a point outside it would
        // not land on the node.
        view().scrollTo(model().indexOf(clicked));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, pointOf(clicked));
        ASSERT_EQ(tree.selected(), clicked);
        mirror.selectAndFocus(nodeAt(mirror));
        const QString captionBefore = view().addMessageAction().text();

        view().setFocus();
        // Repeated deletes differ by node. After a message is deleted its category is selected, so
        // a second key removes that too. After a category nothing is selected, so a second key
        // finds nothing and three categories remain.
        for (int d = 0; d < c.deletes; ++d) {
            QTest::keyClick(&view(), Qt::Key_Delete);
            mirror.deleteSelected();
        }
        EXPECT_EQ(tree.categoryCount(), c.categoriesLeft);
        if (c.categorySelectedAfter) {
            EXPECT_EQ(tree.selected(), category);
            EXPECT_EQ(tree.focused(), category);
            EXPECT_EQ(view().currentIndex(), model().indexOf(category));
            EXPECT_TRUE(view().selectionModel()->isSelected(model().indexOf(category)));
        } else {
            EXPECT_EQ(tree.selected(), nullptr);
            EXPECT_EQ(tree.focused(), nullptr);
            EXPECT_FALSE(view().currentIndex().isValid());
            EXPECT_FALSE(view().selectionModel()->hasSelection());
            EXPECT_EQ(view().addMessageAction().text(), captionBefore)
                << "no node was selected, so the caption stays";
            QTest::keyClick(&view(), Qt::Key_Delete);
            EXPECT_EQ(tree.categoryCount(), c.categoriesLeft) << "a further Delete does nothing";
        }

        // The comparison is byte for byte, so it covers the stored selection and expansion along
        // with the captions.
        ASSERT_TRUE(window->FormDestroy());
        const std::vector<std::uint8_t> expected = writeTreeStream(mirror);
        EXPECT_EQ(readFile(dataFolder() / "data.dat"),
                  std::string(expected.begin(), expected.end()));
    }
}

// A reminder moves the selection to the message it speaks. If that message stayed hidden in a
// collapsed category, a following Delete would remove something the user cannot see, so the view
// has to open the category and scroll to the row.
TEST_F(TutorWindowTest, AReminderInACollapsedCategoryIsShownAndDeleteTakesWhatIsShown) {
    create();
    QComboBox& order = child<QComboBox>("suiComboBox3");
    order.setCurrentIndex(1); // Cycle: every active message in turn, collapsed ones included
    const std::size_t active = window->reminders().activeList().size();
    // In cycle order, as many reminders as there are active messages take in each of them once,
    // including those in the categories stored collapsed.
    for (std::size_t tick = 0; tick < active; ++tick) {
        window->reminders().speakNextMessage(); // a reminder, with the window open to watch it
        QApplication::processEvents();
        const TreeNode* spoken = window->tree().focused();
        ASSERT_NE(spoken, nullptr);
        const QModelIndex shown = view().currentIndex();
        EXPECT_EQ(shown, model().indexOf(spoken)) << spoken->caption();
        // Being the current row is not enough: its rectangle must also overlap the visible part of
        // the list.
        EXPECT_TRUE(view().viewport()->rect().intersects(view().visualRect(shown)))
            << spoken->caption() << " is selected but out of sight";
    }

    // The last message spoken lies in a category stored collapsed; Delete takes that one.
    TreeNode& last = *window->tree().focused();
    TreeNode& itsCategory = *last.parent();
    const std::size_t before = itsCategory.childCount();
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(itsCategory.childCount(), before - 1);
    EXPECT_EQ(window->tree().focused(), &itsCategory);
}

// A message hidden by the collapse must not stay selected, because Delete and the menu act on the
// selection. The category takes it over, in the tree and in the view alike, and the node's own
// expanded flag follows the view so that it can be saved.
TEST_F(TutorWindowTest, CollapsingTheSelectedMessagesCategorySelectsTheCategory) {
    create();
    TreeNode& posture = window->tree().root().child(0);
    ASSERT_EQ(window->tree().focused(), &posture.child(0));
    view().collapse(model().indexOf(&posture)); // the expand button, or the Left key
    EXPECT_FALSE(posture.expanded);
    EXPECT_EQ(window->tree().selected(), &posture);
    EXPECT_EQ(view().currentIndex(), model().indexOf(&posture));
}

TEST_F(TutorWindowTest, ACaptionBeingEditedAtTheEndIsSaved) {
    create();
    TreeNode& posture = window->tree().root().child(0);
    view().setFocus();
    // Opens the editor and leaves it open: no Return is sent, so saving itself has to accept the
    // text.
    QTest::keyClick(&view(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), "Roll your shoulders");
    // A termination signal or the desktop session ends the program with the editor open.
    ASSERT_TRUE(window->FormDestroy());
    EXPECT_EQ(posture.child(0).caption(), "Roll your shoulders");
    // Qt may delete a closed editor later, so a hidden one counts as closed.
    EXPECT_TRUE(editor() == nullptr || !editor()->isVisible()) << "the editor is closed";
    MessageTree saved;
    ASSERT_EQ(loadMessageSet(saved, dataFolder() / "data.dat"), LoadStatus::Loaded);
    EXPECT_EQ(saved.root().child(0).child(0).caption(), "Roll your shoulders");
}

TEST_F(TutorWindowTest, EverySaveWritesWhatTheTreeHoldsThen) {
    create();
    // This first save must not turn the second into a no-op: the category added in between has to
    // reach the file, giving 4 + 1 = 5.
    ASSERT_TRUE(window->FormDestroy()); // a desktop session's save request
    window->tree().addCategory();
    // Closes the editor that adding a category opens. The category itself remains.
    QTest::keyClick(editor(), Qt::Key_Escape);
    ASSERT_TRUE(window->FormDestroy()); // the real end, after a cancelled logout
    MessageTree saved;
    ASSERT_EQ(loadMessageSet(saved, dataFolder() / "data.dat"), LoadStatus::Loaded);
    EXPECT_EQ(saved.categoryCount(), 5u);
}

TEST_F(TutorWindowTest, RightClickSelectsTheNodeTheMenuThenActsOn) {
    create();
    TreeNode& tips = window->tree().root().child(1);
    const TreeNode* target = &tips.child(2);
    // Selects the node on the click itself. The menu is requested by the separate event sent
    // further down.
    QTest::mouseClick(view().viewport(), Qt::RightButton, {}, pointOf(target));
    EXPECT_EQ(window->tree().selected(), target);
    EXPECT_EQ(view().currentIndex(), model().indexOf(target));
    EXPECT_EQ(view().addMessageAction().text(), "Add message to \"General tips\"");

    // The menu the right click opens, and its Delete item chosen with the mouse.
    QContextMenuEvent request(QContextMenuEvent::Mouse, pointOf(target),
                              view().viewport()->mapToGlobal(pointOf(target)));
    QApplication::sendEvent(view().viewport(), &request);
    QMenu& menu = view().contextMenu();
    ASSERT_TRUE(menu.isVisible());
    // Clicks the middle of the item's rectangle inside the open menu, which tests the path a user
    // takes instead of triggering the action directly.
    QTest::mouseClick(&menu, Qt::LeftButton, {},
                      menu.actionGeometry(&view().deleteAction()).center());
    EXPECT_FALSE(menu.isVisible());
    // Four messages minus one leave three. The add that follows brings back a fourth, placed last
    // at index 3.
    EXPECT_EQ(tips.childCount(), 3u);
    view().addMessageAction().trigger();
    EXPECT_EQ(tips.childCount(), 4u);
    EXPECT_EQ(tips.child(3).payload.fields[1], "vorlen 3");
    QTest::keyClick(editor(), Qt::Key_Escape);
}

TEST_F(TutorWindowTest, DoubleClickTogglesACategoryAndOpensItsEditor) {
    create();
    TreeNode& melody = window->tree().root().child(2);
    // A single click must select without toggling. The category is stored collapsed, so the double
    // click afterwards is what expands it.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, pointOf(&melody));
    EXPECT_EQ(window->tree().focused(), &melody) << "a click selects and focuses";
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, pointOf(&melody));
    EXPECT_TRUE(melody.expanded);
    EXPECT_TRUE(view().isExpanded(model().indexOf(&melody)));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "Melody");
    // Leaving the editor by clicking elsewhere accepts the text.
    editor()->setText("Melodies");
    // The click needs another node that is on show, so that the editor loses the focus by a real
    // selection change.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                      pointOf(&window->tree().root().child(1)));
    QApplication::processEvents();
    EXPECT_EQ(melody.caption(), "Melodies");
}

// Unchecking a category leaves the boxes of its messages alone, yet those messages stop being
// active: 14 - 5 = 9. Their captions turn gray to show it, while the boxes still tell what comes
// back when the category is checked again.
TEST_F(TutorWindowTest, CheckBoxClickIsPlainAndSilencesACategory) {
    create();
    TreeNode& posture = window->tree().root().child(0);
    const QRect row = view().visualRect(model().indexOf(&posture));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 9, row.center().y()));
    EXPECT_FALSE(posture.isChecked());
    EXPECT_TRUE(posture.child(0).isChecked()) << "children keep their own boxes";
    EXPECT_EQ(window->reminders().activeList().size(), 9u);
    EXPECT_EQ(model().data(model().indexOf(&posture.child(0)), Qt::ForegroundRole).value<QColor>(),
              QColor(0x80, 0x80, 0x80));
}

TEST_F(TutorWindowTest, NodePicturesFollowExpansionAndCategoryChecksAndAreNotTintedWhenSelected) {
    create();
    const TreeNode& root = window->tree().root();
    window->tree().setChecked(root.child(1), false);
    // Asks the model for the node's icon and renders it at 16 by 16, so whole images can be
    // compared without drawing the view.
    const auto picture = [&](const TreeNode& node, QIcon::Mode mode = QIcon::Normal) {
        const QVariant icon = model().data(model().indexOf(&node), Qt::DecorationRole);
        return icon.value<QIcon>().pixmap(QSize(16, 16), mode).toImage();
    };
    const QImage openBook = picture(root.child(0));
    const QImage closedBook = picture(root.child(2));
    const QImage page = picture(root.child(0).child(1));
    const QImage fadedPage = picture(root.child(1).child(0));
    EXPECT_EQ(page.size(), QSize(16, 16));
    EXPECT_NE(openBook, closedBook);
    EXPECT_NE(openBook, page);
    EXPECT_NE(closedBook, page);
    EXPECT_EQ(picture(root.child(1)), openBook) << "an unchecked category's own book is not faded";
    EXPECT_EQ(picture(root.child(3)), closedBook);
    EXPECT_EQ(picture(root.child(2).child(0)), page);
    // Compares the opacity of one pixel inside the page: the page under an unchecked category must
    // have less than half that of a normal one.
    EXPECT_LT(qAlpha(fadedPage.pixel(4, 9)), qAlpha(page.pixel(4, 9)) / 2) << "a faded page";

    const TreeNode* shown[] = {&root.child(0), &root.child(2), &root.child(0).child(0),
                               &root.child(1).child(0)};
    // Qt tints an icon for the selected state when the icon brings no picture of its own for it.
    // Equal images show that the model supplies one.
    for (const TreeNode* node : shown)
        EXPECT_EQ(picture(*node, QIcon::Selected), picture(*node)) << node->caption();
}

TEST_F(TutorWindowTest, ExpandCollapseAllFirstCollapsesThenExpands) {
    create();
    const TreeNode& root = window->tree().root();
    // Two categories start open and two closed. From this mixed state the first click closes
    // everything, and the second opens everything.
    click("Label7");
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_FALSE(view().isExpanded(model().indexOf(&root.child(c)))) << c;
    click("Label7");
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_TRUE(view().isExpanded(model().indexOf(&root.child(c)))) << c;

    // Written as the seed states it, with every category now expanded: messages stay 0x0081.
    MessageTree expected;
    // The window has not saved yet, so the file still holds the seed. It has to be read before
    // FormDestroy overwrites it.
    ASSERT_EQ(loadMessageSet(expected, dataFolder() / "data.dat"), LoadStatus::Loaded);
    for (std::size_t c = 0; c < 4; ++c)
        expected.setExpanded(expected.root().child(c), true);
    // The collapse took the selection from the hidden message over to its category.
    expected.selectAndFocus(&expected.root().child(0));
    ASSERT_TRUE(window->FormDestroy());
    const std::vector<std::uint8_t> bytes = writeTreeStream(expected);
    EXPECT_EQ(readFile(dataFolder() / "data.dat"), std::string(bytes.begin(), bytes.end()));
}

// Each round makes one of the two files unwritable and checks the other. Unchecking a category
// beforehand gives the saved tree a change that the seed does not have.
TEST_F(TutorWindowTest, AFailedSaveAtExitIsReportedOnceAndTheOtherFileIsStillSaved) {
    // A link into a folder that does not exist cannot be written through, not even by root.
    for (const char* failing : {"data.dat", "tsettings.ini"}) {
        SCOPED_TRACE(failing);
        create();
        window->tree().setChecked(window->tree().root().child(0), false);
        // The name must be free before a link can be created under it.
        fs::remove(dataFolder() / failing);
        fs::create_symlink("gone/file", dataFolder() / failing);
        ::testing::internal::CaptureStderr();
        // One failed file is enough for a false result, even though the other one was written.
        EXPECT_FALSE(window->FormDestroy());
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "orvalin: could not save " + (dataFolder() / failing).string() +
                               ": No such file or directory\n");
        if (std::string(failing) == "data.dat") {
            EXPECT_TRUE(fs::exists(dataFolder() / "tsettings.ini"));
        } else {
            MessageTree saved;
            ASSERT_EQ(loadMessageSet(saved, dataFolder() / "data.dat"), LoadStatus::Loaded);
            EXPECT_FALSE(saved.root().child(0).isChecked());
        }
        // The window goes first, since its destruction can still write into the folder. Removing
        // the folder then lets the next round start from the seed.
        window.reset();
        fs::remove_all(dataFolder());
    }
}

// A chain of `levels` nodes, one inside the other, every one expanded.
std::string nestedTreeFile(std::size_t levels) {
    MessageTree tree;
    TreeNode* node = &tree.root();
    for (std::size_t level = 0; level < levels; ++level) {
        // Stepping into the new child is what nests the next one: two levels give the root, "level
        // 1" and, inside it, "level 2".
        node = &node->appendChild();
        node->payload.fields[0] = "level " + std::to_string(level + 1);
        node->expanded = true;
    }
    const std::vector<std::uint8_t> bytes = writeTreeStream(tree);
    return {bytes.begin(), bytes.end()};
}

TEST_F(TutorWindowTest, TheDeepestAllowedTreeShowsAndADeeperOneIsKeptAsideUnread) {
    // A tree of exactly the permitted depth must load in full, so the limit itself is still
    // allowed.
    const std::string deepest = nestedTreeFile(kMaxTreeDepth);
    writeFile(dataFolder() / "data.dat", deepest);
    create();
    QApplication::processEvents();
    const TreeNode* last = &window->tree().root();
    // ASSERT stops the walk at the first missing level, before child(0) is asked of a node that
    // has no children.
    for (std::size_t level = 0; level < kMaxTreeDepth; ++level) {
        ASSERT_EQ(last->childCount(), 1u) << level;
        last = &last->child(0);
    }
    // Walking the rows the view shows makes it lay out every expanded level.
    std::size_t rows = 0;
    for (QModelIndex row = view().model()->index(0, 0); row.isValid(); row = view().indexBelow(row))
        ++rows;
    // The chain has one node per level, so the number of rows equals the depth.
    EXPECT_EQ(rows, kMaxTreeDepth);
    EXPECT_EQ(view().model()->rowCount(model().indexOf(last)), 0);
    // Destroying the window saves its tree to data.dat, so this has to happen before the deeper
    // file is written there.
    window.reset();

    const std::string deeper = nestedTreeFile(30000);
    writeFile(dataFolder() / "data.dat", deeper);
    create();
    EXPECT_EQ(window->tree().categoryCount(), 0u) << "the tree stays as it was: empty";
    EXPECT_TRUE(window->FormDestroy());
    // Exit succeeds and saves the empty tree, so the refused file must have been set aside under
    // another name with its bytes unchanged.
    EXPECT_EQ(readFile(dataFolder() / "data.dat.unreadable"), deeper);
}

// Follows the stored options through a whole run. Indexes count from 0, so itemindex=1 means the
// second voice and the second order, "Cycle", and a value of 1 minute gives 60000 ms. Two ticks
// then speak the first two messages in tree order.
TEST_F(TutorWindowTest, SavedOptionsAreLoadedAppliedAndWrittenBackAtExit) {
    writeFile(dataFolder() / "tsettings.ini",
              "[tutorform]\r\nsuicombobox2.itemindex=1\r\nsuicombobox3.itemindex=1\r\n"
              "suispinedit2.value=1\r\n");
    create();
    EXPECT_EQ(child<QComboBox>("suiComboBox3").currentText(), "Cycle");
    EXPECT_EQ(child<QSpinBox>("suiSpinEdit2").value(), 1);
    EXPECT_EQ(speech.selectedVoice, 1);
    EXPECT_EQ(window->reminders().timer().interval(), std::chrono::milliseconds(60000));

    child<QLabel>("Label19"); // "Close" switches the reminders on with the loaded interval
    QTest::mouseClick(&child<QLabel>("Label19"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window->isVisible());
    // Frame 5 is the picture for reminders switched on, the same state that a release at 14 gives.
    EXPECT_EQ(window->tutorSwitch().frame(), 5);
    EXPECT_EQ(ticks->starts.back(), std::chrono::milliseconds(60000));
    ticks->tick();
    ticks->tick();
    EXPECT_EQ(speech.spoken,
              (std::vector<std::string>{"Stretch your neck", "Take a break every hour "}));

    ASSERT_TRUE(window->FormDestroy());
    // The exact text pins the order of the keys too. The two label captions were absent from the
    // loaded file and are added after the options.
    EXPECT_EQ(readFile(dataFolder() / "tsettings.ini"),
              "[tutorform]\r\nsuicombobox2.itemindex=1\r\nsuicombobox3.itemindex=1\r\n"
              "suispinedit2.value=1\r\nlabel21.caption=Label21\r\nlabel24.caption=Label24\r\n");
    MessageTree saved;
    ASSERT_EQ(loadMessageSet(saved, dataFolder() / "data.dat"), LoadStatus::Loaded);
    EXPECT_EQ(saved.root().child(0).child(0).caption(), "Stretch your neck");
}

// With two voices the valid indexes are 0 and 1, so 7 selects nothing. Since the list was filled
// and had no such item, the stored choice is given up and -1 is saved.
TEST_F(TutorWindowTest, VoiceIndexBeyondTheInstalledVoicesKeepsTheDefaultVoice) {
    writeFile(dataFolder() / "tsettings.ini", "[tutorform]\r\nsuicombobox2.itemindex=7\r\n");
    create();
    EXPECT_EQ(speech.selectedVoice, -1);
    EXPECT_EQ(child<QComboBox>("suiComboBox2").currentIndex(), -1);
    ASSERT_TRUE(window->FormDestroy());
    EXPECT_NE(readFile(dataFolder() / "tsettings.ini").find("suicombobox2.itemindex=-1\r\n"),
              std::string::npos);
}

// A missing voice list must not cost the user the chosen voice. Unlike an index that is too large
// for a filled list, an index that met no list at all is written back unchanged. Both ways of
// having no voices are tried, and the fixture's engine with its two voices then picks up the
// stored index.
TEST_F(TutorWindowTest, AStoredVoiceSurvivesARunWithoutVoicesAndIsChosenAgainAfterIt) {
    const std::string stored = "[tutorform]\r\nsuicombobox2.itemindex=1\r\n";
    for (const bool engineThrows : {false, true}) {
        SCOPED_TRACE(engineThrows ? "no sound output: the engine fails" : "no voice installed");
        writeFile(dataFolder() / "tsettings.ini", stored);
        testing::FakeSpeechEngine silent(std::vector<std::string>{});
        silent.throwing.wait = engineThrows;
        auto fakeTicks = std::make_unique<testing::FakeTimer>();
        // Declared before the window below and so outlives it, as the callback in the setup
        // requires.
        ProgramFiles quietFiles(environment());
        quietFiles.loadMainPanelSettings(nullptr);
        TutorWindowSetup setup = setupOver(quietFiles);
        setup.speech = &silent;
        setup.ticks = std::move(fakeTicks);
        setup.randomSeed = 1;
        {
            Ttutorform quiet(std::move(setup));
            EXPECT_EQ(child<QComboBox>(quiet, "suiComboBox2").count(), 0);
            ASSERT_TRUE(quiet.FormDestroy());
        }
        EXPECT_NE(readFile(dataFolder() / "tsettings.ini").find("suicombobox2.itemindex=1\r\n"),
                  std::string::npos);
    }

    // Reads the tsettings.ini left by the last silent round, so the choice really comes from what
    // that run saved.
    create(); // the voices are back
    EXPECT_EQ(child<QComboBox>("suiComboBox2").currentIndex(), 1);
    EXPECT_EQ(speech.selectedVoice, 1);
}

// Settings can be loaded before the voices are known, so the list holds on to the index until it
// is filled. An index of 1 with items A and B selects B and saves 1, while 7 selects nothing and
// saves -1. An empty fill leaves the selection at -1 but still saves the waiting 1.
TEST(ListChoice, KeepsAnIndexLoadedBeforeItHasItemsUntilItIsFilled) {
    struct Case {
        const char* name;
        int loaded;
        QStringList items;
        int selected; // after the fill
        int stored;   // what the settings then save
    };
    const Case cases[] = {
        {"filled later with the item", 1, {"A", "B"}, 1, 1},
        {"filled later without it", 7, {"A", "B"}, -1, -1},
        {"never filled", 1, {}, -1, 1},
        {"nothing loaded", -1, {"A", "B"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListChoice list;
        // setProperty returns true only for a declared property, so this also catches a misspelt
        // name, which Qt would otherwise accept as a dynamic property.
        ASSERT_TRUE(list.setProperty("itemIndex", c.loaded));
        EXPECT_EQ(list.property("itemIndex").toInt(), c.loaded);
        list.fill(c.items);
        EXPECT_EQ(list.currentIndex(), c.selected);
        EXPECT_EQ(list.property("itemIndex").toInt(), c.stored);
    }
}

TEST_F(TutorWindowTest, OpensBesideThePanelAndKeepsThePlaceItWasDraggedTo) {
    QWidget panel(nullptr, Qt::Window | Qt::FramelessWindowHint);
    panel.setGeometry(0, 0, 360, 237);
    create();
    window->Image5MouseUp(5); // off: hidden
    window->openBeside(&panel);
    window->Image5MouseUp(25); // settings: shown beside the panel
    // The panel is 360 wide and starts at 0, so the window opens 8 pixels to the right of its
    // edge: 0 + 360 + 8 = 368.
    EXPECT_EQ(window->pos(), QPoint(368, 0));

    panel.move(20, 30);
    // The window is placed when it is shown, so it is hidden and shown again after each move of
    // the panel. Here that gives 20 + 368 = 388.
    window->Image5MouseUp(5);
    window->Image5MouseUp(25);
    EXPECT_EQ(window->pos(), QPoint(388, 30)) << "not dragged yet: follows the panel";

    // A click on a caption, with the hand moving a little, is no drag: the press and the move
    // reach the window, which stays where it is and still follows the panel.
    auto& caption = child<QLabel>("Label12");
    const QPoint onCaption = caption.mapTo(window.get(), QPoint(5, 5));
    // Half of Qt's drag distance in each direction stays below the threshold at which a movement
    // counts as a drag.
    const QPoint jiggle(QApplication::startDragDistance() / 2,
                        QApplication::startDragDistance() / 2);
    QTest::mousePress(&caption, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand to state that the left button is held during the move, and to deliver it to
    // the window although the press went to the label.
    QMouseEvent shake(QEvent::MouseMove, QPointF(onCaption + jiggle),
                      QPointF(window->mapToGlobal(onCaption + jiggle)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &shake);
    QTest::mouseRelease(&caption, Qt::LeftButton, {}, QPoint(5, 5) + jiggle);
    EXPECT_EQ(window->pos(), QPoint(388, 30)) << "a click moved the window";
    panel.move(10, 20);
    window->Image5MouseUp(5);
    window->Image5MouseUp(25);
    // The panel's new place decides: 10 + 368 = 378. Had the click counted as a drag, the window
    // would have stayed at (388, 30).
    EXPECT_EQ(window->pos(), QPoint(378, 20)) << "a click counted as a drag";
    panel.move(20, 30);
    window->Image5MouseUp(5);
    window->Image5MouseUp(25);

    // A drag on the window's background.
    const QPoint grip(100, Ttutorform::kHeight - 6); // the bottom band
    QTest::mousePress(window.get(), Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(40, 50)),
                     QPointF(window->mapToGlobal(grip + QPoint(40, 50))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &drag);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, grip + QPoint(40, 50));
    const QPoint dragged = window->pos();
    // The window moves by as much as the mouse does: (388 + 40, 30 + 50) = (428, 80).
    EXPECT_EQ(dragged, QPoint(428, 80));

    // Following the panel would now give x = 100 + 368 = 468, so an unchanged position shows that
    // the drag took precedence.
    panel.move(100, 100);
    window->Image5MouseUp(5);
    window->Image5MouseUp(25);
    EXPECT_EQ(window->pos(), dragged) << "the user's place is kept";
}

TEST_F(TutorWindowTest, SpeechConnectsOnFirstUseAndTheStoredVoiceWaitsForIt) {
    // The window's first show and a reminder spoken while it is hidden are both first uses.
    struct Case {
        // One kind of first use, with what it should have spoken. Showing the window says nothing,
        // while the tick speaks the first message in cycle order.
        const char* name;
        std::function<void(TutorWindowTest&)> firstUse;
        std::vector<std::string> spoken;
    };
    const Case cases[] = {
        {"window shown", [](TutorWindowTest& t) { t.window->Image5MouseUp(25); }, {}},
        {"reminder spoken",
         [](TutorWindowTest& t) {
             t.window->Image5MouseUp(14); // reminders on, window hidden
             t.ticks->tick();
         },
         {"Stretch your neck"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the address given to the setup stays the same while the record of
        // connections, waits and spoken texts starts empty.
        speech = testing::FakeSpeechEngine();
        writeFile(dataFolder() / "tsettings.ini",
                  "[tutorform]\r\nsuicombobox2.itemindex=1\r\nsuicombobox3.itemindex=1\r\n");
        createHidden();
        EXPECT_FALSE(speech.connected) << "creation must not wait for the speech engine";
        // With no connection there are no voices yet, so the stored index 1 has nothing to select
        // and must wait.
        EXPECT_EQ(child<QComboBox>("suiComboBox2").count(), 0);

        c.firstUse(*this);
        EXPECT_TRUE(speech.connected);
        EXPECT_EQ(speech.waits,
                  (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1)}));
        EXPECT_EQ(child<QComboBox>("suiComboBox2").count(), 2);
        EXPECT_EQ(child<QComboBox>("suiComboBox2").currentIndex(), 1);
        EXPECT_EQ(speech.selectedVoice, 1) << "the stored voice is chosen before anything is said";
        EXPECT_EQ(speech.spoken, c.spoken);
        // Ends this window before the next round replaces the engine it points to.
        window.reset();
    }
}

TEST_F(TutorWindowTest, ARunThatNeverSpeaksKeepsTheStoredVoice) {
    writeFile(dataFolder() / "tsettings.ini", "[tutorform]\r\nsuicombobox2.itemindex=1\r\n");
    createHidden();
    // Saving must neither connect to the engine just to learn the voices nor write -1 for a choice
    // that was still waiting to be applied.
    ASSERT_TRUE(window->FormDestroy());
    EXPECT_FALSE(speech.connected);
    EXPECT_NE(readFile(dataFolder() / "tsettings.ini").find("suicombobox2.itemindex=1\r\n"),
              std::string::npos);
}

// Tells three outcomes apart by removing data.dat and watching whether it returns. A cancelled
// dialog still writes it, and a successful export writes both files with the same bytes. An export
// that fails leaves data.dat unwritten.
TEST_F(TutorWindowTest, ExportSetWritesTheChosenFileAndDataDatEvenWhenCancelled) {
    create();
    fs::remove(dataFolder() / "data.dat");
    click("Label5"); // cancelled
    EXPECT_EQ(lastDialog.title, "Export Set");
    EXPECT_EQ(lastDialog.filters, QStringList{"Zentrik set (*.qms)"});
    EXPECT_EQ(lastDialog.suffix, "qms");
    EXPECT_EQ(lastDialog.folder, QString::fromStdString(dataFolder().string()));
    EXPECT_EQ(lastDialog.mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(fs::exists(dataFolder() / "data.dat"));

    dialogAnswer = QString::fromStdString((appData() / "mine.qms").string());
    click("Label5");
    EXPECT_EQ(readFile(appData() / "mine.qms"), readFile(dataFolder() / "data.dat"));

    // The parent folder does not exist, so the chosen file cannot be created.
    dialogAnswer = QString::fromStdString((appData() / "no such folder" / "x.qms").string());
    fs::remove(dataFolder() / "data.dat");
    click("Label5");
    EXPECT_FALSE(fs::exists(dataFolder() / "data.dat")) << "a failed export writes nothing";
}

TEST_F(TutorWindowTest, LoadSetReplacesTheTreeAndSelectsItsFirstMessage) {
    create();
    // Makes five categories, so that going back to four shows the tree was replaced and not
    // merged.
    window->tree().addCategory();
    dialogAnswer = QString::fromStdString((dataFolder() / "example1.qms").string());
    click("Label6");
    EXPECT_EQ(lastDialog.title, "Open Set");
    EXPECT_EQ(lastDialog.filters, QStringList{"Zentrik set (*.qms)"});
    EXPECT_EQ(lastDialog.suffix, "qms");
    EXPECT_EQ(lastDialog.folder, QString::fromStdString(dataFolder().string()));
    EXPECT_EQ(lastDialog.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(window->tree().categoryCount(), 4u);
    EXPECT_EQ(view().currentIndex().data().toString(), "Stretch your neck");
    EXPECT_TRUE(view().isExpanded(model().indexOf(&window->tree().root().child(0))))
        << "the selected message is shown, though the set stores its category collapsed";
    EXPECT_EQ(window->reminders().activeList().size(), 14u);

    // The file has not been created, so the load fails, and the set loaded before has to stay.
    dialogAnswer = QString::fromStdString((dataFolder() / "missing.qms").string());
    click("Label6");
    EXPECT_EQ(window->tree().categoryCount(), 4u) << "a missing file changes nothing";
}

TEST_F(TutorWindowTest, EveryLabelShowsItsWholeTextInANarrowOrAWideFont) {
    // The wide round works through the application font, which the tutor uses only where
    // neither of its own first choices is installed: the forced font configuration sees to it.
    ASSERT_TRUE(kFontsForced);
    // QFontInfo reports the font that was actually matched, not the family asked for, so this
    // confirms that the fallback is in use.
    ASSERT_TRUE(QFontInfo(tutorFont()).family().startsWith(QStringLiteral("DejaVu Sans")))
        << QFontInfo(tutorFont()).family().toStdString();
    const QString longName = QStringLiteral("Warm-up routines for the left hand before breakfast");
    std::map<bool, int> label7Width;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide font" : "the system's sans font");
        // The application font is shared by the whole process, so it is remembered here and
        // restored at the end of the round for the tests that follow.
        const QFont systemFont = QApplication::font();
        if (wide) // the tutor's first font choices are not installed on a test machine
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        // The old window is closed and a new one built after the font change, so that its layout
        // is made with the font under test.
        window.reset();
        create();
        TreeNode& posture = window->tree().root().child(0);
        window->tree().setCaption(posture, longName.toStdString());

        std::vector<const QLabel*> shown;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // Hidden and empty labels are left out, because their geometry does not affect what
            // the user reads.
            if (!label->isVisibleTo(window.get()) || label->text().isEmpty())
                continue;
            shown.push_back(label);
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
            // The width of the text in the label's own font must fit the area left for it, or its
            // end would be cut off.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width());
        }
        for (const QLabel* a : shown) {
            for (const QLabel* b : shown) {
                // Comparing the addresses takes each pair once and skips a label paired with
                // itself. The parent must be the same because geometry() is relative to it.
                if (a < b && a->parentWidget() == b->parentWidget()) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " " << b->objectName().toStdString();
                }
            }
        }

        const QLabel& label3 = child<QLabel>("Label3");
        // U+2026 is the ellipsis. The long name cannot fit, so the label shortens it and the
        // tooltip carries the full text.
        EXPECT_TRUE(label3.text().endsWith(QChar(0x2026))) << label3.text().toStdString();
        EXPECT_EQ(label3.toolTip(), "Add message to \"" + longName + "\"");
        label7Width[wide] = child<QLabel>("Label7").width();
        QApplication::setFont(systemFont);
    }
    // Guards the test itself: if both rounds had used the same font, the checks above would pass
    // without having tried a wide one.
    EXPECT_GT(label7Width[true], label7Width[false]) << "the second round did use a wider font";
}

TEST_F(TutorWindowTest, RendersCleanlyAtItsSize) {
    create();
    view().setFocus();
    const QPixmap picture = window->grab();
    EXPECT_EQ(picture.size(), QSize(348, 511));
    // The pictures go to the temporary folder for a person to look at. The test itself checks the
    // size and that saving works, not the pixels.
    EXPECT_TRUE(picture.save(QDir::temp().filePath("orvalin_tutor_window.png")));
    // An unchecked category: gray captions and faded pages.
    window->tree().setChecked(window->tree().root().child(1), false);
    EXPECT_TRUE(window->grab().save(QDir::temp().filePath("orvalin_tutor_window_unchecked.png")));
}

} // namespace
} // namespace orvalin

#include "tutor_window_test.moc"
