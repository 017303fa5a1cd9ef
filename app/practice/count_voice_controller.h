// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"
#include "sounds/core/count_words.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

class QProcess;

namespace orvalin {

/// The file name of the word maker, which says the counted numbers into samples.
inline constexpr const char* kWordMakerName = "orvalin-words";

/// Keeps the words counted aloud made for the tutor's voice. While counting aloud is on (in
/// the bars or the count-in), words missing for the chosen voice are made by the word maker,
/// a process of its own that the UI thread never waits for; each voice's words are made once a
/// run and kept. Until they arrive, and for good where they cannot be made (no word maker, a
/// failing or silent one), the click plays alone and one line on stderr says why.
class CountVoiceController : public QObject {
  public:
    struct Deps {
        QString wordMaker;                        ///< the maker's path; empty: there is none
        std::function<int()> voiceIndex;          ///< the tutor's voice, -1 for the default
        std::function<void(CountWords)> setWords; ///< hands the words to the panel
        /// Making seven short words takes a fraction of a second; a maker still at work after
        /// this has hung and is ended.
        int deadlineMs = 20000;
    };

    explicit CountVoiceController(Deps deps);
    ~CountVoiceController() override;
    CountVoiceController(const CountVoiceController&) = delete;
    CountVoiceController& operator=(const CountVoiceController&) = delete;

    /// The practice settings changed, or the voice did: words are made when now needed.
    void update(const PracticeSettings& settings);

  private:
    void make(int voice);
    void made(int voice, bool ok);
    void fail(int voice, const QString& why);
    void abandonMaker();

    Deps deps_;
    bool wanted_ = false;
    std::optional<int> shown_;       // the voice whose words the panel has
    std::map<int, CountWords> made_; // each voice's words; empty ones could not be made
    QProcess* process_ = nullptr;    // the maker at work, for `making_`
    std::optional<int> making_;
    QByteArray output_;
    QByteArray errors_; // the beginning of what the maker said on stderr
    QTimer deadline_;   // a maker that hangs is ended
};

/// Where the word maker is: beside the program, or where its modules are installed; empty when
/// it is in neither.
QString findWordMaker();

} // namespace orvalin
