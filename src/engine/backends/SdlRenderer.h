#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/KeptShapes.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine {

class Log;
class SdlFonts;
class Sprite;

// Draws a draw list onto any SDL_Renderer: the canvas scaled to the target with its aspect kept
// (black bars where it does not fit), shapes with smoothed edges, pictures through SDL_image,
// texts through SDL_ttf. Pictures and laid-out texts are kept as textures of the renderer they
// were made for; call Forget(renderer) before destroying a renderer it drew on.
class SdlRenderer {
 public:
  // `assetRoot` is the folder that picture and font files are named below; `log` (optional)
  // hears of missing files, once each.
  explicit SdlRenderer(std::filesystem::path assetRoot = "assets", Log* log = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  // Missing files are reported to `log` from now on (a painter made before the game's log is).
  void ReportTo(Log& log);

  // One frame onto a target of w x h pixels; the caller presents it.
  void Draw(const DrawList& list, SDL_Renderer* renderer, int w, int h);
  // The same picture, painted into a copy of the frame kept from the last call where only what
  // differs from `shown` is painted again, then copied onto the target; the caller presents it.
  // `shown` is the list the last call drew (null when not known: all of it is painted again).
  // False when nothing changed: nothing is drawn and the target still shows the last frame.
  bool DrawChanges(const DrawList& list, const DrawList* shown, SDL_Renderer* renderer, int w, int h);
  // Paints onto a target that keeps its pixels from one call to the next (a software renderer
  // on the window's own surface) only where `list` differs from `shown` (the list the last call
  // painted, or null), and returns those pixel areas for the caller to show: none when nothing
  // changed, the whole target on the first call, after a resize, without `shown`, or when the
  // change is too spread out to be worth splitting.
  std::span<const SDL_Rect> PaintChanges(const DrawList& list, const DrawList* shown, SDL_Renderer* renderer, int w,
                                         int h);
  // Draws offscreen into a software surface and writes a PNG. Needs no display. Throws when the
  // file cannot be written.
  void SaveScreenshot(const DrawList& list, const std::filesystem::path& path, int width, int height);
  // The same picture as a surface (ARGB8888), owned by the caller.
  SDL_Surface* RenderToSurface(const DrawList& list, int width, int height);
  void Forget(SDL_Renderer* renderer);
  // Whether the frames painted onto `renderer` have changed only high in the list for a while
  // (the lives flying over a page at rest), so that their changes are restored from a backdrop.
  bool OnlyTopChanging(SDL_Renderer* renderer) const;
  // `surface` is the one the software renderer `renderer` was made on: what is blended straight
  // into its pixels then goes there, four pixels at a time.
  void PaintsOnto(SDL_Renderer* renderer, SDL_Surface* surface);

  static Vec2 WindowToCanvas(int x, int y, int w, int h) { return engine::WindowToCanvas(x, y, w, h); }

 private:
  // A picture or laid-out text as a texture of one target. On a software target it keeps its
  // pixels too, and copies of them scaled to the sizes it is shown at: the software renderer
  // scales a picture through two surfaces it makes anew at every copy, the whole picture
  // however little of it shows, and mirrors one through more. Where the target's own pixels
  // are known, what is blended straight into them needs no texture: the image's and its
  // copies' are then made only when first drawn through the renderer (TextureOf).
  struct Image {
    struct CopyKey {
      SDL_Rect from;  // of the picture
      int width, height;
      bool flipX, flipY;
      friend bool operator==(const CopyKey& a, const CopyKey& b) {
        return SDL_RectEquals(&a.from, &b.from) && a.width == b.width && a.height == b.height &&
               a.flipX == b.flipX && a.flipY == b.flipY;
      }
    };
    struct Scaled {
      CopyKey key;
      SDL_Texture* texture;        // null until needed where `premultiplied` is kept
      SDL_Surface* premultiplied;  // its pixels, where they may be blended straight into a target's
      uint64_t lastUse;
    };
    SDL_Texture* texture = nullptr;         // null with no pixels either: the file did not load
    SDL_Surface* pixels = nullptr;          // ARGB8888
    SDL_Surface* premultiplied = nullptr;   // the same premultiplied, made when first blended
    std::vector<Scaled> scaled;

    bool shows() const { return texture || pixels; }

    void Release();
  };
  // What a laid-out text depends on, compared field by field: finding it formats nothing.
  struct TextLayout {
    const std::string* font = nullptr;
    float pixelsPerUnit = 0;
    int width = 0;  // pixels
    bool wrap = true;
    TextAlign alignment = TextAlign::Center;
    float lineSpacing = 1;
    std::vector<TextRun> runs;  // colours and sizes filled in, as the draw list has them

    bool Matches(const TextLayout& other, std::span<const TextRun> otherRuns) const;
    size_t Hash(std::span<const TextRun> withRuns) const;
  };
  struct TextTexture {
    TextLayout layout;
    Image image;
    int width = 0, height = 0;
    uint64_t lastUse = 0;
  };
  struct Target {
    std::unordered_map<std::string, Image> pictures;     // by file, and the size an SVG was drawn at
    std::unordered_multimap<size_t, TextTexture> texts;  // by TextLayout::Hash
    KeptShapes shapes;  // on a software target
    // DrawChanges: the frame kept between calls.
    SDL_Texture* frame = nullptr;
    int frameWidth = 0, frameHeight = 0;
    // Whether the target (or its kept frame) holds a painted frame, and at what size.
    bool painted = false;
    int shownWidth = 0, shownHeight = 0;
    bool software = false;  // SDL's software renderer
    SDL_Surface* surface = nullptr;  // its pixels, when known (PaintsOnto)
    // PaintChanges on a software target whose pixels are known: while only items above the
    // first `backdropItems` change (the lives flying over a page at rest), the pixels of those
    // items alone, in the surface's own format, from which a changed area is restored (a copy
    // of its rows) before the items above are painted again.
    SDL_Surface* backdrop = nullptr;
    size_t backdropItems = SIZE_MAX;
    int steadyFrames = 0;  // in a row, changing only at or above lowestChange
    size_t lowestChange = SIZE_MAX;
  };
  // A shape's outline at one size and scale, computed once.
  struct OutlineKey {
    ImageShape shape;
    Vec2 size;
    float cornerRadius;
    float pixelsPerUnit;
    friend bool operator==(const OutlineKey&, const OutlineKey&) = default;
  };
  struct OutlineKeyHash {
    size_t operator()(const OutlineKey& key) const;
  };

  Target& TargetOf(SDL_Renderer* renderer);
  void Begin(SDL_Renderer* renderer, int w, int h);
  std::span<const SDL_Rect> PaintChangedAreas(const DrawList& list, const DrawList* shown, SDL_Renderer* renderer,
                                              int w, int h, bool mayKeepBackdrop);
  // Paints the list's items [first, end), or only what falls in `area` (pixels) of them, over
  // what is there; from the first item on, over the background and the bars beside the canvas.
  void Paint(const DrawList& list, const SDL_Rect* area, size_t first = 0, size_t end = SIZE_MAX);
  // Whether item i draws the same in both lists (its text runs too).
  static bool SameItem(const DrawList& before, const DrawList& now, size_t i);
  // Counts the frames whose changes all lie high in the list; true once there have been enough
  // to keep a backdrop of the items below them.
  bool WatchForBackdrop(const DrawList& list, size_t firstChange);
  // Paints the whole frame in two steps, keeping the pixels between them (the items below
  // `target.lowestChange`) as the backdrop; false when there is no room for it.
  bool PaintWithBackdrop(const DrawList& list);
  static void DropBackdrop(Target& target);
  // The pixel rects inside `bounds` where `now` differs from `before`, in one pass over the
  // lists; false when they are too many to be worth painting one by one, or the lists are not
  // of one length. `firstChange`: the index of the first item that differs, the item count when
  // none does. Texts are laid out (or found laid out) to know the rect they fill.
  bool ChangedAreas(const DrawList& before, const DrawList& now, const SDL_Rect& bounds, std::vector<SDL_Rect>& out,
                    size_t& firstChange);
  // The canvas rect an item of `list` paints: empty when it paints nothing.
  SDL_FRect Painted(const engine::DrawItem& item, const DrawList& list);
  // A rect of canvas units (x, y its bottom-left corner) as the pixels that hold it.
  SDL_Rect Pixels(const SDL_FRect& canvas) const;
  void DrawItem(const engine::DrawItem& item, const DrawList& list);
  void DrawShape(const engine::DrawItem& item, Image* image);
  // Where a plain shape's kept picture goes: its key, the part of it shown (none when `shows`
  // is false) and where that lands on the target.
  struct KeptPlacement {
    KeptShapes::Key key;
    SDL_Rect from{}, to{};
    bool shows = false;
    bool Same(const KeptPlacement& other) const;
  };
  // False when the shape is not kept (too large, or empty), but filled as it is.
  bool PlaceKeptShape(const engine::DrawItem& item, KeptPlacement& out) const;
  // Whether two items that differ paint the same pixels all the same: a plain shape whose
  // size, corners or fill changed by less than its kept picture shows (a ring that pulses
  // slowly, a bar filling by less than a pixel a frame).
  bool PaintsAlike(const engine::DrawItem& was, const engine::DrawItem& is) const;
  // A plain shape, not turned, copied from its kept texture (made now when there is none);
  // false when it cannot be.
  bool DrawKeptShape(const engine::DrawItem& item);
  // The shape painted once as a texture, and as premultiplied pixels too when `withPixels`.
  KeptShapes::Picture MakeShapePicture(const KeptShapes::Key& key, float cornerRadius, bool withPixels);
  // The kept software renderer that shapes' pictures are painted with, on a canvas of at least
  // width x height (_shapeCanvas); null when it cannot be made.
  SDL_Renderer* ShapePainter(int width, int height);
  void DropShapePainter();
  // The target's pixels when what is drawn now may be blended straight into them: the
  // renderer draws onto its surface (not into a texture) and the surface's layout is one Blend
  // writes.
  SDL_Surface* PixelsToBlendInto();
  void DrawPolygon(const engine::DrawItem& item, const DrawList& list);
  void CopyTexture(const engine::DrawItem& item, Image& image);
  // The image's own pixels premultiplied, made on first use; null when it has no pixels.
  static const SDL_Surface* PremultipliedOf(Image& image);
  // `image`'s pixels in `key.from` scaled to its width x height and mirrored as it says, made
  // on first use.
  Image::Scaled* ScaledCopy(Image& image, const Image::CopyKey& key);
  // The pixels of `image` in `key.from` scaled and mirrored as the key says, as a new surface;
  // null when they cannot be.
  static SDL_Surface* Scale(const Image& image, const Image::CopyKey& key);
  // The texture of `image` (of its scaled `copy` when given), made now when it was left for
  // later; null when it cannot be made.
  SDL_Texture* TextureOf(Image& image, Image::Scaled* copy = nullptr);
  // `surface` (freed here) as an image of the current target; false when it makes no texture.
  bool MakeImage(SDL_Surface* surface, Image& image);
  void DrawText(const engine::DrawItem& item, const DrawList& list);
  // A text's picture, from the cache or made now, and the quad it is drawn as; null when the
  // text shows nothing.
  TextTexture* LayOut(const engine::DrawItem& item, const DrawList& list, engine::DrawItem& quad);
  // The picture of `item`'s runs laid out at `size` (the list's own, or the size it is fitted
  // down to), from the cache or made now, with its pixels per unit; null when it shows nothing.
  TextTexture* TextAt(const engine::DrawItem& item, std::span<const TextRun> runs, float size, float alpha,
                      float& pixelsPerUnit);
  Image* PictureOf(const Sprite& sprite, Vec2 size);  // null when the file does not load
  // Marks the texts and kept shapes of the list's items on canvas as used now: painting only
  // what changes, the window leaves most of them unpainted for long, though they show.
  void KeepShown(const DrawList& list);
  void DropUnused();  // texts and shapes unseen for a while
  const std::vector<Vec2>& Outline(const OutlineKey& key);
  void Report(const std::string& line);
  // Indices of triangles filling the convex polygon of `n` points in _vertices, `stride` apart.
  void FillConvex(size_t n, size_t stride);
  // SDL_RenderGeometry of _vertices by _indices, but for the triangles outside _clip.
  void SubmitTriangles(SDL_Texture* texture);
  void SubmitConvex(const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uvs, SDL_Color color,
                    SDL_Texture* texture, bool smooth);

  std::filesystem::path _assetRoot;
  Log* _log;
  std::unique_ptr<SdlFonts> _fonts;
  std::unordered_map<SDL_Renderer*, Target> _targets;
  std::vector<std::string> _reported;
  // The frame being drawn.
  SDL_Renderer* _renderer = nullptr;
  Target* _target = nullptr;
  Letterbox _box;
  SDL_Rect _clip{};  // pixels the frame's paint is clipped to
  uint64_t _frame = 0;
  // Scratch space kept between items.
  std::vector<Vec2> _outline;
  std::unordered_map<OutlineKey, std::vector<Vec2>, OutlineKeyHash> _outlines;
  std::vector<SDL_FPoint> _points, _uvs, _normals;
  std::vector<size_t> _keep;
  std::vector<SDL_Rect> _changed;
  std::vector<SDL_Rect> _reach;  // the pixels each item of this frame's list may paint: none off canvas
  uint64_t _reachFrame = 0;
  std::vector<SDL_Vertex> _vertices;
  std::vector<TextRun> _resizedRuns;  // a text's runs laid out at a fitted size
  std::vector<int> _indices;
  std::string _key;
  SDL_Surface* _shapeCanvas = nullptr;
  SDL_Renderer* _shapePainter = nullptr;
};

}  // namespace engine
