#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Measures one face at one pixel size. Text layout goes through this so that headless runs
// need no font library.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual float Ascent() const = 0; // pixels above the baseline
    virtual float Descent() const = 0; // pixels below the baseline, positive
    virtual float LineHeight() const = 0; // baseline to baseline
    virtual float Advance(char32_t codepoint) = 0;
};

// Hands out metrics per family, style and pixel size. References stay valid for the provider's life.
class IFontProvider {
public:
    virtual ~IFontProvider() = default;
    virtual IFontMetrics& Metrics(std::string_view family, FontStyle style, int pixelSize) = 0;
};

// Deterministic proportional metrics without a font file: narrow, normal and wide glyph classes.
class FixedFontMetrics final : public IFontMetrics {
public:
    explicit FixedFontMetrics(int pixelSize, bool bold = false);
    float Ascent() const override { return size_ * 0.8f; }
    float Descent() const override { return size_ * 0.2f; }
    float LineHeight() const override { return size_ * 1.2f; }
    float Advance(char32_t codepoint) override;

private:
    float size_;
    bool bold_;
};

class FixedFontProvider final : public IFontProvider {
public:
    IFontMetrics& Metrics(std::string_view family, FontStyle style, int pixelSize) override;

private:
    struct Entry {
        int size;
        bool bold;
        std::unique_ptr<FixedFontMetrics> metrics;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
