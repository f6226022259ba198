#include "engine/backends/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include "engine/backends/SdlColor.h"
#include "engine/backends/SdlFonts.h"
#include "engine/backends/PixelBlend.h"
#include "engine/backends/SdlTextBlock.h"
#include "engine/log/Log.h"
#include "engine/render/ShapeOutline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextFit.h"

namespace engine {

namespace {

// A text unseen this long gives its texture back, swept at the same frames as the shapes.
constexpr uint64_t kTextKeepFrames = KeptShapes::kKeepFrames;
// Above this many texts the cache is swept every frame, otherwise only every kTextKeepFrames
// frames. Texts in recent use stay in both cases, so the count may remain above it.
constexpr size_t kTextSoftLimit = 256;
constexpr size_t kOutlineLimit = 4096;  // shapes that keep changing size start the cache afresh

// Shifting the seed makes the result depend on the order of the values, so that a size of 2 x 3
// and one of 3 x 2 do not simply share a hash.
size_t Mix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

// std::hash gives a size_t, for which the plain overload is preferred to this template, so the
// inner call ends there instead of recursing.
template <class T>
size_t Mix(size_t seed, const T& value) {
  return Mix(seed, std::hash<T>{}(value));
}

// Text is laid out at a few sizes only and the picture scaled to the exact one, so that a text
// that grows and shrinks in an animation does not open a font and lay out again every frame.
float QuantisedPixels(float pixels) {
  // Small sizes go to whole pixels, larger ones to steps of five percent rounded to a pixel: 30
  // and 31 both give 30, while 32 gives 32.
  if (pixels <= 20) return std::max(std::round(pixels), 1.0f);
  constexpr float step = 1.05f;
  return std::round(std::pow(step, std::round(std::log(pixels) / std::log(step))));
}

// The longer side an SVG is drawn at for a picture shown `shown` pixels long: steps of a
// quarter, so a picture is never scaled down by more than that.
int SvgPixels(float shown) {
  // The step is rounded up, so 87 and 100 both give 109. The clamp holds for the wish and not for
  // the result: 4096 gives 4815.
  constexpr float step = 1.25f;
  const float wanted = std::clamp(shown, 8.0f, 4096.0f);
  return static_cast<int>(std::ceil(std::pow(step, std::ceil(std::log(wanted) / std::log(step)))));
}

// `surface` as a texture that blends, or null.
SDL_Texture* BlendedTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// With an error code, a path that cannot be looked up counts as no file instead of throwing.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// The fonts are given the member because the parameter has been moved from by then, so _assetRoot
// has to be declared ahead of _fonts.
SdlRenderer::SdlRenderer(std::filesystem::path assetRoot, Log* log)
    : _assetRoot(std::move(assetRoot)), _log(log), _fonts(std::make_unique<SdlFonts>(_assetRoot, log)) {
  IMG_Init(IMG_INIT_PNG);
}

// Textures are not destroyed here: they go with their renderers, which may already be gone.
SdlRenderer::~SdlRenderer() { DropShapePainter(); }

void SdlRenderer::ReportTo(Log& log) {
  _log = &log;
  _fonts->ReportTo(log);
}

// Repeats are recognised by their exact text, so an SVG that fails in the same way at several
// sizes is logged once. Without a log the lines are still remembered.
void SdlRenderer::Report(const std::string& line) {
  if (std::find(_reported.begin(), _reported.end(), line) != _reported.end()) return;
  _reported.push_back(line);
  if (_log) _log->Write(line);
}

void SdlRenderer::Forget(SDL_Renderer* renderer) {
  auto it = _targets.find(renderer);
  if (it == _targets.end()) return;
  for (auto& [file, picture] : it->second.pictures) picture.Release();
  for (auto& [key, text] : it->second.texts) text.image.Release();
  it->second.shapes.Release();
  if (it->second.frame) SDL_DestroyTexture(it->second.frame);
  DropBackdrop(it->second);
  _targets.erase(it);
  if (_renderer == renderer) {
    _renderer = nullptr;
    _target = nullptr;
  }
}

void SdlRenderer::Draw(const DrawList& list, SDL_Renderer* renderer, int w, int h) {
  Begin(renderer, w, h);
  Paint(list, nullptr);
  DropUnused();
}

bool SdlRenderer::OnlyTopChanging(SDL_Renderer* renderer) const {
  const auto it = _targets.find(renderer);
  return it != _targets.end() && it->second.backdrop != nullptr;
}

void SdlRenderer::PaintsOnto(SDL_Renderer* renderer, SDL_Surface* surface) { TargetOf(renderer).surface = surface; }

SDL_Surface* SdlRenderer::PixelsToBlendInto() {
  SDL_Surface* surface = _target->surface;
  if (!surface || !_target->software || SDL_GetRenderTarget(_renderer) || !BlendsInto(*surface)) return nullptr;
  return surface;
}

// The entry is made at the first sight of a renderer, and its kind is asked for only then. A
// renderer that gives no information is treated as not being software.
SdlRenderer::Target& SdlRenderer::TargetOf(SDL_Renderer* renderer) {
  const auto [it, made] = _targets.try_emplace(renderer);
  if (made) {
    SDL_RendererInfo info;
    it->second.software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  }
  return it->second;
}

bool SdlRenderer::DrawChanges(const DrawList& list, const DrawList* shown, SDL_Renderer* renderer, int w, int h) {
  Target& target = TargetOf(renderer);
  if (!target.frame || target.frameWidth != w || target.frameHeight != h) {
    if (target.frame) SDL_DestroyTexture(target.frame);
    target.frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    target.frameWidth = w;
    target.frameHeight = h;
    target.painted = false;
  }
  // A renderer without target textures paints every frame whole.
  if (!target.frame || SDL_SetRenderTarget(renderer, target.frame) != 0) {
    Draw(list, renderer, w, h);
    return true;
  }
  const bool changed = !PaintChangedAreas(list, shown, renderer, w, h, false).empty();
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (changed) SDL_RenderCopy(renderer, target.frame, nullptr, nullptr);
  return changed;
}

std::span<const SDL_Rect> SdlRenderer::PaintChanges(const DrawList& list, const DrawList* shown,
                                                    SDL_Renderer* renderer, int w, int h) {
  return PaintChangedAreas(list, shown, renderer, w, h, true);
}

std::span<const SDL_Rect> SdlRenderer::PaintChangedAreas(const DrawList& list, const DrawList* shown,
                                                         SDL_Renderer* renderer, int w, int h, bool mayKeepBackdrop) {
  Begin(renderer, w, h);
  Target& target = *_target;
  const SDL_Rect whole{0, 0, w, h};
  const bool comparable = shown && target.painted && target.shownWidth == w && target.shownHeight == h;
  size_t firstChange = 0;
  const bool split = comparable && ChangedAreas(*shown, list, whole, _changed, firstChange);
  if (!split) _changed.assign(1, whole);
  if (target.backdrop && firstChange < target.backdropItems) DropBackdrop(target);
  if (target.backdrop) {
    for (const SDL_Rect& area : _changed) {
      SDL_RenderFlush(renderer);  // what was painted in the last area lands before the rows are copied
      CopyPixels(*target.backdrop, *target.surface, area);
      Paint(list, &area, target.backdropItems);
    }
  } else if (mayKeepBackdrop && target.software && target.surface && WatchForBackdrop(list, firstChange) &&
             PaintWithBackdrop(list)) {
    _changed.assign(1, whole);
  } else if (split) {
    for (const SDL_Rect& area : _changed) Paint(list, &area);
  } else {
    Paint(list, nullptr);
  }
  if (_frame % kTextKeepFrames == 0) KeepShown(list);
  DropUnused();
  target.painted = true;
  target.shownWidth = w;
  target.shownHeight = h;
  return _changed;
}

// The index must be valid in both lists. Text runs are stored in the list and not in the item, so
// two equal items can still read differently and the runs are compared as well.
bool SdlRenderer::SameItem(const DrawList& before, const DrawList& now, size_t i) {
  const engine::DrawItem &was = before.items[i], &is = now.items[i];
  const auto runs = now.RunsOf(is), oldRuns = before.RunsOf(was);
  return was == is && std::equal(runs.begin(), runs.end(), oldRuns.begin(), oldRuns.end());
}

bool SdlRenderer::WatchForBackdrop(const DrawList& list, size_t firstChange) {
  constexpr int kSteadyFrames = 30;  // half a second of changes only above the same items
  Target& target = *_target;
  const size_t count = list.items.size();
  if (firstChange >= count) return false;  // nothing changed
  if (firstChange < count / 2) {           // changes low in the list: restoring would save little
    target.steadyFrames = 0;
    target.lowestChange = SIZE_MAX;
    return false;
  }
  target.lowestChange = std::min(target.lowestChange, firstChange);
  if (++target.steadyFrames < kSteadyFrames) return false;
  target.steadyFrames = 0;
  return true;
}

bool SdlRenderer::PaintWithBackdrop(const DrawList& list) {
  Target& target = *_target;
  SDL_Surface& surface = *target.surface;
  SDL_Surface* backdrop = SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, surface.format->format);
  if (!backdrop) return false;
  const SDL_Rect whole{0, 0, surface.w, surface.h};
  Paint(list, nullptr, 0, target.lowestChange);
  SDL_RenderFlush(_renderer);
  CopyPixels(surface, *backdrop, whole);
  Paint(list, nullptr, target.lowestChange);
  target.backdrop = backdrop;
  target.backdropItems = target.lowestChange;
  return true;
}

void SdlRenderer::DropBackdrop(Target& target) {
  if (target.backdrop) SDL_FreeSurface(target.backdrop);
  target.backdrop = nullptr;
  target.backdropItems = SIZE_MAX;
  target.steadyFrames = 0;
  target.lowestChange = SIZE_MAX;
}

void SdlRenderer::Image::Release() {
  for (const Scaled& copy : scaled) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    if (copy.premultiplied) SDL_FreeSurface(copy.premultiplied);
  }
  scaled.clear();
  if (texture) SDL_DestroyTexture(texture);
  if (pixels) SDL_FreeSurface(pixels);
  if (premultiplied) SDL_FreeSurface(premultiplied);
  texture = nullptr;
  pixels = premultiplied = nullptr;
}

