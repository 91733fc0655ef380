#pragma once
#include <SDL.h>

// The audio device the bare yardsticks open as the game's mixer does (44.1 kHz, 16-bit stereo, 1024-frame
// buffers), playing silence; 0 when there is none, which is fine: the game then runs silent too.
inline SDL_AudioDeviceID openSilentAudio() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
    return audio;
}
