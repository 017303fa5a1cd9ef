// SPDX-License-Identifier: GPL-3.0-or-later
// The panel as a media player on a private session bus: what a desktop's player controls,
// media keys and playerctl see and can do, asked over the bus from a second connection.

#include "app/mpris/mpris_service.h"
#include "app/mpris/panel_player.h"
#include "app/setlist/setlist_controller.h"
#include "private_bus.h"
#include "tests/base/temp_folder.h"
#include "tests/panel/main_panel/panel_fixture.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace orvalin::testing {
namespace {

// Runs the panel and its bus service in one process and checks one against the other. Requests go
// out through client_, are answered on this same thread, and their effect is read from the panel,
// the recorded audio or a later property read. Announcements come back by a second path, from the
// service over the bus into ChangeRecorder, where seen_ marks how many the test has taken. Tests
// therefore take changes in the order they caused them with nextChange(), and use noMoreChanges()
// where silence matters.
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Complex values arrive as D-Bus arguments still to be read.
QVariantMap asMap(const QVariant& value) {
    // A map inside a variant is left unread by Qt until it is cast. Other values go through
    // toMap(), which gives an empty map for what is not a map, so a failed read shows up as a
    // missing key.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

/// Keeps every PropertiesChanged signal of the player's object, in order.
class ChangeRecorder : public QObject {
    Q_OBJECT
  public:
    // Only appended to, so seen_ can serve as an index into it.
    QList<QVariantMap> changes; // the changed properties of each signal

  public slots:
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
        // The subscription covers the whole object, so the interface argument separates the
        // player's changes from those of other interfaces.
        if (interface == kPlayer)
            changes << properties;
    }
};

// Members are built in the order they are declared and destroyed in reverse, after the panel of
// the base fixture exists and before it goes. That order lets the service use the bus, the setlist
// and the player from its first call to its last.
class MprisTest : public PanelTest {
  protected:
    // An empty string from start() means the name was taken; a failure comes back as a text, as
    // the tests of a second instance and of a missing bus show.
    MprisTest() : service_(player_, bus_.connect(QStringLiteral("player"))) {
        EXPECT_EQ(service_.start(), QString());
        // The empty service name accepts the signal from any sender, so the announcements of a
        // second instance are recorded too.
        client_.connect(QString(), MprisService::kObjectPath, kProperties,
                        QStringLiteral("PropertiesChanged"), &recorder_,
                        SLOT(changed(QString, QVariantMap, QStringList)));
        // The match rule is in place once a call made after it has been answered.
        call(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    }

    // Sends one request to the player's object and waits up to 5 seconds for the reply. An error
    // reply fails the test, so tests that expect a refusal build their message by hand.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            MprisService::kServiceName, MprisService::kObjectPath, interface, method);
        message.setArguments(arguments);
        // The player answers on this thread, so the wait must keep handling events.
        QDBusMessage reply = client_.call(message, QDBus::BlockWithGui, 5000);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }
    // Returns once the request has been answered, so a test can check the panel on its next line.
    void player(const char* method) { call(kPlayer, QString::fromLatin1(method)); }

