// zubo_icon SVG SIZE PNG: the game's icon drawn at SIZE x SIZE pixels, for the page's home-screen icons.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zubo_icon SVG SIZE PNG\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    // atoi gives 0 for text that does not start with a number, so "abc" is refused here as well.
    if (size < 16 || size > 4096) {
        std::cerr << "zubo_icon: the size must be 16 to 4096 pixels, not \"" << argv[2] << "\"\n";
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not the drawing
    // succeeded.
    if (in) SDL_RWclose(in);
    if (!icon) {
        std::cerr << "zubo_icon: cannot read \"" << argv[1] << "\": " << SDL_GetError() << '\n';
        return 1;
    }
    const bool ok = IMG_SavePNG(icon, argv[3]) == 0;
    // The result is already in `ok`, so the surface can be freed once for both outcomes.
    SDL_FreeSurface(icon);
    if (!ok) {
        std::cerr << "zubo_icon: cannot write \"" << argv[3] << "\": " << SDL_GetError() << '\n';
        return 1;
    }
    return 0;
}
