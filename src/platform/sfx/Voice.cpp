/*
 * Turns one note into samples. For each sample the mixing loop works out the pitch, steps the
 * oscillator, runs the result through the filter, scales it by envelope and volume, and adds it to
 * the buffer. Phase, noise register and filter memory carry over from one sample to the next, so
 * samples have to be made in order from the note's start, and mixing twice with the same object
 * would continue from the old state.
 */
#include "platform/sfx/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo::sfx {

namespace {

// PolyBLEP: smooths a unit step at phase 0 to keep square/saw edges from aliasing.
double polyBlep(double t, double dt) {
    // The correction is -1 at the edge and rises to 0 one sample later; before the edge it climbs
    // from 0 to 1. A step from -1 to 1 therefore passes through 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Voice::Voice(const NoteEvent& note, double sampleRate)
    : note_(note), rate_(sampleRate),
      length_(static_cast<size_t>(std::ceil((note.gate + note.patch.release) * sampleRate))),
      duty_(note.patch.duty) {}

// A zero attack or decay fails its < test, so neither is ever divided by. The decay is quadratic:
// with sustain 0.7, halfway through gives 0.7 + 0.3 * 0.25 = 0.775.
double Voice::heldLevel(double t) const {
    const Patch& p = note_.patch;
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.decay) {
        const double u = 1.0 - t / p.decay;
        return p.sustain + (1.0 - p.sustain) * u * u;
    }
    return p.sustain;
}

double Voice::envelope(double t) const {
    if (t < note_.gate) return heldLevel(t);
    const double r = note_.patch.release;
    if (r <= 0.0) return 0.0;
    const double u = std::max(0.0, 1.0 - (t - note_.gate) / r);
    // Fades from the level reached when the gate closed, so a note cut off during its attack does
    // not jump.
    return heldLevel(note_.gate) * u * u;
}

double Voice::semitones(double t) const {
    const Patch& p = note_.patch;
    const double slideTime = p.slideTime > 0.0 ? p.slideTime : note_.gate;
    const double u = std::clamp(t / slideTime, 0.0, 1.0);
    double s = p.transpose + p.from + (p.slide - p.from) * u;
    // With arpTime 0.05 and three offsets, t = 0.12 picks index 2 and t = 0.15 starts over at 0.
    if (!p.arp.empty()) s += p.arp[static_cast<size_t>(t / p.arpTime) % p.arp.size()];
    if (p.vib != 0.0 && t > p.vibDelay) {
        const double fadeIn = std::min(1.0, (t - p.vibDelay) / 0.1);
        s += p.vib * fadeIn * std::sin(2.0 * std::numbers::pi * p.vibHz * (t - p.vibDelay));
    }
    return s;
}

double Voice::oscillator(double freq) {
    const Patch& p = note_.patch;
    if (p.wave == Wave::Noise) {
        // 15-bit LFSR clocked at `freq`, like the noise channel of old consoles.
        noiseClock_ += std::min(freq, 400000.0) / rate_;
        while (noiseClock_ >= 1.0) {
            noiseClock_ -= 1.0;
            // The register starts at 1 because an all-zero one would feed itself zeros for good.
            const int bit = (lfsr_ ^ (lfsr_ >> (p.shortNoise ? 6 : 1))) & 1;
            lfsr_ = static_cast<std::uint16_t>((lfsr_ >> 1) | (bit << 14));
        }
        return (lfsr_ & 1) ? 1.0 : -1.0;
    }
    // At most half a cycle per sample, so a single subtraction below keeps the phase under 1.
    const double dt = std::min(freq / rate_, 0.5);
    double out = 0.0;
    switch (p.wave) {
        case Wave::Square: {
            out = (phase_ < duty_ ? 1.0 : -1.0) + polyBlep(phase_, dt) -
                  polyBlep(std::fmod(phase_ - duty_ + 1.0, 1.0), dt);
            // At duty 0.25 the mean is -0.5, so the two levels become 1.5 and -0.5.
            out -= 2.0 * duty_ - 1.0;  // no DC, like an AC-coupled chip output
            break;
        }
        case Wave::Saw: out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
        case Wave::Triangle: out = 1.0 - 4.0 * std::abs(std::fmod(phase_ + 0.25, 1.0) - 0.5); break;
        case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * phase_); break;
        case Wave::Noise: break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

double Voice::filter(double x, double t) {
    const Patch& p = note_.patch;
    if (p.filter == FilterMode::None) return x;
    // Topology-preserving state-variable filter; the cutoff glides exponentially.
    const double total = static_cast<double>(length_) / rate_;
    double cut = p.cut;
    // Halfway from 2000 to 500 Hz the cutoff is 1000 Hz.
    if (p.cutTo) cut = p.cut * std::pow(*p.cutTo / p.cut, std::clamp(t / total, 0.0, 1.0));
    // Stays below half the sample rate, where tan() would blow up.
    cut = std::clamp(cut, 20.0, rate_ * 0.45);
    const double k = 1.0 / p.q;
    // The cutoff alone can be the cache key because q is fixed for the note.
    if (cut != lastCut_) {  // new coefficients only when the cutoff moves
        lastCut_ = cut;
        const double g = std::tan(std::numbers::pi * cut / rate_);
        a1_ = 1.0 / (1.0 + g * (g + k));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double a1 = a1_, a2 = a2_, a3 = a3_;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (p.filter) {
        case FilterMode::LowPass: return v2;
        case FilterMode::BandPass: return v1 * k;  // unity gain at the centre
        case FilterMode::HighPass: return x - k * v1 - v2;
        case FilterMode::None: break;
    }
    return x;
}

void Voice::mixInto(std::vector<float>& out, size_t offset, bool wrap) {
    const Patch& p = note_.patch;
    const double amp = p.vol * note_.gain;
    for (size_t i = 0; i < length_; ++i) {
        const double t = static_cast<double>(i) / rate_;
        // Set before the oscillator reads it. This glide ends with the gate, while the cutoff
        // glide also spans the release.
        if (p.dutyTo) duty_ = p.duty + (*p.dutyTo - p.duty) * std::min(1.0, t / note_.gate);
        const double semis = semitones(t);
        if (semis != lastSemis_) {  // pow() only when the pitch moves
            lastSemis_ = semis;
            freq_ = note_.freq * std::pow(2.0, semis / 12.0);
        }
        const double freq = freq_;
        const double v = filter(oscillator(freq), t) * envelope(t) * amp;
        size_t at = offset + i;
        // The modulo lets a tail longer than the loop wrap more than once.
        if (wrap) at %= out.size();
        out[at] += static_cast<float>(v);
    }
}

}  // namespace zubo::sfx
