// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvalin {

/// Receives the recording with the click's bleed removed, in order, block by block.
class CleanSampleSink {
  public:
    virtual ~CleanSampleSink() = default;
    /// `clean` is the recording minus the bleed, `bleed` what was subtracted; same length.
    virtual void take(std::span<const float> clean, std::span<const float> bleed) = 0;
};

/// Removes the program's own click from a recording. The click's sounds are known exactly and
/// so is where each one arrives in the recording; what speaker, room and microphone make of
/// them is not. At each sound's first 23 ms, a short filter (the sound from 2 samples early to
/// 5 samples late, each with its own gain) is fitted to the recording by least squares, and
/// the whole sound sent through that path is subtracted. What the player plays meanwhile is
/// noise to the fit, so both sides of it first go through a filter that predicts the
/// recording from the 12 ms before the click (a held note nearly vanishes, the click stays),
/// and the fits of the recent clicks are pooled, each weighted by how little it left over (a
/// click the player played into counts less than a clean one). A player's hit on the click
/// stays in the result. Samples are passed on as soon as no expected sound still needs them.
/// Only addSound and clearSounds allocate or free.
class BleedCanceller {
  public:
    /// `maxExpected`: how many expected sounds may wait at once.
    explicit BleedCanceller(std::size_t maxExpected = 64);

    /// Adds a sound the click may play and returns its number. Its silent end is dropped.
    int addSound(std::span<const float> samples);
    /// The same for 16-bit samples, as the click's buffers hold them.
    int addSound(std::span<const std::int16_t> samples);
    /// Forgets every sound and every expected one, for a click made of other sounds. What was
    /// learnt of the path from speaker to microphone stays.
    void clearSounds();

    /// Sound `sound` starts at sample `position` of the recording. Say it before the recording
    /// gets there; what was passed on already cannot be changed. Returns false when the sound
    /// is unknown, is entirely in what was passed on, or too many wait.
    bool expect(int sound, std::int64_t position);

    /// Takes the next samples of the recording and passes on what is final.
    void push(std::span<const float> samples, CleanSampleSink& sink);

    /// Samples taken so far.
    std::int64_t received() const { return received_; }

  private:
    // The path's taps: a fraction of a sample of timing error either way, and the first few
    // samples of a speaker's and a microphone's response.
    static constexpr int kEarly = 2;
    static constexpr int kLate = 5;
    static constexpr int kTaps = kEarly + 1 + kLate;
    /// The gains of the sound kEarly samples early .. kLate samples late.
    using Path = std::array<double, kTaps>;
    using Matrix = std::array<Path, kTaps>;
    static constexpr std::size_t kWhitening = 16; // order of the whitening filter

    struct Expected {
        int sound;
        std::int64_t start;
        std::size_t nextPiece; // first piece not subtracted yet
        Path path;             // fitted when the first piece arrived
    };

    void take(std::span<const float> samples);
    void subtractReadyPieces();
    Path fitPath(const std::vector<float>& sound, std::int64_t start);
    void subtractPiece(const std::vector<float>& sound, std::int64_t start, std::size_t piece,
                       const Path& path);
    void passOn(CleanSampleSink& sink);

    std::vector<std::vector<float>> sounds_;
    std::vector<Expected> expected_; // capacity fixed at construction
    std::size_t maxExpected_;
    std::vector<float> ring_;  // recording, bleed subtracted where fitted
    std::vector<float> bleed_; // what was subtracted
    std::size_t ringMask_;
    std::vector<float> past_;           // the recording before a click, for its whitening
    std::vector<double> whitenedSound_; // a sound's first piece, whitened
    std::int64_t received_ = 0;
    std::int64_t passedOn_ = 0;
    // The normal equations of the recent clicks' fits, older ones fading.
    Matrix pooledGram_{};
    Path pooledCross_{};
    double pooledLeft_ = 0.0;    // what their fits left over
    double pooledSquares_ = 0.0; // of the recording they were fitted to
};

} // namespace orvalin
