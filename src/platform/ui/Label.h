#pragma once

#include "platform/render/FontMetrics.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label with the rich-text tags <b>, <i>, <color=name|#rrggbb[aa]>, <size=n>,
// <mspace=n|nem> (fixed-width characters), <link="id">, <br> and <material="name"> (the named
// text style set with SetMaterialStyle; a name without one has no effect). Text is measured through IFontMetrics;
// layouts are cached and rebuilt only when the text, style or width changes, reusing their buffers.
class Label : public Graphic {
public:
    // What a <material="name"> span changes.
    struct MaterialStyle {
        bool bold = false;
        bool italic = false;
        std::optional<Color> color;
    };
    // Names a text style for every label of the process; labels parsed later use it.
    static void SetMaterialStyle(std::string name, MaterialStyle style);

    struct Glyph {
        char32_t codepoint = 0;
        float x = 0, baseline = 0, advance = 0; // local rect coordinates, canvas units
        float size = 0;
        std::uint32_t color = 0xffffffff;
        FontStyle style = FontStyle::Normal;
        int link = -1;
        int line = 0;
    };
    struct Link {
        std::uint32_t idBegin = 0, idLength = 0; // in Text()
    };

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    const std::string& Font() const { return font_; }
    void SetFont(std::string_view family);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle Style() const { return style_; }
    void SetStyle(FontStyle style);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool Wrapping() const { return wrapping_; }
    void SetWrapping(bool wrapping);
    bool RichText() const { return richText_; }
    void SetRichText(bool richText);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Above 0: text that does not fit the rectangle on its lines is drawn smaller, down to this size.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size);
    // The laid-out text's extent in canvas units, after any shrinking to fit.
    Vector2 ContentSize();
    // How many characters are shown, from the start; negative shows all.
    int MaxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int count) { maxVisible_ = count; }

    // The laid-out characters (tags removed) for the current rectangle.
    const std::vector<Glyph>& Glyphs();
    int CharacterCount() { return static_cast<int>(Glyphs().size()); }
    int LineCount();
    // The id of the link under a point in local rect coordinates, or none.
    std::optional<std::string_view> FindLink(Vector2 localPoint);
    // The id of the link under a screen point (pixels, y up).
    std::optional<std::string_view> FindLinkAtScreenPoint(Vector2 screenPoint);

    void Populate(GraphicDrawContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight() override;

private:
    struct Run {
        std::uint32_t begin;
        std::uint32_t length;
        FontStyle style;
        float size;
        float mspace;
        std::uint32_t color;
        int link;
    };
    void Changed();
    void Parse();
    void Build(float width, bool wrap, float scale);
    void EnsureLayout() { EnsureLayout(CanvasScale()); }
    void EnsureLayout(float scale);
    IFontProvider& Provider() const;
    float CanvasScale() const;

    std::string text_;
    std::string font_ = "DejaVuSans";
    float fontSize_ = 36;
    FontStyle style_ = FontStyle::Normal;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    bool wrapping_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    float minFontSize_ = 0;
    // The shrink-to-fit factor of the current layout.
    float fitScale_ = 1;
    int maxVisible_ = -1;

    std::uint64_t revision_ = 1;
    std::uint64_t parsedRevision_ = 0;
    std::uint64_t builtRevision_ = 0;
    float builtWidth_ = -1, builtHeight_ = -1, builtScale_ = 0;
    bool builtWrap_ = true;
    std::vector<Run> runs_;
    std::vector<Link> links_;
    std::vector<Glyph> glyphs_;
    std::vector<float> lineWidths_;
    std::vector<float> lineHeights_;
    float contentWidth_ = 0, contentHeight_ = 0;
};

} // namespace engine