    // Get replies with one value wrapped in a D-Bus variant, which is unwrapped here. value(0)
    // gives an invalid variant if the reply has no argument, so the caller's comparison fails
    // instead of reading past the list.
    QVariant get(const QString& interface, const char* name) {
        const QDBusMessage reply =
            call(kProperties, QStringLiteral("Get"), {interface, QString::fromLatin1(name)});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QString status() { return get(kPlayer, "PlaybackStatus").toString(); }
    QString title() { return asMap(get(kPlayer, "Metadata")).value("xesam:title").toString(); }

    /// Waits for the next PropertiesChanged and returns what it reports.
    QVariantMap nextChange() {
        // The count moves on before the wait. With two changes recorded and seen_ at 0, two calls
        // return entries 0 and 1 at once, without waiting.
        const qsizetype seen = seen_++;
        // After a timeout the result is an empty map, in which a lookup gives an invalid value
        // that matches no expected text.
        if (!QTest::qWaitFor([&] { return recorder_.changes.size() > seen; }, 5000))
            return {};
        return recorder_.changes.at(seen);
    }
    /// Lets every signal already on its way arrive; true if none came.
    bool noMoreChanges() {
        // Messages from one connection keep their order, so signals the service sent before its
        // answer to Ping have reached the client by then. The 50 ms of event handling after it
        // deliver them to the recorder and give later work on this thread time to run.
        call(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        QTest::qWait(50);
        // A change that was recorded but not yet taken with nextChange() also makes the result
        // false.
        return recorder_.changes.size() == seen_;
    }

    // Declared first because service_ and client_ open their connections through it; it closes
    // them and ends the daemon after both are gone.
    PrivateBus bus_;
    TempFolder folder_;
    // The controller reads and sets the panel through these callbacks alone, so recalling an entry
    // in a test changes the same panel_ the player reports on.
    SetlistController setlist_{SetlistController::Deps{
        .dataFolder = folder_.path().string(),
        .currentSettings = [this] { return panel_.setlistSettings(); },
        .recall = [this](const SetlistSettings& s) { return panel_.recallSetlistSettings(s); },
    }};
    PanelPlayer player_{panel_, &setlist_};
    MprisService service_;
    // A connection under its own name has its own address on the bus, so requests to the service
    // travel over the bus as another program's would.
    QDBusConnection client_ = bus_.connect(QStringLiteral("client"));
    ChangeRecorder recorder_;
    // How many changes the test has taken, which is also the index of the next one.
    qsizetype seen_ = 0;
};

TEST_F(MprisTest, OwnsTheNameAndDescribesItself) {
    const auto owner = client_.interface()->serviceOwner(MprisService::kServiceName);
    ASSERT_TRUE(owner.isValid());
    // Connecting again under a name already in use returns the existing connection, so this is the
    // address of the service's own connection and not a new one.
    EXPECT_EQ(owner.value(), bus_.connect(QStringLiteral("player")).baseService());

    const std::vector<std::pair<const char*, QVariant>> root{
        {"Identity", QStringLiteral("Orvalin")},
        {"DesktopEntry", QStringLiteral("org.orvalin.Orvalin")},
        {"CanRaise", true},
        {"CanQuit", false},
        {"HasTrackList", false},
        {"SupportedUriSchemes", QStringList{}},
        {"SupportedMimeTypes", QStringList{}}};
    for (const auto& [name, value] : root)
        EXPECT_EQ(get(kRoot, name), value) << name;

    // Nothing sounds and the setlist has no entries yet, which is why the status is Stopped and
    // both CanGoNext and CanGoPrevious are false.
    const std::vector<std::pair<const char*, QVariant>> player{
        {"PlaybackStatus", QStringLiteral("Stopped")},
        {"Volume", 0.25}, // the panel starts at volume step 10 of 40
        {"CanPlay", true},
        {"CanPause", true},
        {"CanControl", true},
        {"CanGoNext", false},
        {"CanGoPrevious", false},
        {"CanSeek", false},
        {"Rate", 1.0},
        {"Position", qlonglong{0}}};
    for (const auto& [name, value] : player)
        EXPECT_EQ(get(kPlayer, name), value) << name;

    const QVariantMap metadata = asMap(get(kPlayer, "Metadata"));
    // The track id travels as an object path and not as a string, so it has to be taken out as
    // that type.
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QStringLiteral("/org/orvalin/Metronome"));
    EXPECT_EQ(metadata.value("xesam:title"), QStringLiteral("100 BPM, 1/4"));
    // MPRIS defines the artist as a list of strings, even for a single name.
    EXPECT_EQ(metadata.value("xesam:artist"), QStringList{QStringLiteral("Orvalin")});
}

TEST_F(MprisTest, PlayPauseFromOffPlaysAndTheSpaceKeyStopsIt) {
    player("PlayPause");
    // mode() gives the number of the mode: 0 Off, 1 Play, 2 Trainer, 3 Tone.
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(sequence(), "BB"); // the first beats of Play are queued, as after Space
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Playing"));
    EXPECT_EQ(status(), QStringLiteral("Playing"));

    tapKey(Qt::Key_Space);
    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen());
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Stopped"));
    // One start and one stop make two signals, both taken above; a repeated announcement would
    // fail here.
    EXPECT_TRUE(noMoreChanges());
}

// One request made in one mode. The expected result is the number mode() gives, so a request that
// changes nothing repeats the starting mode: Play from Tone stays at 3.
struct RequestCase {
    Mode from;
    const char* request;
    int to;
};

// The names must stand in the order of the Mode values, which index them. Mode::Tone is 3, so Stop
// in that mode reads "StopFromTone".
std::string caseName(const RequestCase& c) {
    static constexpr const char* modes[] = {"Off", "Play", "Trainer", "Tone"};
    return std::string(c.request) + "From" + modes[static_cast<int>(c.from)];
}
// GoogleTest finds this by the type of the parameter and prints the case by name instead of as raw
// bytes.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << caseName(c);
}