const SDL_Surface* SdlRenderer::PremultipliedOf(Image& image) {
  if (!image.premultiplied && image.pixels) {
    image.premultiplied = SDL_DuplicateSurface(image.pixels);
    if (image.premultiplied) Premultiply(*image.premultiplied);
  }
  return image.premultiplied;
}

// The frame count is shared by all renderers. With two windows painted in turn, a text unused for
// 120 frames has missed only about 60 of its own window's.
void SdlRenderer::Begin(SDL_Renderer* renderer, int w, int h) {
  _renderer = renderer;
  _target = &TargetOf(renderer);
  _box = Letterbox::For(w, h);
  ++_frame;
}

namespace {

// The rect an item covers, in canvas units, turned or not.
SDL_FRect RectOf(const DrawItem& item) {
  // A turned item gets a square as wide as its diagonal, which holds it at any angle: 30 x 40
  // gives 50 x 50.
  const Vec2 half = item.rotation == 0 ? item.size * 0.5f : Vec2{1, 1} * (std::hypot(item.size.x, item.size.y) / 2);
  return SDL_FRect{item.center.x - half.x, item.center.y - half.y, 2 * half.x, 2 * half.y};
}

// What an item may paint, in canvas units; none when that is not known (a text without a rect,
// a turned text that may overflow).
std::optional<SDL_FRect> ReachOf(const DrawItem& item) {
  // Without an answer, Paint draws the item in every area, which costs time but loses nothing. A
  // text 20 high centred at 100 is taken to reach from 70 to 130, across the full canvas width.
  if (item.kind == DrawKind::Text) {
    if (item.size.x <= 0 || item.size.y <= 0 || item.rotation != 0) return std::nullopt;
    // A line longer than its rect overflows sideways, and a block taller than it above and below
    // (the scene check keeps texts inside their rects; this leaves room for more).
    return SDL_FRect{0, item.center.y - 1.5f * item.size.y, kCanvasWidth, 3 * item.size.y};
  }
  return RectOf(item);
}

// Off-canvas items cost nothing: the pages not in view are most of a frame. What an item
// reaches is taken as far as half its width and height together from its centre, which holds
// it turned any way.
bool OffCanvas(const DrawItem& item) {
  const float reach = (std::abs(item.size.x) + std::abs(item.size.y)) / 2;
  const bool unbounded = item.kind == DrawKind::Text && (item.size.x <= 0 || item.size.y <= 0);
  return !unbounded && (item.center.x + reach < 0 || item.center.x - reach > kCanvasWidth ||
                        item.center.y + reach < 0 || item.center.y - reach > kCanvasHeight);
}

// Whether `item` paints every pixel of `area` opaquely, so that nothing under it shows there: a
// plain rect or round rect, whole, neither turned nor see-through, whose inside (less its round
// corners and a margin for its smoothed edge) holds the area.
bool Hides(const DrawItem& item, const SDL_Rect& area, const Letterbox& box) {
  if (item.kind != DrawKind::Shape || item.rotation != 0 || item.color.a < 1 || item.fillAmount < 1) return false;
  if (item.shape != ImageShape::Rect && item.shape != ImageShape::Round) return false;
  constexpr float kEdge = 2;
  const Vec2 topLeft = box.ToPixels({item.center.x - item.size.x / 2, item.center.y + item.size.y / 2});
  const float left = topLeft.x + kEdge, top = topLeft.y + kEdge, right = topLeft.x + item.size.x * box.scale - kEdge,
              bottom = topLeft.y + item.size.y * box.scale - kEdge;
  const float radius =
      item.shape == ImageShape::Round ? std::min({item.cornerRadius, item.size.x / 2, item.size.y / 2}) * box.scale : 0;
  const auto holds = [&](float l, float t, float r, float b) {
    return static_cast<float>(area.x) >= l && static_cast<float>(area.y) >= t &&
           static_cast<float>(area.x + area.w) <= r && static_cast<float>(area.y + area.h) <= b;
  };
  return holds(left + radius, top, right - radius, bottom) || holds(left, top + radius, right, bottom - radius);
}

// Rectangles that only share an edge do not overlap, so neighbouring areas stay apart.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Canvas y grows upwards and pixel y downwards, so the top left pixel comes from canvas.y +
// canvas.h. Both ends are rounded outwards: a span from 10.4 to 20.2 becomes pixels 7 to 24, a
// width of 18.
SDL_Rect SdlRenderer::Pixels(const SDL_FRect& canvas) const {
  constexpr int kEdge = 3;  // the smoothed edge reaches past the outline, further at sharp corners
  const Vec2 topLeft = _box.ToPixels({canvas.x, canvas.y + canvas.h});
  const Vec2 bottomRight = _box.ToPixels({canvas.x + canvas.w, canvas.y});
  const int left = static_cast<int>(std::floor(topLeft.x)) - kEdge,
            top = static_cast<int>(std::floor(topLeft.y)) - kEdge;
  return {left, top, static_cast<int>(std::ceil(bottomRight.x)) + kEdge - left + 1,
          static_cast<int>(std::ceil(bottomRight.y)) + kEdge - top + 1};
}

// A text is laid out to learn its real size, which may differ from its rect. This makes its
// texture or marks it as used, so Begin must have run. A text with nothing to show gives an empty
// rect.
SDL_FRect SdlRenderer::Painted(const engine::DrawItem& item, const DrawList& list) {
  if (item.kind != DrawKind::Text) return RectOf(item);
  engine::DrawItem quad;
  if (!LayOut(item, list, quad)) return SDL_FRect{};
  return RectOf(quad);
}

bool SdlRenderer::ChangedAreas(const DrawList& before, const DrawList& now, const SDL_Rect& bounds,
                               std::vector<SDL_Rect>& out, size_t& firstChange) {
  constexpr size_t kMostAreas = 32;
  out.clear();
  firstChange = now.items.size();
  if (before.background != now.background) {
    firstChange = 0;
    return false;
  }
  if (before.items.size() != now.items.size()) {
    const size_t common = std::min(before.items.size(), now.items.size());
    firstChange = common;
    for (size_t i = 0; i < common; ++i)
      if (!SameItem(before, now, i)) {
        firstChange = i;
        break;
      }
    return false;
  }
  for (size_t i = 0; i < now.items.size(); ++i) {
    const engine::DrawItem &was = before.items[i], &is = now.items[i];
    // What changes off screen (the pages out of view) leaves nothing to paint.
    const bool wasOff = OffCanvas(was), isOff = OffCanvas(is);
    if ((wasOff && isOff) || SameItem(before, now, i) || PaintsAlike(was, is)) continue;
    firstChange = std::min(firstChange, i);
    for (const auto& [item, in] : {std::pair{&was, &before}, std::pair{&is, &now}}) {
      if (item == &was ? wasOff : isOff) continue;
      const SDL_FRect reach = Painted(*item, *in);
      if (reach.w <= 0 || reach.h <= 0) continue;
      const SDL_Rect reached = Pixels(reach);
      SDL_Rect area;
      if (!SDL_IntersectRect(&bounds, &reached, &area)) continue;
      // Overlapping areas become one, so that nothing is painted twice over itself.
      for (size_t j = 0; j < out.size();) {
        if (!Overlap(out[j], area)) {
          ++j;
          continue;
        }
        SDL_UnionRect(&out[j], &area, &area);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
        j = 0;
      }
      out.push_back(area);
      if (out.size() > kMostAreas) return false;
    }
  }
  return true;
}

void SdlRenderer::Paint(const DrawList& list, const SDL_Rect* area, size_t first, size_t end) {
  SDL_Renderer* renderer = _renderer;
  const SDL_Rect canvas{static_cast<int>(std::lround(_box.offsetX)), static_cast<int>(std::lround(_box.offsetY)),
                        static_cast<int>(std::lround(_box.width())), static_cast<int>(std::lround(_box.height()))};
  SDL_Rect clip = canvas;
  end = std::min(end, list.items.size());
  // Under the topmost item that hides an area inside the canvas nothing shows: painting starts
  // there (a bar's area inside its card's panel).
  if (area && SDL_IntersectRect(area, &canvas, &clip) && SDL_RectEquals(area, &clip))
    for (size_t i = end; i > first; --i)
      if (Hides(list.items[i - 1], *area, _box)) {
        first = i - 1;
        break;
      }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (first == 0) {
    if (area)
      SDL_RenderFillRect(renderer, area);
    else
      SDL_RenderClear(renderer);
  }
  clip = canvas;
  if (area && !SDL_IntersectRect(area, &canvas, &clip)) return;
  if (first == 0) {
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer, &clip);
  }
  SDL_RenderSetClipRect(renderer, &clip);
  _clip = clip;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  // Only what reaches into an area is painted again; what each item reaches is worked out once
  // a frame, for all its areas.
  if (area && _reachFrame != _frame) {
    _reach.resize(list.items.size());
    constexpr SDL_Rect kAnywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
    for (size_t i = 0; i < list.items.size(); ++i) {
      const engine::DrawItem& item = list.items[i];
      if (OffCanvas(item)) {
        _reach[i] = SDL_Rect{};
      } else if (const auto paints = ReachOf(item)) {
        _reach[i] = Pixels(*paints);
      } else {
        _reach[i] = kAnywhere;
      }
    }
    _reachFrame = _frame;
  }
  for (size_t i = first; i < end; ++i) {
    const engine::DrawItem& item = list.items[i];
    if (area ? !Overlap(_reach[i], *area) : OffCanvas(item)) continue;
    DrawItem(item, list);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::DrawItem(const engine::DrawItem& item, const DrawList& list) {
  switch (item.kind) {
    case DrawKind::Shape:
      DrawShape(item, nullptr);
      break;
    case DrawKind::Sprite:
      // A sprite without a file, or whose picture did not load, is drawn as a plain shape in its
      // colour.
      DrawShape(item, item.sprite && !item.sprite->file.empty() ? PictureOf(*item.sprite, item.size) : nullptr);
      break;
    case DrawKind::Text:
      DrawText(item, list);
      break;
    case DrawKind::Polygon:
      DrawPolygon(item, list);
      break;
  }
}

void SdlRenderer::DrawPolygon(const engine::DrawItem& item, const DrawList& list) {
  _points.clear();
  _uvs.clear();
  for (uint32_t i = item.firstPoint; i < item.firstPoint + item.pointCount; ++i) {
    const Vec2 pixel = _box.ToPixels(list.points[i]);
    _points.push_back({pixel.x, pixel.y});
    _uvs.push_back({list.uvs[i].x, list.uvs[i].y});
  }
  Image* image = item.sprite && !item.sprite->file.empty() ? PictureOf(*item.sprite, item.size) : nullptr;
  SDL_Texture* texture = image ? TextureOf(*image) : nullptr;
  SubmitConvex(_points, _uvs, ToSdl(item.color), texture, texture == nullptr);
}

void SdlRenderer::DrawShape(const engine::DrawItem& item, Image* image) {
  if (item.size.x <= 0 || item.size.y <= 0) return;
  if (!image && _target->software && item.rotation == 0 && DrawKeptShape(item)) return;
  if (image && item.shape == ImageShape::Rect) {
    CopyTexture(item, *image);
    return;
  }
  SDL_Texture* texture = image ? TextureOf(*image) : nullptr;
  _outline = Outline({item.shape, item.size, item.cornerRadius, _box.scale});
  ClipToFill(_outline, item.size, item.fillAmount, item.fillVertical);
  if (_outline.size() < 3) return;
  const float radians = item.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  _points.clear();
  _uvs.clear();
  for (const Vec2 local : _outline) {
    const Vec2 canvas{item.center.x + local.x * c - local.y * s, item.center.y + local.x * s + local.y * c};
    const Vec2 pixel = _box.ToPixels(canvas);
    _points.push_back({pixel.x, pixel.y});
    const float u = local.x / item.size.x + 0.5f, v = 0.5f - local.y / item.size.y;
    _uvs.push_back({item.flipX ? 1 - u : u, item.flipY ? 1 - v : v});
  }
  SubmitConvex(_points, _uvs, ToSdl(item.color), texture, texture == nullptr);
}

bool SdlRenderer::PlaceKeptShape(const engine::DrawItem& item, KeptPlacement& out) const {
  constexpr int kMostPixels = 4096;  // a side; larger shapes are filled as they are
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  const float scale = _box.scale;
  const int width = static_cast<int>(std::lround(item.size.x * scale)),
            height = static_cast<int>(std::lround(item.size.y * scale));
  if (width < 1 || height < 1 || width > kMostPixels || height > kMostPixels || fill <= 0) return false;
  // The texture's whole pixels sit on the target's; its shape is shifted by the quarters left.
  const Vec2 centre = _box.ToPixels(item.center);
  const auto place = [](float edge, int& pixel, uint8_t& quarters) {
    const int steps = static_cast<int>(std::lround(edge * 4));
    pixel = steps >> 2;  // floor, for negative steps too
    quarters = static_cast<uint8_t>(steps & 3);
  };
  int left = 0, top = 0;
  KeptShapes::Key& key = out.key;
  key = {};
  place(centre.x - static_cast<float>(width) / 2, left, key.shiftX);
  place(centre.y - static_cast<float>(height) / 2, top, key.shiftY);
  const SDL_Color color = ToSdl(item.color);
  key.shape = item.shape;
  key.width = width;
  key.height = height;
  key.cornerRadius = static_cast<int>(std::lround(item.cornerRadius * scale * 4));
  key.color = static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
              static_cast<uint32_t>(color.g) << 8 | color.b;
  constexpr int margin = KeptShapes::kMargin;
  SDL_Rect& from = out.from;
  from = {0, 0, width + 2 * margin + 1, height + 2 * margin + 1};
  if (fill < 1) {
    // The share of the whole shape from its left (or bottom) edge to where the fill ends.
    const float shapeLeft = margin + key.shiftX / 4.0f, shapeTop = margin + key.shiftY / 4.0f;
    if (item.fillVertical) {
      const int cut = static_cast<int>(std::lround(shapeTop + (1 - fill) * static_cast<float>(height)));
      from.y = cut;
      from.h -= cut;
    } else {
      from.w = static_cast<int>(std::lround(shapeLeft + fill * static_cast<float>(width)));
    }
  }
  out.shows = from.w > 0 && from.h > 0;
  out.to = {left - margin + from.x, top - margin + from.y, from.w, from.h};
  return true;
}

bool SdlRenderer::KeptPlacement::Same(const KeptPlacement& other) const {
  if (shows != other.shows) return false;
  return !shows || (key == other.key && SDL_RectEquals(&from, &other.from) && SDL_RectEquals(&to, &other.to));
}

bool SdlRenderer::PaintsAlike(const engine::DrawItem& was, const engine::DrawItem& is) const {
  if (!_target->software || was.kind != DrawKind::Shape || is.kind != DrawKind::Shape || was.rotation != 0 ||
      is.rotation != 0)
    return false;
  engine::DrawItem moved = was;
  moved.center = is.center;
  moved.size = is.size;
  moved.cornerRadius = is.cornerRadius;
  moved.fillAmount = is.fillAmount;
  KeptPlacement before, now;
  return moved == is && PlaceKeptShape(was, before) && PlaceKeptShape(is, now) && before.Same(now);
}

bool SdlRenderer::DrawKeptShape(const engine::DrawItem& item) {
  KeptPlacement placed;
  if (!PlaceKeptShape(item, placed)) return false;
  SDL_Surface* const into = PixelsToBlendInto();
  KeptShapes::Picture picture = _target->shapes.Find(placed.key, _frame);
  if (!picture) {
    picture = MakeShapePicture(placed.key, item.cornerRadius, into != nullptr);
    if (!picture) return false;
    _target->shapes.Keep(placed.key, picture, _frame);
  }
  if (!placed.shows) return true;
  if (picture.pixels && into) {
    SDL_RenderFlush(_renderer);  // what was drawn before it lies under it
    Blend(*picture.pixels, placed.from, *into, placed.to.x, placed.to.y, _clip, 255);
    return true;
  }
  if (!picture.texture) {  // made with pixels only, now drawn through the renderer
    picture.texture = MakeShapePicture(placed.key, item.cornerRadius, false).texture;
    if (!picture.texture) return false;
    _target->shapes.KeepTexture(placed.key, picture.texture);
  }
  SDL_RenderCopy(_renderer, picture.texture, &placed.from, &placed.to);
  return true;
}

KeptShapes::Picture SdlRenderer::MakeShapePicture(const KeptShapes::Key& key, float cornerRadius, bool withPixels) {
  constexpr int margin = KeptShapes::kMargin;
  const SDL_Rect area{0, 0, key.width + 2 * margin + 1, key.height + 2 * margin + 1};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  // Painted in the corner of a kept canvas and copied out: a shape that grows in an animation
  // makes a picture each frame, and a software renderer of its own for each would cost more
  // than the painting. What spills past the picture is not copied. No clip is set: the
  // software renderer leaves it on the canvas, where it would cut the next picture's clear.
  SDL_Renderer* painter = ShapePainter(area.w, area.h);
  KeptShapes::Picture picture;
  if (painter) {
    // Clear in the shape's own colour; the shape is written over it unblended, its smoothed
    // edge fading only in alpha.
    SDL_FillRect(_shapeCanvas, &area, key.color & 0x00ffffffu);
    const float scale = _box.scale;
    const Vec2 size{static_cast<float>(key.width) / scale, static_cast<float>(key.height) / scale};
    // Worked out into kept scratch, not the outline cache: the picture is kept, and a shape
    // that grows in an animation would fill the cache with sizes seen once.
    ShapeOutline(key.shape, size, cornerRadius, scale, _outline);
    if (_outline.size() >= 3) {
      const float middleX = margin + key.shiftX / 4.0f + static_cast<float>(key.width) / 2,
                  middleY = margin + key.shiftY / 4.0f + static_cast<float>(key.height) / 2;
      _points.clear();
      _uvs.assign(_outline.size(), SDL_FPoint{0, 0});
      for (const Vec2 local : _outline) _points.push_back({middleX + local.x * scale, middleY - local.y * scale});
      SDL_Renderer* const onScreen = _renderer;
      const SDL_Rect clip = _clip;
      _renderer = painter;
      _clip = area;
      SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
      const SDL_Color color{static_cast<Uint8>(key.color >> 16), static_cast<Uint8>(key.color >> 8),
                            static_cast<Uint8>(key.color), static_cast<Uint8>(key.color >> 24)};
      SubmitConvex(_points, _uvs, color, nullptr, true);
      SDL_RenderFlush(painter);
      _renderer = onScreen;
      _clip = clip;
    }
    for (int y = 0; y < area.h; ++y)
      std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                  static_cast<const Uint8*>(_shapeCanvas->pixels) + y * _shapeCanvas->pitch,
                  static_cast<size_t>(area.w) * 4);
    // A canvas grown for a shape the size of a large window is not kept for the next.
    constexpr int kMostKeptCanvas = 1024 * 1024;  // pixels
    if (_shapeCanvas->w * _shapeCanvas->h > kMostKeptCanvas) DropShapePainter();
    if (withPixels) {  // blended straight in: no texture until one is drawn through the renderer
      Premultiply(*surface);
      picture.pixels = surface;
      return picture;
    }
    picture.texture = BlendedTexture(_renderer, surface);
  }
  SDL_FreeSurface(surface);
  return picture;
}

SDL_Renderer* SdlRenderer::ShapePainter(int width, int height) {
  if (_shapeCanvas && _shapeCanvas->w >= width && _shapeCanvas->h >= height) return _shapePainter;
  width = std::max(width, _shapeCanvas ? _shapeCanvas->w : 0);
  height = std::max(height, _shapeCanvas ? _shapeCanvas->h : 0);
  DropShapePainter();
  _shapeCanvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_shapeCanvas) _shapePainter = SDL_CreateSoftwareRenderer(_shapeCanvas);
  return _shapePainter;
}

