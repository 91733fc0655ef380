#pragma once
// What the bare yardsticks open as the game would: its audio device and a window of its size.
#include <SDL.h>

#include "platform/WindowSize.h"

// The audio device the bare yardsticks open as the game's mixer does (22.05 kHz, 16-bit mono, 512-frame
// buffers), playing silence; 0 when there is none, which is fine: the game then runs silent too.
inline SDL_AudioDeviceID openSilentAudio() {
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
    return audio;
}

// A window of the size the game opens on this display, as the yardsticks must present what the game does.
inline SDL_Window* openGameSizedWindow(const char* title, Uint32 flags) {
    SDL_Rect usable{0, 0, 405, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 405, 720};
    const WindowSize size = WindowSize::fit(usable.w, usable.h);
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
}
