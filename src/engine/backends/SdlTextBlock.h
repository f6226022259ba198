#pragma once
#include <SDL2/SDL.h>

#include <span>

#include "engine/render/DrawList.h"

namespace engine {

class SdlFonts;

// Lays out the runs of a text item at `pixelsPerUnit` (wrapping at its rect's width when it
// wraps, aligning each line in the rect) and draws them into a new ARGB surface, each run in
// its colour with its alpha divided by `alpha`, the strongest alpha of the runs, so that a
// fading text keeps one picture. Null when there is nothing to show. The caller frees it.
SDL_Surface* RenderTextBlock(SdlFonts& fonts, const DrawItem& item, std::span<const TextRun> runs, float pixelsPerUnit,
                             float alpha);

// The size the same block takes, in the item's units, without drawing it.
Vec2 MeasureTextBlock(SdlFonts& fonts, const DrawItem& item, std::span<const TextRun> runs, float pixelsPerUnit);

// The strongest alpha of the runs.
float StrongestAlpha(std::span<const TextRun> runs);

}  // namespace engine