class MprisRequestTest : public MprisTest, public ::testing::WithParamInterface<RequestCase> {};

// The mode is set on the panel directly and only the request goes over the bus. The setlist is
// empty here, so the Next and Previous cases show that with no entry to go to the click simply
// goes on.
TEST_P(MprisRequestTest, LeavesThePanelInTheMode) {
    setMode(GetParam().from);
    player(GetParam().request);
    EXPECT_EQ(mode(), GetParam().to);
}

// PlayPause is Space in every mode; Play starts the click only where nothing sounds; Pause and
// Stop end whatever sounds and leave the Trainer's set-up alone, where nothing sounds.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, MprisRequestTest,
    ::testing::Values(RequestCase{Mode::Off, "PlayPause", 1},
                      RequestCase{Mode::Play, "PlayPause", 0},
                      RequestCase{Mode::Trainer, "PlayPause", 1},
                      RequestCase{Mode::Tone, "PlayPause", 1}, RequestCase{Mode::Off, "Play", 1},
                      RequestCase{Mode::Play, "Play", 1}, RequestCase{Mode::Trainer, "Play", 1},
                      RequestCase{Mode::Tone, "Play", 3}, RequestCase{Mode::Off, "Pause", 0},
                      RequestCase{Mode::Play, "Pause", 0}, RequestCase{Mode::Trainer, "Pause", 2},
                      RequestCase{Mode::Tone, "Stop", 0}, RequestCase{Mode::Play, "Stop", 0},
                      RequestCase{Mode::Trainer, "Stop", 2}, RequestCase{Mode::Play, "Next", 1},
                      RequestCase{Mode::Play, "Previous", 1}));

TEST_F(MprisTest, ATrainerRunAndTheTonePlayAndStopEndsThem) {
    setMode(Mode::Trainer);
    EXPECT_EQ(nextChange().value("Metadata").isValid(), true); // "Trainer, ..." in the title
    EXPECT_EQ(status(), QStringLiteral("Stopped"));
    // The button that changes the sound set in the other modes starts the run here, so the status
    // changes while the mode stays Trainer.
    click(kSound); // Start in the Trainer mode
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Playing"));
    player("Stop");
    // Stopping a run ends in Off and not in the idle Trainer, whereas the request cases above show
    // that Stop in the idle Trainer leaves the mode at 2.
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Stopped"));

    setMode(Mode::Tone);
    // Status and title change together and arrive in one signal, so it is kept for both checks; a
    // second nextChange() would wait for another.
    const QVariantMap tone = nextChange();
    EXPECT_EQ(tone.value("PlaybackStatus"), QStringLiteral("Playing"));
    EXPECT_EQ(asMap(tone.value("Metadata")).value("xesam:title"), QStringLiteral("A 440 Hz"));
    player("Pause");
    EXPECT_FALSE(tone_.isPlaying());
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Stopped"));
}

