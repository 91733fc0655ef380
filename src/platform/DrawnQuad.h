#pragma once
#include <SDL.h>

class Image;

// One picture as the renderer hands it to SDL: its texture and four corners, clockwise from the top left.
struct DrawnQuad {
    SDL_Texture* texture = nullptr;
    SDL_Vertex vertices[4];
    const Image* image = nullptr;  // what the texture was made from, for this frame only
};