void SdlRenderer::DropShapePainter() {
  if (_shapePainter) SDL_DestroyRenderer(_shapePainter);
  if (_shapeCanvas) SDL_FreeSurface(_shapeCanvas);
  _shapePainter = nullptr;
  _shapeCanvas = nullptr;
}

// A picture in its rect goes through the renderer's own copy: textured triangles show a seam
// along the diagonal on the software renderer, right through a line of text.
void SdlRenderer::CopyTexture(const engine::DrawItem& item, Image& image) {
  int tw = 0, th = 0;
  if (image.pixels) {
    tw = image.pixels->w;
    th = image.pixels->h;
  } else if (SDL_QueryTexture(image.texture, nullptr, nullptr, &tw, &th) != 0) {
    return;
  }
  if (tw <= 0 || th <= 0) return;
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  const Vec2 centre = _box.ToPixels(item.center);
  const float w = item.size.x * _box.scale, h = item.size.y * _box.scale;
  SDL_FRect to{centre.x - w / 2, centre.y - h / 2, w, h};
  SDL_Rect from{0, 0, tw, th};
  if (fill < 1) {
    if (item.fillVertical) {  // the bottom share stays
      from.h = static_cast<int>(std::lround(static_cast<float>(th) * fill));
      from.y = item.flipY ? 0 : th - from.h;  // a mirrored picture shows its other end at the bottom
      to.h = h * fill;
      to.y = centre.y + h / 2 - to.h;
    } else {
      from.w = static_cast<int>(std::lround(static_cast<float>(tw) * fill));
      from.x = item.flipX ? tw - from.w : 0;
      to.w = w * fill;
    }
    if (from.w <= 0 || from.h <= 0) return;
  }
  if (item.rotation == 0 && std::abs(w - static_cast<float>(tw)) < 0.01f &&
      std::abs(h - static_cast<float>(th)) < 0.01f) {
    to.x = std::round(to.x);  // a text at its own size stays sharp on whole pixels
    to.y = std::round(to.y);
  }
  // The software renderer shows a picture at whole pixels, the size cut down to them. It
  // mirrors one through a turned copy it makes anew at every copy: a kept copy is mirrored too.
  const int shownWidth = static_cast<int>(to.w), shownHeight = static_cast<int>(to.h);
  bool flipX = item.flipX, flipY = item.flipY;
  Image::Scaled* copy = nullptr;
  if (image.pixels && item.rotation == 0 && shownWidth > 0 && shownHeight > 0 &&
      (flipX || flipY || shownWidth != from.w || shownHeight != from.h)) {
    copy = ScaledCopy(image, {from, shownWidth, shownHeight, flipX, flipY});
    if (copy) {
      from = {0, 0, shownWidth, shownHeight};
      flipX = flipY = false;
    }
  }
  const SDL_Color tint = ToSdl(item.color);
  if (image.pixels && item.rotation == 0 && !flipX && !flipY && shownWidth == from.w && shownHeight == from.h &&
      tint.r == 255 && tint.g == 255 && tint.b == 255) {
    // Shown at its own pixels, untinted: at the whole pixels the renderer's copy lands on (cut
    // down to them, as the software renderer does), and where the target's pixels are known
    // blended straight into them.
    const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), from.w, from.h};
    SDL_Surface* const into = PixelsToBlendInto();
    const SDL_Surface* premultiplied = !into ? nullptr : copy ? copy->premultiplied : PremultipliedOf(image);
    if (premultiplied) {
      SDL_RenderFlush(_renderer);  // what was drawn before it lies under it
      Blend(*premultiplied, from, *into, at.x, at.y, _clip, tint.a);
      return;
    }
    SDL_Texture* const texture = TextureOf(image, copy);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(_renderer, texture, &from, &at);
    return;
  }
  SDL_Texture* const texture = TextureOf(image, copy);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // Turned about the centre of the whole rect, clockwise on screen for SDL.
  const SDL_FPoint pivot{centre.x - to.x, centre.y - to.y};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(_renderer, texture, &from, &to, -item.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

// Triangles from the top down, zigzagging between the polygon's two sides, rather than a fan
// from one corner: the software renderer visits every pixel of each triangle's bounding box, and
// a fan's long thin triangles cover the whole shape many times over.
void SdlRenderer::FillConvex(size_t n, size_t stride) {
  // Needs at least three points in order around a convex shape. A stride of 2 picks the inner
  // vertices when each is followed by its fringe vertex.
  const auto y = [&](size_t i) { return _vertices[i * stride].position.y; };
  size_t top = 0;
  for (size_t i = 1; i < n; ++i)
    if (y(i) < y(top)) top = i;
  const auto index = [&](size_t i) { return static_cast<int>(i * stride); };
  // The two ends of the lowest edge so far. Each step moves the side whose next point is higher on
  // screen, adding one triangle, so n points give n - 2. A square with its top at 0 gives 0 1 3
  // and then 1 2 3.
  size_t forward = (top + 1) % n, back = (top + n - 1) % n;
  _indices.insert(_indices.end(), {index(top), index(forward), index(back)});
  for (size_t used = 3; used < n; ++used) {
    const size_t nextForward = (forward + 1) % n, nextBack = (back + n - 1) % n;
    if (y(nextForward) <= y(nextBack)) {
      _indices.insert(_indices.end(), {index(forward), index(nextForward), index(back)});
      forward = nextForward;
    } else {
      _indices.insert(_indices.end(), {index(back), index(forward), index(nextBack)});
      back = nextBack;
    }
  }
}

namespace {
// Mirrors an ARGB8888 surface in place.
void Mirror(SDL_Surface& surface, bool acrossX, bool acrossY) {
  const auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch); };
  if (acrossX)
    for (int y = 0; y < surface.h; ++y) std::reverse(row(y), row(y) + surface.w);
  if (acrossY)
    for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(row(top), row(top) + surface.w, row(bottom));
}
}  // namespace

