#include "platform/sfx/Synth.h"

#include "platform/sfx/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo::sfx {

double Synth::toDb(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

double Synth::loudness(const std::vector<float>& s, bool wholeRms) {
    auto rms = [&](size_t from, size_t to) {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
    };
    if (wholeRms || s.empty()) return rms(0, s.size());
    // Effects: the loudest 50 ms window, so short and long sounds match by ear.
    const size_t window = std::min(s.size(), size_t(kSampleRate * 0.05));
    const size_t hop = size_t(kSampleRate * 0.005);
    double best = 0.0;
    for (size_t at = 0; at + window <= s.size(); at += hop) best = std::max(best, rms(at, at + window));
    return best;
}

void Synth::postProcess(const SoundRecipe& sound, std::vector<float>& buf) const {
    const std::vector<float> dry = buf;
    const size_t n = buf.size();
    const size_t delay = size_t(std::lround(sound.echo * kSampleRate));
    std::vector<float> echoLine(std::max<size_t>(delay, 1), 0.0f);
    size_t echoAt = 0;
    double dcIn = 0.0, dcOut = 0.0;
    const double dcPole = 1.0 - 2.0 * std::numbers::pi * 12.0 / kSampleRate;  // ~12 Hz high-pass

    // A loop runs twice so echo tails and filter state wrap around the seam;
    // only the second pass is kept.
    const int passes = sound.isLoop() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double x = dry[i];
            if (delay > 0) {
                const double delayed = echoLine[echoAt];
                echoLine[echoAt] = float(x + sound.echoFeedback * delayed);
                echoAt = (echoAt + 1) % delay;
                x += sound.echoMix * delayed;
            }
            const double y = x - dcIn + dcPole * dcOut;
            dcIn = x;
            dcOut = y;
            if (pass == passes - 1) buf[i] = float(y);
        }
    }
}

void Synth::startAtZeroCrossing(std::vector<float>& buf) {
    // A loop's end already flows into its start. Rotating it by a few
    // milliseconds so that its last and first samples are both (almost) zero
    // also lets the very first play start without a click.
    const long n = long(buf.size()), window = std::min(n - 1, long(kSampleRate * 0.01));
    auto at = [&](long i) { return std::abs(buf[size_t(((i % n) + n) % n)]); };
    auto score = [&](long start) { return at(start - 1) + at(start); };
    long best = 0;
    for (long k = 1; k <= window; ++k)
        for (long start : {k, -k})
            if (score(start) < score(best)) best = start;
    std::rotate(buf.begin(), buf.begin() + ((best % n) + n) % n, buf.end());
}

Synth::Result Synth::render(const SoundRecipe& sound) const {
    Rendering rendering = begin(sound);
    while (!rendering.mixed()) mixNote(rendering);
    return finish(rendering);
}

Synth::Rendering Synth::begin(const SoundRecipe& sound) const {
    size_t length = 0;
    if (sound.isLoop()) {
        length = size_t(std::lround(sound.loopSeconds() * kSampleRate));
    } else {
        for (const auto& note : sound.notes)
            length = std::max(length, size_t(std::lround(note.start * kSampleRate)) +
                                          Voice(note, kSampleRate).length());
        if (sound.echo > 0 && sound.echoFeedback > 0) {  // room for the echo tail to fade
            const double repeats = std::ceil(std::log(0.01) / std::log(sound.echoFeedback));
            length += size_t(sound.echo * (repeats + 1) * kSampleRate);
        } else if (sound.echo > 0) {
            length += size_t(sound.echo * kSampleRate);
        }
        length += 64;
    }
    return {&sound, std::vector<float>(length, 0.0f), 0};
}

void Synth::mixNote(Rendering& rendering) const {
    const NoteEvent& note = rendering.sound->notes[rendering.nextNote++];
    Voice v(note, kSampleRate);
    v.mixInto(rendering.samples, size_t(std::lround(note.start * kSampleRate)), rendering.sound->isLoop());
}

Synth::Result Synth::finish(Rendering& rendering) const {
    const SoundRecipe& sound = *rendering.sound;
    const bool loop = sound.isLoop();
    Result r;
    r.samples = std::move(rendering.samples);
    postProcess(sound, r.samples);
    if (loop) startAtZeroCrossing(r.samples);

    // Loudness: music by its overall RMS, effects by their loudest moment;
    // then make sure the peak stays under the ceiling.
    const double target = sound.level.value_or(loop ? kMusicLevel : kEffectLevel);
    const double loud = loudness(r.samples, loop);
    double peak = 0.0;
    for (float s : r.samples) peak = std::max(peak, double(std::abs(s)));
    double gain = loud > 0 ? std::pow(10.0, target / 20.0) / loud : 1.0;
    const double ceiling = std::pow(10.0, kPeakCeiling / 20.0);
    if (peak * gain > ceiling) gain = ceiling / peak;
    for (float& s : r.samples) s = float(s * gain);

    if (!loop) {  // trim the silent tail, then fade the last few milliseconds to zero
        const float floor = float(std::pow(10.0, -66.0 / 20.0));
        size_t end = r.samples.size();
        while (end > 1 && std::abs(r.samples[end - 1]) < floor) --end;
        end = std::min(r.samples.size(), end + 32);
        r.samples.resize(end);
        const size_t fade = std::min<size_t>(end, size_t(kSampleRate * 0.004));
        for (size_t i = 0; i < fade; ++i) r.samples[end - 1 - i] *= float(double(i) / fade);
    }
    r.peakDb = toDb(peak * gain);
    r.loudnessDb = toDb(loud * gain);
    return r;
}

}  // namespace zubo::sfx