TEST_F(MprisTest, TheTitleFollowsTempoMeterAndTuplet) {
    click(kUpper1);
    EXPECT_EQ(asMap(nextChange().value("Metadata")).value("xesam:title"),
              QStringLiteral("101 BPM, 1/4"));
    tapKey(Qt::Key_F4);
    tapKey(Qt::Key_3, QStringLiteral("3"));
    // Reading the property gives the present state, while the two signals from the two keys are
    // still to be taken. The first of them reports the meter alone, the second the meter and the
    // clicks.
    EXPECT_EQ(title(), QStringLiteral("101 BPM, 4/4, 3 clicks per beat"));
    EXPECT_EQ(asMap(nextChange().value("Metadata")).value("xesam:title"),
              QStringLiteral("101 BPM, 4/4"));
    EXPECT_EQ(asMap(nextChange().value("Metadata")).value("xesam:title"),
              QStringLiteral("101 BPM, 4/4, 3 clicks per beat"));
    // A change of the sound set is not part of the title and is not announced.
    click(kSound);
    EXPECT_TRUE(noMoreChanges());
}

TEST_F(MprisTest, VolumeIsThePanelsVolumeBothWays) {
    call(kProperties, QStringLiteral("Set"),
         {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.5))});
    EXPECT_EQ(panel_.volumeStep(), 20);
    // The audio volume is 1625 per step: step 20 gives 32500, and step 40, checked at the end,
    // gives 65000.
    EXPECT_EQ(audio_.volume(), 20 * 1625);
    EXPECT_EQ(image("Image4")->width(), 20);
    // Only the volume changed, so only the volume is announced.
    EXPECT_EQ(nextChange(), (QVariantMap{{QStringLiteral("Volume"), 0.5}}));

    // The volume moves on the timer while the button is held, so one tick between press and
    // release is one step, from 20 to 21, announced as 21 / 40 = 0.525.
    press(kVolumeUp);
    tick("Timer4");
    release(kVolumeUp);
    EXPECT_EQ(nextChange(), (QVariantMap{{QStringLiteral("Volume"), 21 / 40.0}}));
    EXPECT_EQ(get(kPlayer, "Volume"), 21 / 40.0);

    // Beyond the ends the volume stops at them; a value that rounds to the same step changes
    // nothing and announces nothing.
    call(kProperties, QStringLiteral("Set"),
         {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(-3.0))});
    EXPECT_EQ(panel_.volumeStep(), 0);
    EXPECT_EQ(nextChange(), (QVariantMap{{QStringLiteral("Volume"), 0.0}}));
    call(kProperties, QStringLiteral("Set"),
         {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.01))});
    // 0.01 of 40 steps is 0.4, which rounds to step 0, where the volume already stands.
    EXPECT_TRUE(noMoreChanges());
    call(kProperties, QStringLiteral("Set"),
         {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(7.0))});
    EXPECT_EQ(panel_.volumeStep(), 40);
    EXPECT_EQ(audio_.volume(), 65000);
}

TEST_F(MprisTest, AVolumeOfTheWrongTypeIsRefusedWithInvalidArgs) {
    const int before = panel_.volumeStep();
    // A variant would convert the text, the integer and the boolean to a number without complaint,
    // so these values show that the type itself is checked and nothing is converted.
    const QVariant wrong[] = {QStringLiteral("0.5"), QVariant::fromValue(qlonglong{1}),
                              QStringList{QStringLiteral("x")}, true};
    for (const QVariant& value : wrong) {
        // Built by hand because call() counts an error reply as a failure.
        QDBusMessage message =
            QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                           kProperties, QStringLiteral("Set"));
        message.setArguments(
            {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(value))});
        ::testing::internal::CaptureStderr();
        const QDBusMessage reply = client_.call(message, QDBus::BlockWithGui, 5000);
        // The service runs in this process, so a warning printed while it refuses the value would
        // be caught here.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << value.typeName();
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << value.typeName();
    }
    EXPECT_EQ(panel_.volumeStep(), before);
    EXPECT_TRUE(noMoreChanges());

    // Read-only and unknown properties are refused as such; reading all still works.
    QDBusMessage readOnly = QDBusMessage::createMethodCall(
        MprisService::kServiceName, MprisService::kObjectPath, kProperties, QStringLiteral("Set"));
    readOnly.setArguments(
        {kPlayer, QStringLiteral("Rate"), QVariant::fromValue(QDBusVariant(2.0))});
    EXPECT_EQ(client_.call(readOnly, QDBus::BlockWithGui, 5000).errorName(),
              "org.freedesktop.DBus.Error.PropertyReadOnly");
    QDBusMessage unknown = QDBusMessage::createMethodCall(
        MprisService::kServiceName, MprisService::kObjectPath, kProperties, QStringLiteral("Get"));
    // Shuffle is an optional property in MPRIS and is not offered here, so even reading it is an
    // error.
    unknown.setArguments({kPlayer, QStringLiteral("Shuffle")});
    EXPECT_EQ(client_.call(unknown, QDBus::BlockWithGui, 5000).errorName(),
              "org.freedesktop.DBus.Error.UnknownProperty");
    const QVariantMap all =
        asMap(call(kProperties, QStringLiteral("GetAll"), {kPlayer}).arguments().value(0));
    EXPECT_EQ(all.value(QStringLiteral("PlaybackStatus")), "Stopped");
    EXPECT_EQ(all.value(QStringLiteral("CanControl")), true);
    // The exact count makes the test fail when a player property is added or lost.
    EXPECT_EQ(all.size(), 13);
}

