#pragma once
#include <SDL2/SDL.h>

namespace engine {

// Whether `surface` holds 32-bit pixels with the colour where Blend writes it (ARGB8888, or
// the same with the top byte unused).
bool BlendsInto(const SDL_Surface& surface);

// Turns an ARGB8888 surface's straight colours into colours multiplied by their alpha, the form
// Blend takes.
void Premultiply(SDL_Surface& surface);

// Lays the pixels of `picture` (premultiplied ARGB8888) in `from` over `target` with their top
// left corner at (x, y) of it, inside `clip` (pixels of the target), the picture faded to
// `opacity` (255: as it is): each pixel is the picture's plus the target's weighted by what the
// picture leaves uncovered. Four pixels at a time where the processor can, which the software
// renderer's own copy does one by one.
void Blend(const SDL_Surface& picture, const SDL_Rect& from, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
           Uint8 opacity);

// Copies the pixels of `area` from one surface to another of the same size and format, row
// by row; what lies outside either is left out.
void CopyPixels(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& area);

}  // namespace engine