SdlRenderer::Image::Scaled* SdlRenderer::ScaledCopy(Image& image, const Image::CopyKey& key) {
  constexpr size_t kMostCopies = 4;  // a picture that grows and shrinks keeps the latest
  for (Image::Scaled& copy : image.scaled)
    if (copy.key == key) {
      copy.lastUse = _frame;
      return &copy;
    }
  SDL_Surface* scaled = Scale(image, key);
  if (!scaled) return nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* premultiplied = nullptr;  // kept where the copy may be blended straight in
  if (_target->surface) {
    Premultiply(*scaled);
    premultiplied = scaled;
  } else {
    texture = BlendedTexture(_renderer, scaled);
    SDL_FreeSurface(scaled);
    if (!texture) return nullptr;
  }
  if (image.scaled.size() >= kMostCopies) {
    auto oldest = std::min_element(image.scaled.begin(), image.scaled.end(),
                                   [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    if (oldest->premultiplied) SDL_FreeSurface(oldest->premultiplied);
    image.scaled.erase(oldest);
  }
  image.scaled.push_back({key, texture, premultiplied, _frame});
  return &image.scaled.back();
}

SDL_Surface* SdlRenderer::Scale(const Image& image, const Image::CopyKey& key) {
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!scaled) return nullptr;
  if (SDL_SoftStretchLinear(image.pixels, &key.from, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    return nullptr;
  }
  Mirror(*scaled, key.flipX, key.flipY);
  return scaled;
}

SDL_Texture* SdlRenderer::TextureOf(Image& image, Image::Scaled* copy) {
  if (copy) {
    // The copy keeps its pixels premultiplied: its texture is scaled from the picture again.
    if (!copy->texture)
      if (SDL_Surface* scaled = Scale(image, copy->key)) {
        copy->texture = BlendedTexture(_renderer, scaled);
        SDL_FreeSurface(scaled);
      }
    return copy->texture;
  }
  if (!image.texture && image.pixels) {
    image.texture = BlendedTexture(_renderer, image.pixels);
    if (image.texture) SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  }
  return image.texture;
}

bool SdlRenderer::MakeImage(SDL_Surface* surface, Image& image) {
  if (_target->software) {
    // A laid-out text is made in that format already: kept as it is, not copied.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      if (!pixels) return false;
      surface = pixels;
    }
  }
  image.pixels = surface;
  // Blended straight into the target's pixels, as most are, it needs no texture yet.
  if (_target->software && _target->surface) return true;
  const bool made = TextureOf(image) != nullptr;
  if (!_target->software) {  // only the texture is kept
    SDL_FreeSurface(surface);
    image.pixels = nullptr;
  }
  if (!made) image.Release();
  return made;
}

void SdlRenderer::SubmitConvex(const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uvs,
                               SDL_Color color, SDL_Texture* texture, bool smooth) {
  // Points closer than a hundredth of a pixel would give edges without a direction.
  std::vector<size_t>& keep = _keep;
  keep.clear();
  auto apart = [](SDL_FPoint a, SDL_FPoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) >= 1e-4f;
  };
  for (size_t i = 0; i < points.size(); ++i)
    if (keep.empty() || apart(points[i], points[keep.back()])) keep.push_back(i);
  while (keep.size() > 1 && !apart(points[keep.front()], points[keep.back()])) keep.pop_back();
  const size_t n = keep.size();
  if (n < 3) return;

  _vertices.clear();
  _indices.clear();
  SDL_Color clear = color;
  clear.a = 0;
  if (!smooth) {
    for (size_t i : keep) _vertices.push_back({points[i], color, uvs[i]});
    FillConvex(n, 1);
  } else {
    // A one-pixel fringe fading to transparent around the fill smooths the edge.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
      const SDL_FPoint a = points[keep[i]], b = points[keep[(i + 1) % n]];
      area += a.x * b.y - b.x * a.y;
    }
    const float side = area > 0 ? 1.0f : -1.0f;
    std::vector<SDL_FPoint>& normals = _normals;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const SDL_FPoint a = points[keep[i]], b = points[keep[(i + 1) % n]];
      float dx = b.x - a.x, dy = b.y - a.y;
      const float length = std::sqrt(dx * dx + dy * dy);
      dx /= length;
      dy /= length;
      normals[i] = {dy * side, -dx * side};
    }
    for (size_t i = 0; i < n; ++i) {
      const SDL_FPoint n0 = normals[(i + n - 1) % n], n1 = normals[i];
      float mx = (n0.x + n1.x) / 2, my = (n0.y + n1.y) / 2;
      const float d2 = mx * mx + my * my;
      if (d2 > 1e-6f) {
        const float inv = std::min(1.0f / d2, 100.0f);
        mx *= inv;
        my *= inv;
      }
      mx *= 0.5f;
      my *= 0.5f;
      const SDL_FPoint p = points[keep[i]];
      _vertices.push_back({{p.x - mx, p.y - my}, color, {0, 0}});
      _vertices.push_back({{p.x + mx, p.y + my}, clear, {0, 0}});
    }
    FillConvex(n, 2);
    if (color.a == 255) {
      // An opaque fill replaces what is under it: drawn so, the software renderer writes it
      // straight in instead of blending each triangle through a surface of its own.
      SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
      SDL_GetRenderDrawBlendMode(_renderer, &blending);
      SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
      SubmitTriangles(nullptr);
      SDL_SetRenderDrawBlendMode(_renderer, blending);
      _indices.clear();
    }
    for (size_t i = 0; i < n; ++i) {
      const int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
      _indices.insert(_indices.end(), {a, b, b + 1, b + 1, a + 1, a});
    }
  }
  SubmitTriangles(texture);
}

