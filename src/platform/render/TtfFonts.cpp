/*
 * Opens font faces from memory and serves glyph advances and glyph images from them. A request for
 * a family, style and pixel size first searches the faces already open. On a miss it picks the
 * family's file for that style, takes its bytes from a cache and lets SDL_ttf open them at that
 * size. Both caches grow until the provider is destroyed, and the open faces read from the cached
 * bytes, so the bytes must outlive the faces.
 */
#include "platform/render/TtfFonts.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

TtfFont::TtfFont(TTF_Font* font, std::string family, FontStyle style, int pixelSize)
    : font_(font)
    , family_(std::move(family))
    , style_(style)
    , pixelSize_(pixelSize)
    , ascent_(static_cast<float>(TTF_FontAscent(font)))
    , descent_(static_cast<float>(-TTF_FontDescent(font)))
    , lineHeight_(static_cast<float>(TTF_FontLineSkip(font)))
{
    asciiAdvance_.fill(NotMeasured);
}

TtfFont::~TtfFont()
{
    TTF_CloseFont(font_);
}

float TtfFont::Advance(char32_t codepoint)
{
    // Each glyph is measured when first asked for: a face opened at a size used for one label
    // would otherwise load the whole ASCII range.
    if (codepoint < asciiAdvance_.size()) {
        // A reference into the table, so the measured value below is stored for the next call.
        float& advance = asciiAdvance_[codepoint];
        if (advance == NotMeasured)
            advance = Measure(codepoint);
        return advance;
    }
    if (auto it = advance_.find(codepoint); it != advance_.end())
        return it->second;
    const float advance = Measure(codepoint);
    advance_.emplace(codepoint, advance);
    return advance;
}

float TtfFont::Measure(char32_t codepoint) const
{
    int advance = 0;
    // A failed lookup becomes width 0, which Advance caches like a real measurement, so the glyph
    // is not looked up again.
    if (TTF_GlyphMetrics32(font_, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        advance = 0;
    return static_cast<float>(advance);
}

SDL_Surface* TtfFont::RenderGlyph(char32_t codepoint)
{
    // Pure white leaves the glyph's shape entirely in the alpha channel. SDL_ttf returns null when
    // rendering fails.
    return TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color { 255, 255, 255, 255 });
}

TtfFontProvider::TtfFontProvider(std::filesystem::path folder)
    : folder_(std::move(folder))
{
    // The library may already be running, in which case it is not started again.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(fmt::format("SDL_ttf cannot start: {}", TTF_GetError()));
    AddFamily("DejaVuSans",
        { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf" });
    AddFamily("DejaVuSansMono",
        { "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
            "DejaVuSansMono-BoldOblique.ttf" });
}

TtfFontProvider::~TtfFontProvider()
{
    fonts_.clear();
}

void TtfFontProvider::AddFamily(std::string family, std::array<std::string, 4> files)
{
    families_.push_back({ std::move(family), std::move(files) });
}

IFontMetrics& TtfFontProvider::Metrics(std::string_view family, FontStyle style, int pixelSize)
{
    return Font(family, style, pixelSize);
}

TtfFont& TtfFontProvider::Font(std::string_view family, FontStyle style, int pixelSize)
{
    // Sizes below 1 all share the size 1 face.
    pixelSize = std::max(pixelSize, 1);
    for (auto& font : fonts_) {
        if (font->PixelSize() == pixelSize && font->Style() == style && font->Family() == family)
            return *font;
    }
    // The family registered first is the fallback for unknown names. The loop has no break, so if
    // a name is registered twice, the later entry wins.
    const Family* known = &families_.front();
    for (const auto& candidate : families_) {
        if (candidate.name == family)
            known = &candidate;
    }
    if (known->name != family)
        Log::Warning(fmt::format("Font family '{}' is unknown; using {}", family, known->name));
    // The style's numeric value indexes the files, so it must follow the order given to AddFamily:
    // value 1 picks the bold file.
    const auto file = folder_ / known->files[static_cast<std::size_t>(style)];
    const std::string& bytes = FileBytes(file);
    // The stream reads the bytes in place without copying them; the argument 1 makes SDL_ttf close
    // the stream itself.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font)
        throw std::runtime_error(fmt::format("Cannot open font '{}': {}", file.string(), TTF_GetError()));
    // Stored under the requested name, even when a fallback was opened, so a repeated request hits
    // the search above and does not warn again. The unique_ptr keeps returned references valid
    // while the vector grows.
    fonts_.push_back(std::make_unique<TtfFont>(font, std::string(family), style, pixelSize));
    return *fonts_.back();
}

const std::string& TtfFontProvider::FileBytes(const std::filesystem::path& file)
{
    // Every size of a face is opened from one copy of its file, read on first use.
    auto found = files_.find(file.string());
    if (found != files_.end())
        return found->second;
    std::ifstream in(file, std::ios::binary);
    std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // A file that cannot be opened fails here; one that opens but holds nothing is caught by the
    // next check.
    if (!in && !in.eof())
        throw std::runtime_error(fmt::format("Cannot read font '{}'", file.string()));
    if (bytes.empty())
        throw std::runtime_error(fmt::format("Cannot open font '{}': the file is missing or empty", file.string()));
    // Map elements stay in place on rehash, so open faces can keep pointing into these strings.
    return files_.emplace(file.string(), std::move(bytes)).first->second;
}

} // namespace engine