TEST_F(MprisTest, RaiseShowsTheHiddenPanel) {
    panel_.hide();
    call(kRoot, QStringLiteral("Raise"));
    EXPECT_TRUE(panel_.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&panel_));
    // Quit is refused: only the Off button ends the program.
    call(kRoot, QStringLiteral("Quit"));
    // call() fails on an error reply, so Quit is answered normally and just has no effect, in
    // keeping with CanQuit being false.
    EXPECT_EQ(shutdowns_, 0);
    EXPECT_TRUE(panel_.isVisible());
}

TEST_F(MprisTest, ASecondInstanceLeavesTheNameToTheFirstAndTakesItWhenFree) {
    const QString first = client_.interface()->serviceOwner(MprisService::kServiceName);
    // Built without a setlist on the same panel, so a request shows in mode() whichever instance
    // answers it.
    PanelPlayer secondPanel(panel_);
    const QDBusConnection secondBus = bus_.connect(QStringLiteral("second"));
    // Held by pointer so that the test can end this instance while the first still exists.
    auto second = std::make_unique<MprisService>(secondPanel, secondBus);
    // A failed start does not end the matter: the instance stays ready and gets the name later in
    // the test without a second call to start().
    EXPECT_TRUE(second->start().contains(QStringLiteral("taken")));
    EXPECT_EQ(client_.interface()->serviceOwner(MprisService::kServiceName).value(), first);
    player("PlayPause"); // still answered by the first
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(nextChange().value(QStringLiteral("PlaybackStatus")), "Playing");

    // The first lets the name go, as it does when its program ends: the second takes the name,
    // answers and announces its changes.
    EXPECT_TRUE(
        QDBusConnection(QStringLiteral("player")).unregisterService(MprisService::kServiceName));
    // The bus passes the name on in its own time, so the test waits until the owner is the second
    // connection before it sends a request.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return client_.interface()->serviceOwner(MprisService::kServiceName).value() ==
                   secondBus.baseService();
        },
        5000));
    player("PlayPause");
    EXPECT_EQ(mode(), 0);
    // The recorder hears both instances, so a second "Playing" from the waiting one would have
    // turned up here in place of "Stopped".
    EXPECT_EQ(nextChange().value(QStringLiteral("PlaybackStatus")), "Stopped");

    // The second lets the name go when it ends.
    second.reset();
    // The first instance is still there but does not take the name back, so in the end nobody owns
    // it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !client_.interface()->isServiceRegistered(MprisService::kServiceName); },
        5000));
}