// Triangles wholly outside the clip are left out: the software renderer sets each one up before
// it finds that, and an area painted again is mostly small beside the shapes under it.
void SdlRenderer::SubmitTriangles(SDL_Texture* texture) {
  // A pixel of margin keeps triangles that only touch the border of the clip.
  const float left = static_cast<float>(_clip.x) - 1, top = static_cast<float>(_clip.y) - 1,
              right = static_cast<float>(_clip.x + _clip.w) + 1, bottom = static_cast<float>(_clip.y + _clip.h) + 1;
  size_t kept = 0;
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const SDL_FPoint a = _vertices[_indices[i]].position, b = _vertices[_indices[i + 1]].position,
                     c = _vertices[_indices[i + 2]].position;
    if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right || std::max({a.y, b.y, c.y}) < top ||
        std::min({a.y, b.y, c.y}) > bottom)
      continue;
    // Kept triangles move to the front in place. kept never passes i, so none is overwritten
    // before it is read, but _indices is not usable as a full list afterwards.
    std::copy_n(_indices.begin() + static_cast<std::ptrdiff_t>(i), 3,
                _indices.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += 3;
  }
  if (kept == 0) return;
  SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(kept));
}

void SdlRenderer::DrawText(const engine::DrawItem& item, const DrawList& list) {
  engine::DrawItem quad;
  if (TextTexture* text = LayOut(item, list, quad)) DrawShape(quad, &text->image);
}

