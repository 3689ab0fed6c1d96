#pragma once

#include "platform/render/FontMetrics.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// One SDL_ttf face at one pixel size; advances are cached per codepoint.
class TtfFont final : public IFontMetrics {
public:
    TtfFont(TTF_Font* font, std::string family, FontStyle style, int pixelSize);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    float LineHeight() const override { return lineHeight_; }
    float Advance(char32_t codepoint) override;

    // A white glyph on transparent, top at the ascent line and left at the pen; the caller owns it.
    SDL_Surface* RenderGlyph(char32_t codepoint);
    const std::string& Family() const { return family_; }
    FontStyle Style() const { return style_; }
    int PixelSize() const { return pixelSize_; }

private:
    static constexpr float NotMeasured = -1;
    float Measure(char32_t codepoint) const;

    TTF_Font* font_;
    std::string family_;
    FontStyle style_;
    int pixelSize_;
    float ascent_, descent_, lineHeight_;
    std::array<float, 128> asciiAdvance_;
    std::unordered_map<char32_t, float> advance_;
};

// Opens the faces of the families it knows by file; the default family is DejaVu Sans.
class TtfFontProvider final : public IFontProvider {
public:
    static constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

    explicit TtfFontProvider(std::filesystem::path folder = DefaultFontFolder);
    ~TtfFontProvider() override;
    TtfFontProvider(const TtfFontProvider&) = delete;
    TtfFontProvider& operator=(const TtfFontProvider&) = delete;

    // Registers the four style files of a family (regular, bold, italic, bold italic).
    void AddFamily(std::string family, std::array<std::string, 4> files);
    IFontMetrics& Metrics(std::string_view family, FontStyle style, int pixelSize) override;
    TtfFont& Font(std::string_view family, FontStyle style, int pixelSize);

private:
    struct Family {
        std::string name;
        std::array<std::string, 4> files;
    };
    const std::string& FileBytes(const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::vector<Family> families_;
    // Declared before the faces opened from them, so the bytes outlive them.
    std::unordered_map<std::string, std::string> files_;
    std::vector<std::unique_ptr<TtfFont>> fonts_;
};

} // namespace engine
