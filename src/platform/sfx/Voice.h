// One sounding note: oscillator (band-limited square/saw, triangle, sine,
// LFSR noise), ADSR envelope, pitch slide/vibrato/arpeggio and a
// state-variable filter, mixed into a sample buffer.
#pragma once

#include "platform/sfx/Recipe.h"

#include <cstdint>
#include <vector>

namespace zubo::sfx {

class Voice {
public:
    Voice(const NoteEvent& note, double sampleRate);

    // Samples from the note start until the release has ended.
    size_t length() const { return length_; }

    // Adds the note into `out` from sample `offset`. With `wrap`, samples
    // past the end continue at the start (seamless music loops); otherwise
    // `out` must be long enough.
    void mixInto(std::vector<float>& out, size_t offset, bool wrap);

private:
    double envelope(double t) const;
    double heldLevel(double t) const;
    double semitones(double t) const;
    double oscillator(double freq);
    double filter(double x, double t);

    NoteEvent note_;
    double rate_;
    size_t length_;
    double phase_ = 0.0;
    double noiseClock_ = 0.0;
    std::uint16_t lfsr_ = 1;
    double ic1_ = 0.0, ic2_ = 0.0;  // filter state
    double duty_ = 0.5;
    double lastSemis_ = -1e9, freq_ = 0.0;             // pitch cache
    double lastCut_ = -1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;  // filter coefficient cache
};

}  // namespace zubo::sfx