SdlRenderer::TextTexture* SdlRenderer::TextAt(const engine::DrawItem& item, std::span<const TextRun> runs, float size,
                                               float alpha, float& pixelsPerUnit) {
  const float basePixels = size * _box.scale;
  if (basePixels < 1) return nullptr;
  pixelsPerUnit = _box.scale * QuantisedPixels(basePixels) / basePixels;
  engine::DrawItem sized = item;
  if (size != item.fontSize && item.fontSize > 0) {
    // Laid out at another size than the draw list asked: every run at the same share of it.
    const float ratio = size / item.fontSize;
    sized.fontSize = size;
    _resizedRuns.assign(runs.begin(), runs.end());
    for (TextRun& run : _resizedRuns) run.size *= ratio;
    runs = _resizedRuns;
  }

  TextLayout wanted;
  wanted.font = &_fonts->PathOf(item.font);
  wanted.pixelsPerUnit = pixelsPerUnit;
  wanted.width = static_cast<int>(std::lround(item.size.x * pixelsPerUnit));
  wanted.wrap = item.wrap;
  wanted.alignment = item.alignment;
  wanted.lineSpacing = item.lineSpacing;
  const size_t hash = wanted.Hash(runs);
  auto [it, end] = _target->texts.equal_range(hash);
  while (it != end && !it->second.layout.Matches(wanted, runs)) ++it;
  if (it == end) {
    TextTexture made;
    SDL_Surface* block = RenderTextBlock(*_fonts, sized, runs, pixelsPerUnit, alpha);
    if (!block) return nullptr;
    made.width = block->w;
    made.height = block->h;
    if (!MakeImage(block, made.image)) return nullptr;
    made.layout = std::move(wanted);
    made.layout.runs.assign(runs.begin(), runs.end());
    it = _target->texts.emplace(hash, std::move(made));
  }
  it->second.lastUse = _frame;
  return &it->second;
}

