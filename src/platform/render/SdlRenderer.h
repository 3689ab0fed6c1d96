#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Input.h"
#include "platform/render/MousePointers.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class TtfFont;
class TtfFontProvider;

// Draws draw lists on an SDL_Renderer: textures are uploaded on first use (and again when their
// pixels change), glyphs are rendered once into per-font atlas pages.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TtfFontProvider& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    std::size_t CachedGlyphCount() const { return glyphs_.size(); }

private:
    struct UploadedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    struct Glyph {
        SDL_Texture* page = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;
    };
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct GlyphKey {
        const TtfFont* font;
        char32_t codepoint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& key) const
        {
            return std::hash<const void*>()(key.font) ^ (std::hash<char32_t>()(key.codepoint) * 31);
        }
    };

    SDL_Texture* Upload(const Texture& texture);
    const Glyph& GlyphFor(TtfFont& font, char32_t codepoint);
    void DrawText(const DrawList& list, const DrawCommand& command);

    SDL_Renderer* renderer_;
    TtfFontProvider& fonts_;
    std::unordered_map<const Texture*, UploadedTexture> textures_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    std::vector<AtlasPage> pages_;
    std::vector<DrawVertex> textVertices_;
    std::vector<int> textIndices_;
};

// Renders draw lists offscreen with the software renderer into an RGBA surface.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, TtfFontProvider& fonts);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void Render(const DrawList& list);
    bool SavePng(const std::filesystem::path& file) const;
    // The rendered pixels as 0xRRGGBBAA.
    std::shared_ptr<Texture> ReadPixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

// The desktop window: resizable, portrait by default; the mouse is pointer 0 and Escape is the back key.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height, TtfFontProvider& fonts);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Moves this frame's events into input; false once the window was asked to close.
    bool PumpEvents(Input& input);
    ScreenMetrics Metrics() const;
    void Present(const DrawList& list);

private:
    // Touch fingers are pointers 1 and up, by the order they went down.
    int FingerPointer(std::int64_t finger, bool add);

    MousePointers mouse_;
    std::vector<std::int64_t> fingers_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

// Starts SDL's video subsystem once per process (the dummy driver works without a display).
void EnsureSdlVideo();

} // namespace engine
