// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/count_voice_controller.h"

#include "modules/module_loader.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

namespace orvalin {
namespace {

// Gets the counted words spoken by a separate process and hands them to the panel, one set per
// voice. update() does nothing, reuses a set kept in made_ or starts a maker through make(); the
// signals of the process then lead to made() when it finishes, or to fail() when it cannot start,
// writes too much or passes the deadline. Both leave an entry in made_, so a voice that succeeded
// or failed is not made again. One maker at most is followed at a time, and process_, making_ and
// output_ belong to it.
constexpr qsizetype kKeptErrorBytes = 200;

} // namespace

QString findWordMaker() {
    for (const std::filesystem::path& folder : moduleFolders()) {
        const std::filesystem::path file = folder / kWordMakerName;
        std::error_code error;
        // With an error code passed in, a missing or unreadable path counts as false instead of
        // throwing, and the search goes on; the first folder that has the file wins.
        if (std::filesystem::is_regular_file(file, error))
            return QString::fromStdString(file.string());
    }
    return {};
}

CountVoiceController::CountVoiceController(Deps deps) : deps_(std::move(deps)) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(deps_.deadlineMs);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (making_)
            fail(*making_, QStringLiteral("the word maker did not finish"));
    });
}

CountVoiceController::~CountVoiceController() {
    // Disconnected before the kill, so that the end of the process cannot call made() on an object
    // being destroyed. The wait is at most one second.
    if (process_ != nullptr) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void CountVoiceController::update(const PracticeSettings& settings) {
    wanted_ = settings.countVoice || settings.countInVoice;
    if (!wanted_)
        return; // the words made stay, for when counting aloud is switched on again
    const int voice = deps_.voiceIndex();
    // An empty optional equals no number, so the default voice -1 also gets past this check the
    // first time.
    if (voice == shown_ || voice == making_)
        return;
    // A voice that failed earlier is found here too, with empty words, and no new maker is started
    // for it.
    if (const auto known = made_.find(voice); known != made_.end()) {
        shown_ = voice;
        deps_.setWords(known->second);
        return;
    }
    make(voice);
}

void CountVoiceController::make(int voice) {
    if (deps_.wordMaker.isEmpty()) {
        fail(voice, QStringLiteral("%1 was not found").arg(QString::fromLatin1(kWordMakerName)));
        return;
    }
    // The voice changed while the words of another were being made: those are not needed.
    abandonMaker();
    making_ = voice;
    output_.clear();
    errors_.clear();
    process_ = new QProcess(this);
    connect(process_, &QProcess::readyReadStandardOutput, this, [this, voice] {
        output_ += process_->readAllStandardOutput();
        if (static_cast<std::size_t>(output_.size()) > kMaxWordStreamBytes)
            fail(voice, QStringLiteral("the word maker's output is too long"));
    });
    connect(process_, &QProcess::readyReadStandardError, this, [this] {
        // Only the beginning is said on stderr; the rest is not kept.
        const QByteArray more = process_->readAllStandardError();
        // With 150 bytes kept and 80 arriving, 50 are added; from 200 on, none.
        errors_ += more.left(std::max<qsizetype>(0, kKeptErrorBytes - errors_.size()));
    });
    connect(process_, &QProcess::finished, this,
            [this, voice](int code, QProcess::ExitStatus status) {
                // A crash is a failure whatever the exit code says.
                made(voice, status == QProcess::NormalExit && code == 0);
            });
    connect(process_, &QProcess::errorOccurred, this, [this, voice](QProcess::ProcessError error) {
        // A process that failed to start never emits finished, so this case has to end here; a
        // crash does emit it and goes to made().
        if (error == QProcess::FailedToStart)
            fail(voice, QStringLiteral("the word maker could not be started"));
    });
    // The numbers as figures: each voice says them in its own language.
    QStringList arguments{QString::number(voice)};
    for (int number = 1; number <= kMaxBeatsPerMeasure; ++number)
        arguments += QString::number(number);
    // Runs before the start, so that a failure reported from within start() finds the timer
    // already running and stops it.
    deadline_.start();
    process_->start(deps_.wordMaker, arguments, QIODevice::ReadOnly);
}

void CountVoiceController::abandonMaker() {
    if (process_ == nullptr)
        return;
    // Gone once it has ended, which the kill makes happen at once; nothing of it is read.
    process_->disconnect(this);
    if (process_->state() == QProcess::NotRunning) {
        process_->deleteLater(); // it never started
    } else {
        // The disconnect above removed only the links to this object, so the process can still
        // delete itself.
        connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        process_->kill();
    }
    process_ = nullptr;
}

void CountVoiceController::made(int voice, bool ok) {
    output_ += process_->readAllStandardOutput();
    errors_ += process_->readAllStandardError();
    // The first line becomes the reason: "no voice\nmore" gives "no voice". Trimming first keeps a
    // leading blank line from hiding it, and the cut is repeated because the line above adds
    // without a limit.
    const QByteArray why = errors_.left(kKeptErrorBytes).trimmed().split('\n').value(0);
    if (!ok) {
        fail(voice,
             why.isEmpty() ? QStringLiteral("the word maker failed") : QString::fromUtf8(why));
        return;
    }
    const auto words =
        readCountWords(std::span(reinterpret_cast<const std::uint8_t*>(output_.constData()),
                                 static_cast<std::size_t>(output_.size())));
    if (!words || words->empty()) {
        fail(voice, QStringLiteral("the word maker's output could not be read"));
        return;
    }
    deadline_.stop();
    process_->deleteLater();
    process_ = nullptr;
    making_.reset();
    output_.clear();
    made_[voice] = *words;
    // The voice is asked for again, as it may have changed while the maker ran; the words are kept
    // either way.
    if (!wanted_ || voice != deps_.voiceIndex())
        return; // the panel gets them when they are asked for again
    shown_ = voice;
    deps_.setWords(*words);
}

void CountVoiceController::fail(int voice, const QString& why) {
    std::fprintf(stderr, "orvalin: counting aloud plays the click alone: %s\n",
                 why.toLocal8Bit().constData());
    deadline_.stop();
    abandonMaker();
    making_.reset();
    output_.clear();
    made_[voice] = CountWords{}; // not tried again this run
    shown_ = voice;
    deps_.setWords(CountWords{});
}

} // namespace orvalin