TEST_F(MprisTest, NextAndPreviousStepThroughTheSetlistWhilePlaying) {
    setTempo(100);
    ASSERT_TRUE(setlist_.add(QStringLiteral("Slow one")));
    // The tempo was already 100, so what this change brings is the name of the entry just added,
    // which becomes the current one.
    EXPECT_EQ(nextChange().value("Metadata").isValid(), true) << "the entry's name in the title";
    setTempo(150);
    click(kMeter); // 2 beats a bar
    ASSERT_TRUE(setlist_.add(QStringLiteral("Fast one")));
    ASSERT_TRUE(setlist_.recall(0));
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    // The number of signals from the steps above does not matter here. The loop marks them as
    // taken until a whole quiet period passes, so that the next nextChange() belongs to PlayPause.
    while (recorder_.changes.size() > seen_ || !noMoreChanges())
        seen_ = recorder_.changes.size();
    EXPECT_EQ(get(kPlayer, "CanGoNext"), true);
    EXPECT_EQ(get(kPlayer, "CanGoPrevious"), false);
    EXPECT_EQ(title(), QStringLiteral("Slow one, 100 BPM, 1/4"));

    player("PlayPause");
    EXPECT_EQ(nextChange().value("PlaybackStatus"), QStringLiteral("Playing"));
    // The sequence has one letter for each write, so this count marks where the beats written
    // after Next begin. At 150 BPM two beats fill 0.8 s, which with the sounding one makes three:
    // "ABA" in a bar of two.
    const std::size_t writesBefore = audio_.writes().size();
    player("Next");
    EXPECT_EQ(tempo(), 150);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 2);
    EXPECT_EQ(mode(), 1) << "the click goes on";
    // From a fresh bar at the new settings: 0.4 s a beat, the one that sounds and 0.8 s ahead.
    EXPECT_EQ(sequence().substr(writesBefore), "ABA");
    QVariantMap change;
    // The effects of Next may be spread over several signals, so they are merged, newer values
    // replacing older ones, until the one about the setlist position has come.
    while (!change.contains("CanGoPrevious")) {
        const QVariantMap next = nextChange();
        // Ends the test when a wait times out; otherwise the loop would go on with empty maps.
        ASSERT_FALSE(next.isEmpty()) << "no PropertiesChanged with CanGoPrevious";
        change.insert(next);
    }
    EXPECT_EQ(change.value("CanGoNext"), false);
    EXPECT_EQ(change.value("CanGoPrevious"), true);
    EXPECT_EQ(title(), QStringLiteral("Fast one, 150 BPM, 2/4"));
    EXPECT_EQ(status(), QStringLiteral("Playing"));

    player("Next"); // nothing after the last entry
    EXPECT_EQ(tempo(), 150);
    player("Previous");
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(setlist_.setlist().current(), 0U);
    EXPECT_EQ(title(), QStringLiteral("Slow one, 100 BPM, 1/4"));

    // The Trainer mode keeps its own tempo: Next changes nothing there.
    setMode(Mode::Trainer);
    player("Next");
    // The other entry would have brought 150 BPM, so an unchanged tempo and position show that the
    // request was ignored.
    EXPECT_EQ(tempo(), 100);
    EXPECT_EQ(setlist_.setlist().current(), 0U);
}

TEST(MprisWithoutBus, SaysSoAndOffersNothing) {
    // Nothing listens at this path, so the result is a connection object that is not connected.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/orvalin-test-bus"), QStringLiteral("none"));
    ASSERT_FALSE(none.isConnected());
    // The service needs some panel to be built on, but without a bus no request can arrive, so the
    // methods do nothing.
    struct NoPanel final : PlayerControl {
        PanelSnapshot snapshot() const override { return {}; }
        void toggleClick() override {}
        void setMode(ClickMode) override {}
        void setVolumeStep(int) override {}
        void nextEntry() override {}
        void previousEntry() override {}
        void raise() override {}
        // Passing an empty handler is allowed, since that sets up no announcements; a real one
        // fails the test.
        void setChangeHandler(std::function<void()> handler) override {
            EXPECT_FALSE(handler) << "nothing to announce changes to";
        }
    } panel;
    MprisService service(panel, none);
    EXPECT_TRUE(service.start().contains(QStringLiteral("no D-Bus session bus")));
    // Qt keeps the connection under its name even though it did not open, so the name is released
    // here.
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

} // namespace
} // namespace orvalin::testing

#include "mpris_test.moc"
