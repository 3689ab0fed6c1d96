/*
 * Supplies made-up glyph widths that depend only on character class, size and boldness, with one
 * metrics object shared per size and weight.
 */
#include "platform/render/FontMetrics.h"

#include <string_view>

namespace engine {

FixedFontMetrics::FixedFontMetrics(int pixelSize, bool bold)
    : size_(static_cast<float>(pixelSize))
    , bold_(bold)
{ }

float FixedFontMetrics::Advance(char32_t codepoint)
{
    constexpr std::u32string_view narrow = U" .,:;!'|iljtfI()[]";
    constexpr std::u32string_view wide = U"mwMW@%";
    float factor = 0.55f;
    if (narrow.find(codepoint) != std::u32string_view::npos)
        factor = 0.3f;
    else if (wide.find(codepoint) != std::u32string_view::npos)
        factor = 0.8f;
    // A bold "m" at 20 pixels advances 20 * (0.8 + 0.05) = 17.
    return size_ * (factor + (bold_ ? 0.05f : 0.0f));
}

IFontMetrics& FixedFontProvider::Metrics(std::string_view, FontStyle style, int pixelSize)
{
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
    for (auto& entry : entries_) {
        if (entry.size == pixelSize && entry.bold == bold)
            return *entry.metrics;
    }
    // Entries own their metrics through pointers, so references handed out earlier survive the
    // vector's growth. The family is ignored, and italic shares the upright entry.
    entries_.push_back({ pixelSize, bold, std::make_unique<FixedFontMetrics>(pixelSize, bold) });
    return *entries_.back().metrics;
}

} // namespace engine