SdlRenderer::TextTexture* SdlRenderer::LayOut(const engine::DrawItem& item, const DrawList& list,
                                              engine::DrawItem& quad) {
  const auto runs = list.RunsOf(item);
  const float alpha = StrongestAlpha(runs);
  if (runs.empty() || alpha <= 0) return nullptr;
  TextTexture* text = nullptr;
  float pixelsPerUnit = 1;
  const engine::FittedText fitted =
      engine::FitText(item.size, item.fontSize, item.ownSize > 0 ? item.ownSize : item.fontSize, item.shrinkToFit,
                      [&](float size) {
                        text = TextAt(item, runs, size, alpha, pixelsPerUnit);
                        if (!text) return Vec2{};
                        return Vec2{static_cast<float>(text->width) / pixelsPerUnit,
                                    static_cast<float>(text->height) / pixelsPerUnit};
                      });
  if (!text) return nullptr;

  quad = {};
  quad.kind = DrawKind::Sprite;
  quad.rotation = item.rotation;
  quad.size = fitted.block;
  quad.color = {1, 1, 1, alpha};
  // The block keeps to its alignment's side: a line longer than the rect overflows on the side
  // away from it, and a block fitted smaller than the rect stays against it.
  float shift = 0;
  const float spare = (item.size.x - quad.size.x) / 2;
  if (item.size.x > 0 && item.alignment == TextAlign::Left) shift = -spare;
  if (item.size.x > 0 && item.alignment == TextAlign::Right) shift = spare;
  const float radians = item.rotation * std::numbers::pi_v<float> / 180.0f;
  quad.center = {item.center.x + shift * std::cos(radians), item.center.y + shift * std::sin(radians)};
  return text;
}

