/*
 * Draws a DrawList through SDL, into a window or an offscreen surface, and feeds the window's
 * events to Input. SdlRenderer walks the commands in order, uploading textures when their version
 * changes and batching text from glyph atlas pages that it fills as characters first appear.
 * OffscreenRenderer and SdlWindow each own an SDL_Renderer and an SdlRenderer working on it, which
 * has to be destroyed first. For a window, PumpEvents brings mouse and finger positions to output
 * pixels, the units Metrics reports.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/render/TtfFonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine {

// Vertex arrays are handed to SDL by reinterpret_cast, without copying. These checks stop the
// build if a change to DrawVertex moves its fields away from SDL's layout.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

constexpr int atlasSize = 1024;

SDL_Rect ToSdl(const ClipRect& clip)
{
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int y0 = static_cast<int>(std::floor(clip.y));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int y1 = static_cast<int>(std::ceil(clip.y + clip.height));
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

// Calls SDL only when the clip really changes. The two references mirror the renderer's state
// between commands, so they must agree with it before the first call; while both sides are
// unclipped the rectangles are not compared.
void ApplyClip(SDL_Renderer* renderer, const DrawCommand& command, bool& clipped, ClipRect& current)
{
    if (command.clipped == clipped && (!clipped || command.clip == current))
        return;
    clipped = command.clipped;
    current = command.clip;
    if (clipped) {
        const SDL_Rect rect = ToSdl(current);
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

} // namespace

// May be called repeatedly: it does nothing once the video subsystem is running, and throws if it
// cannot start.
void EnsureSdlVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("SDL video cannot start: {}", SDL_GetError()));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TtfFontProvider& fonts)
    : renderer_(renderer)
    , fonts_(fonts)
{ }

// Needs the SDL_Renderer to be still alive, which is why the owners reset their drawer before
// destroying it.
SdlRenderer::~SdlRenderer()
{
    for (auto& [texture, uploaded] : textures_)
        SDL_DestroyTexture(uploaded.texture);
    for (auto& page : pages_)
        SDL_DestroyTexture(page.texture);
}

// Reuses the SDL texture while the stored version matches, and otherwise writes the new pixels
// into it. Returns null if SDL cannot create one.
SDL_Texture* SdlRenderer::Upload(const Texture& texture)
{
    auto& uploaded = textures_[&texture];
    if (uploaded.texture && uploaded.version == texture.Version())
        return uploaded.texture;
    if (!uploaded.texture) {
        uploaded.texture = SDL_CreateTexture(
            renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        if (!uploaded.texture) {
            Log::Error(fmt::format("Cannot create texture '{}': {}", texture.Name(), SDL_GetError()));
            // Indexing the map above added an empty entry. Removing it lets the next draw try
            // again, and uploaded must not be used after this.
            textures_.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
    }
    // The last argument is the length of a row in bytes, four per pixel.
    SDL_UpdateTexture(uploaded.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    uploaded.version = texture.Version();
    return uploaded.texture;
}

// Looks a glyph up by font and codepoint, rendering and packing it on first use. Glyphs with no
// picture, such as spaces and control characters, and those larger than a page are cached too, so
// they are not rendered again; DrawText skips entries without a page.
const SdlRenderer::Glyph& SdlRenderer::GlyphFor(TtfFont& font, char32_t codepoint)
{
    const GlyphKey key { &font, codepoint };
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    Glyph glyph;
    SDL_Surface* rendered = codepoint > U' ' ? font.RenderGlyph(codepoint) : nullptr;
    // SDL_UpdateTexture copies raw pixels without converting them, so the surface needs the same
    // format as the page.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0) : nullptr;
    if (rendered)
        SDL_FreeSurface(rendered);
    if (surface && surface->w <= atlasSize && surface->h <= atlasSize) {
        // Pages fill in rows, called shelves. A new page starts if there is none, if the glyph is
        // too tall for the current shelf's place, or if the row is full and another shelf would
        // not fit. With shelfX 1000, shelfY 980 and shelfHeight 20, a 40x30 glyph passes the
        // height test (1010) but not the row test (1040), and 980 + 20 + 30 = 1030 exceeds 1024,
        // so it gets a new page.
        if (pages_.empty() || pages_.back().shelfY + std::max(pages_.back().shelfHeight, surface->h) > atlasSize
            || (pages_.back().shelfX + surface->w > atlasSize
                && pages_.back().shelfY + pages_.back().shelfHeight + surface->h > atlasSize)) {
            AtlasPage page;
            page.texture = SDL_CreateTexture(
                renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, atlasSize, atlasSize);
            SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
            // A new texture's contents are undefined; zeroes make the unused space and the gaps
            // transparent.
            std::vector<std::uint32_t> clear(static_cast<std::size_t>(atlasSize) * atlasSize, 0);
            SDL_UpdateTexture(page.texture, nullptr, clear.data(), atlasSize * 4);
            pages_.push_back(page);
        }
        auto& page = pages_.back();
        if (page.shelfX + surface->w > atlasSize) {
            page.shelfX = 0;
            // The old shelf's height has to be added before it is reset. The extra pixel separates
            // the rows.
            page.shelfY += page.shelfHeight + 1;
            page.shelfHeight = 0;
        }
        const SDL_Rect target { page.shelfX, page.shelfY, surface->w, surface->h };
        SDL_LockSurface(surface);
        SDL_UpdateTexture(page.texture, &target, surface->pixels, surface->pitch);
        SDL_UnlockSurface(surface);
        glyph.page = page.texture;
        glyph.width = surface->w;
        glyph.height = surface->h;
        // Texture coordinates are fractions of the page, so pixel 256 becomes 0.25.
        glyph.u0 = static_cast<float>(target.x) / atlasSize;
        glyph.v0 = static_cast<float>(target.y) / atlasSize;
        glyph.u1 = static_cast<float>(target.x + target.w) / atlasSize;
        glyph.v1 = static_cast<float>(target.y + target.h) / atlasSize;
        // The one-pixel gap keeps filtering from picking up the edge of the next glyph.
        page.shelfX += surface->w + 1;
        page.shelfHeight = std::max(page.shelfHeight, surface->h);
    }
    if (surface)
        SDL_FreeSurface(surface);
    return glyphs_.emplace(key, glyph).first->second;
}

// Builds a quad per visible glyph and sends them in batches, since one SDL_RenderGeometry call
// takes a single texture. The vertex and index buffers are members, so their memory is reused from
// call to call.
void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command)
{
    TtfFont& font = fonts_.Font(command.fontFamily, command.fontStyle, command.fontPixelSize);
    SDL_Texture* page = nullptr;
    // Draws what has been gathered for the current page and empties the buffers. The first call,
    // with no page yet, draws nothing.
    auto flush = [&] {
        if (page && !textIndices_.empty()) {
            SDL_RenderGeometry(renderer_, page, reinterpret_cast<const SDL_Vertex*>(textVertices_.data()),
                static_cast<int>(textVertices_.size()), textIndices_.data(), static_cast<int>(textIndices_.size()));
        }
        textVertices_.clear();
        textIndices_.clear();
    };
    for (std::uint32_t i = 0; i < command.glyphCount; ++i) {
        const DrawGlyph& drawGlyph = list.glyphs[command.firstGlyph + i];
        const Glyph& glyph = GlyphFor(font, drawGlyph.codepoint);
        if (!glyph.page)
            continue;
        if (glyph.page != page) {
            // This must come before page changes, or the gathered quads would be drawn with the
            // wrong texture.
            flush();
            page = glyph.page;
        }
        const Color color = Color::FromRgba32(drawGlyph.color);
        // Whole-pixel positions keep glyph texels lined up with screen pixels, so text stays
        // sharp. The top is the baseline minus the ascent: 50.3 - 18 gives 32.
        const float x0 = std::round(drawGlyph.x);
        const float y0 = std::round(drawGlyph.baseline - font.Ascent());
        const float x1 = x0 + static_cast<float>(glyph.width);
        const float y1 = y0 + static_cast<float>(glyph.height);
        const int base = static_cast<int>(textVertices_.size());
        textVertices_.push_back(MakeVertex(x0, y0, glyph.u0, glyph.v0, color));
        textVertices_.push_back(MakeVertex(x1, y0, glyph.u1, glyph.v0, color));
        textVertices_.push_back(MakeVertex(x1, y1, glyph.u1, glyph.v1, color));
        textVertices_.push_back(MakeVertex(x0, y1, glyph.u0, glyph.v1, color));
        // Two triangles share the diagonal from corner 0 to corner 2. The second glyph in a batch
        // has base 4 and adds 4, 5, 6, 4, 6, 7.
        for (int k : { 0, 1, 2, 0, 2, 3 })
            textIndices_.push_back(base + k);
    }
    flush();
}

// Clears to the background and then draws in list order, so later commands cover earlier ones.
void SdlRenderer::Draw(const DrawList& list)
{
    const Color bg = list.background;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
        static_cast<Uint8>(bg.b * 255), static_cast<Uint8>(bg.a * 255));
    // ApplyClip starts below from "not clipped", so the renderer's clip must really be off by
    // then.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    bool clipped = false;
    ClipRect clip;
    for (const auto& command : list.commands) {
        ApplyClip(renderer_, command, clipped, clip);
        if (command.kind == DrawKind::Text) {
            DrawText(list, command);
            continue;
        }
        if (command.indexCount == 0)
            continue;
        // With a null texture, SDL fills the triangles with their vertex colours alone; a failed
        // upload ends up the same way.
        SDL_Texture* texture = command.texture ? Upload(*command.texture) : nullptr;
        // The whole vertex array is passed each time because indices count from its start; only
        // the index range belongs to the command.
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(list.vertices.data()),
            static_cast<int>(list.vertices.size()), list.indices.data() + command.firstIndex,
            static_cast<int>(command.indexCount));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Sets up a software renderer that draws straight into surface_, where SavePng and ReadPixels find
// the frame.
OffscreenRenderer::OffscreenRenderer(int width, int height, TtfFontProvider& fonts)
    : width_(width)
    , height_(height)
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface_)
        throw std::runtime_error(fmt::format("Cannot create the offscreen surface: {}", SDL_GetError()));
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(fmt::format("Cannot create the software renderer: {}", SDL_GetError()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, fonts);
}

OffscreenRenderer::~OffscreenRenderer()
{
    // Order matters: the drawer's textures belong to the renderer, and the renderer draws into the
    // surface.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(const DrawList& list)
{
    drawer_->Draw(list);
    // SDL may queue draw calls; presenting makes sure they have reached the surface before it is
    // read.
    SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const
{
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        Log::Error(fmt::format("Cannot save the frame to '{}': {}", file.string(), IMG_GetError()));
        return false;
    }
    return true;
}

// Copies row by row because the surface's pitch may be larger than width * 4. The result is a
// separate texture that later frames do not change.
std::shared_ptr<Texture> OffscreenRenderer::ReadPixels() const
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
        std::copy(row, row + width_, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    SDL_UnlockSurface(surface_);
    return std::make_shared<Texture>("frame", width_, height_, std::move(pixels));
}

// Tries a renderer with vsync first and falls back to software. Failures throw, releasing the
// window by hand if it was already open.
SdlWindow::SdlWindow(const std::string& title, int width, int height, TtfFontProvider& fonts)
{
    EnsureSdlVideo();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_)
        throw std::runtime_error(fmt::format("Cannot open the window: {}", SDL_GetError()));
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(fmt::format("Cannot create a renderer: {}", SDL_GetError()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, fonts);
}

SdlWindow::~SdlWindow()
{
    // The drawer goes first because its textures need a live renderer.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

// Maps SDL's finger ids to small pointer ids: slot i gives i + 1, since 0 is the mouse. If A and B
// hold 1 and 2 and A lifts, the next finger gets 1 and B keeps 2. An unknown finger gives 0 unless
// add is set.
int SdlWindow::FingerPointer(std::int64_t finger, bool add)
{
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger)
            return static_cast<int>(i) + 1;
    if (!add)
        return 0;
    // A slot freed by a lifted finger is taken again, so ids stay small.
    auto freeSlot = std::find(fingers_.begin(), fingers_.end(), std::int64_t { -1 });
    if (freeSlot == fingers_.end())
        freeSlot = fingers_.insert(fingers_.end(), finger);
    else
        *freeSlot = finger;
    return static_cast<int>(freeSlot - fingers_.begin()) + 1;
}

// Starts a new input frame and drains SDL's queue into it. Returns false if a quit event came,
// though the events queued after it are still handled.
bool SdlWindow::PumpEvents(Input& input)
{
    input.BeginFrame();
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const ScreenMetrics metrics = Metrics();
    // Mouse events come in window units, while drawing uses output pixels. A window 800 wide with
    // 1600 output pixels gives a scale of 2, so x 100 becomes 200. The lower bound of 1 avoids
    // dividing by zero.
    const float scaleX = static_cast<float>(metrics.width) / static_cast<float>(std::max(windowWidth, 1));
    const float scaleY = static_cast<float>(metrics.height) / static_cast<float>(std::max(windowHeight, 1));
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
            // Holding Escape counts as one press, whereas repeats of Return and Backspace are
            // passed on.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                input.PressBack();
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                input.PressReturn();
            else if (event.key.keysym.sym == SDLK_BACKSPACE)
                input.PressBackspace();
            break;
        case SDL_TEXTINPUT:
            input.PushText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their mouse copies are left out.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const float x = static_cast<float>(event.button.x) * scaleX;
                const float y = static_cast<float>(event.button.y) * scaleY;
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    mouse_.Down(input, x, y, (SDL_GetModState() & KMOD_CTRL) != 0, static_cast<float>(metrics.width),
                        static_cast<float>(metrics.height));
                else
                    mouse_.Up(input, x, y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                : event.type == SDL_FINGERUP               ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
            // Only a press may claim a slot. A motion or release of a finger without one gets id 0
            // and is dropped.
            const int id = FingerPointer(event.tfinger.fingerId, type == PointerEvent::Type::Down);
            // SDL gives finger positions as fractions of the window, so 0.5 on a width of 1600 is
            // 800.
            if (id > 0)
                input.Push({ type, id, event.tfinger.x * static_cast<float>(metrics.width),
                    event.tfinger.y * static_cast<float>(metrics.height) });
            // The slot is freed after the release has been pushed, because the event still needs
            // its id.
            if (type == PointerEvent::Type::Up)
                std::replace(fingers_.begin(), fingers_.end(), static_cast<std::int64_t>(event.tfinger.fingerId),
                    std::int64_t { -1 });
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                input.SetFocused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.SetFocused(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                input.SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                input.SetPaused(false);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mouse_.Move(
                    input, static_cast<float>(event.motion.x) * scaleX, static_cast<float>(event.motion.y) * scaleY);
            break;
        default:
            break;
        }
    }
    return open;
}

// The size is the renderer's output in pixels, not the window's size. If SDL reports no usable
// DPI, the default in ScreenMetrics stays.
ScreenMetrics SdlWindow::Metrics() const
{
    ScreenMetrics metrics;
    SDL_GetRendererOutputSize(renderer_, &metrics.width, &metrics.height);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        metrics.dpi = dpi;
    return metrics;
}

// Can wait for the display's refresh, as the constructor asks for vsync first.
void SdlWindow::Present(const DrawList& list)
{
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
}

} // namespace engine
