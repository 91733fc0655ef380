/*
 * Expands one 64-bit seed into four state words with splitmix and draws from them with xoshiro,
 * unless scripted values are queued: next() hands those out first without advancing the state.
 */
#include "platform/RandomSource.h"

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

RandomSource::RandomSource(uint64_t seed) { this->seed(seed); }

void RandomSource::seed(uint64_t seed) {
    for (uint64_t& s : state_) s = splitmix(seed);
    // Reseeding drops queued values, but draws_ keeps counting.
    scripted_.clear();
}

void RandomSource::script(const std::vector<double>& values) {
    for (double v : values)
        if (v >= 0.0 && v < 1.0) scripted_.push_back(v);
}

// xoshiro256**
uint64_t RandomSource::bits() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double RandomSource::next() {
    ++draws_;
    if (!scripted_.empty()) {
        const double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return double(bits() >> 11) * 0x1.0p-53;
}