SdlRenderer::Image* SdlRenderer::PictureOf(const Sprite& sprite, Vec2 size) {
  // An SVG is drawn from its outlines at the next of a few sizes above the one shown, and that
  // picture scaled down: sharp at any window size, and a picture that pulses in an animation
  // does not draw its outlines again every frame.
  int pixels = 0;
  if (sprite.scalable) pixels = SvgPixels(std::max(size.x, size.y) * _box.scale);
  _key.clear();
  fmt::format_to(std::back_inserter(_key), "{}@{}", sprite.file, pixels);
  auto it = _target->pictures.find(_key);
  if (it != _target->pictures.end()) return it->second.shows() ? &it->second : nullptr;
  Image picture;
  std::filesystem::path path = sprite.file;
  if (!IsFile(path)) path = _assetRoot / sprite.file;
  SDL_Surface* surface = nullptr;
  if (!sprite.scalable) {
    surface = IMG_Load(path.string().c_str());
  } else if (SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb")) {
    const bool wide = sprite.width >= sprite.height;
    surface = IMG_LoadSizedSVG_RW(file, wide ? pixels : 0, wide ? 0 : pixels);
    SDL_RWclose(file);
  }
  if (!surface || !MakeImage(surface, picture))
    Report(fmt::format("picture {} does not load: {}", path.string(), IMG_GetError()));
  Image& kept = _target->pictures.emplace(_key, picture).first->second;
  return kept.shows() ? &kept : nullptr;
}

// Place and rotation are not compared, so a text that moves or turns keeps its texture, while a
// change of scale needs a new one.
bool SdlRenderer::TextLayout::Matches(const TextLayout& other, std::span<const TextRun> otherRuns) const {
  return font == other.font && pixelsPerUnit == other.pixelsPerUnit && width == other.width && wrap == other.wrap &&
         alignment == other.alignment && lineSpacing == other.lineSpacing &&
         std::equal(runs.begin(), runs.end(), otherRuns.begin(), otherRuns.end());
}

// The runs come as an argument because a wanted layout is looked up before it has any of its own.
// A run without a colour hashes like one with the default colour, and Matches decides between
// them.
size_t SdlRenderer::TextLayout::Hash(std::span<const TextRun> withRuns) const {
  size_t hash = Mix(0, font);
  hash = Mix(hash, pixelsPerUnit);
  hash = Mix(hash, width);
  hash = Mix(hash, static_cast<int>(alignment) * 2 + wrap);
  hash = Mix(hash, lineSpacing);
  for (const TextRun& run : withRuns) {
    hash = Mix(hash, std::string_view(run.text));
    const Color c = run.color.value_or(Color{});
    hash = Mix(Mix(Mix(Mix(Mix(hash, c.r), c.g), c.b), c.a), run.size);
    hash = Mix(hash, run.bold * 2 + run.italic);
  }
  return hash;
}

size_t SdlRenderer::OutlineKeyHash::operator()(const OutlineKey& key) const {
  size_t hash = Mix(0, static_cast<int>(key.shape));
  hash = Mix(Mix(hash, key.size.x), key.size.y);
  return Mix(Mix(hash, key.cornerRadius), key.pixelsPerUnit);
}

// The reference lasts only until a later miss clears the full cache, so callers should copy what
// they want to keep.
const std::vector<Vec2>& SdlRenderer::Outline(const OutlineKey& key) {
  if (auto it = _outlines.find(key); it != _outlines.end()) return it->second;
  if (_outlines.size() >= kOutlineLimit) _outlines.clear();
  std::vector<Vec2>& outline = _outlines[key];
  ShapeOutline(key.shape, key.size, key.cornerRadius, key.pixelsPerUnit, outline);
  return outline;
}

void SdlRenderer::KeepShown(const DrawList& list) {
  engine::DrawItem quad;
  KeptPlacement placed;
  for (const engine::DrawItem& item : list.items) {
    if (OffCanvas(item)) continue;
    if (item.kind == DrawKind::Text) {
      LayOut(item, list, quad);
    } else if (item.kind == DrawKind::Shape && _target->software && item.rotation == 0 &&
               PlaceKeptShape(item, placed)) {
      _target->shapes.Find(placed.key, _frame);
    }
  }
}

void SdlRenderer::DropUnused() {
  _target->shapes.DropUnused(_frame);
  auto& texts = _target->texts;
  if (texts.size() <= kTextSoftLimit && _frame % kTextKeepFrames != 0) return;
  for (auto it = texts.begin(); it != texts.end();) {
    if (it->second.lastUse + kTextKeepFrames >= _frame) {
      ++it;
      continue;
    }
    it->second.image.Release();
    it = texts.erase(it);
  }
}

SDL_Surface* SdlRenderer::RenderToSurface(const DrawList& list, int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument(fmt::format("no picture of {} x {}", width, height));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(fmt::format("no surface of {} x {}: {}", width, height, SDL_GetError()));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(fmt::format("no software renderer: {}", SDL_GetError()));
  }
  PaintsOnto(renderer, surface);
  Draw(list, renderer, width, height);
  SDL_RenderFlush(renderer);
  Forget(renderer);
  SDL_DestroyRenderer(renderer);
  return surface;
}

void SdlRenderer::SaveScreenshot(const DrawList& list, const std::filesystem::path& path, int width, int height) {
  SDL_Surface* surface = RenderToSurface(list, width, height);
  std::error_code error;
  // An error here is not reported by itself; if the folder is missing, saving the file fails and
  // throws below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  const int saved = IMG_SavePNG(surface, path.string().c_str());
  // Freed before the result is checked, so the throw does not leak it.
  SDL_FreeSurface(surface);
  if (saved != 0) throw std::runtime_error(fmt::format("screenshot {} not written: {}", path.string(), IMG_GetError()));
}

}  // namespace engine
