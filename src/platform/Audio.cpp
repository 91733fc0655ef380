/*
 * Measures a WAV file by loading it whole, then dividing its bytes by frame size and rate.
 */
#include "platform/Audio.h"

#include <SDL.h>

double Audio::wavSeconds(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return -1.0;
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    // 176400 bytes of 16-bit stereo at 44100 Hz: 176400 / 4 / 44100 = 1 second.
    return frameBytes > 0 && spec.freq > 0 ? double(length) / frameBytes / spec.freq : 0.0;
}
