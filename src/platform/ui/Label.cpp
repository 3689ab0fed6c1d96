/*
 * Turns a label's text into positioned glyphs and draw commands. Parse splits the text at its tags
 * into styled runs, Build breaks the runs into lines that start at x 0, and EnsureLayout shrinks
 * the result to fit and moves it into the rectangle. Setters raise a revision number and notify
 * the UI system; the layout itself is redone when a query or Populate next needs it, and skipped
 * while revision, size, scale and wrapping still match. The preferred-size methods build into the
 * same buffers, so they discard the cached layout.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD one byte at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The top bits of the lead byte give the sequence length; 0 marks a stray continuation byte or
    // an invalid lead. The caller must pass i below text.size(), since the lead is read unchecked.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // Masks off the length bits, then each continuation byte adds six bits. For E2 82 AC the
    // length is 3, E2 & 0x0f is 2, and the next two steps give 0x82 and 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next >> 6) != 2) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (next & 0x3f);
    }
    i += length;
    return cp;
}

// The inverse of DecodeUtf8: the size of the code point picks one to four bytes, so U+20AC becomes
// E2 82 AC again.
void EncodeUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

std::optional<float> ParseNumber(std::string_view text)
{
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole value: 12 parses, while 12px or an empty value gives none,
    // and Parse then leaves the tag in the text.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string_view Unquote(std::string_view value)
{
    // At least two characters are needed, or a lone quote would count as both ends. The result is
    // still a view into the caller's text, which Parse relies on to compute link offsets.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

FontStyle Combine(bool bold, bool italic)
{
    // Relies on FontStyle numbering its values as bits: 1 for bold, 2 for italic, 3 for both.
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

FixedFontProvider& FallbackProvider()
{
    static FixedFontProvider provider;
    return provider;
}

// A stack in fixed storage, so parsing nested tags allocates nothing for it. Popping when empty
// does nothing, so an unmatched closing tag has no effect, and Top then gives the label's own
// value through the fallback.
template <class T, std::size_t N> struct SmallStack {
    std::array<T, N> items {};
    std::size_t count = 0;
    void Push(T value)
    {
        if (count < N)
            items[count++] = value;
    }
    void Pop()
    {
        if (count > 0)
            --count;
    }
    T Top(T fallback) const { return count ? items[count - 1] : fallback; }
};

// Shared by all labels. The transparent comparator lets Parse look a name up by string_view
// without building a string.
std::map<std::string, Label::MaterialStyle, std::less<>>& MaterialStyles()
{
    static std::map<std::string, Label::MaterialStyle, std::less<>> styles;
    return styles;
}

// What an open <material> span added, so its close takes exactly that back.
struct MaterialSpan {
    bool bold = false;
    bool italic = false;
    bool color = false;
};

} // namespace

void Label::SetMaterialStyle(std::string name, MaterialStyle style)
{
    MaterialStyles().insert_or_assign(std::move(name), style);
}

// Each setter that affects layout ends here, after returning early on an equal value so that
// repeated sets cost no rebuild. The new revision outdates both the parsed runs and the built
// glyphs.
void Label::Changed()
{
    ++revision_;
    UISystem::NotifyLayoutChanged();
}

void Label::SetText(std::string_view text)
{
    if (text_ == text)
        return;
    text_.assign(text.data(), text.size());
    Changed();
}

void Label::SetFont(std::string_view family)
{
    if (font_ == family)
        return;
    font_.assign(family.data(), family.size());
    Changed();
}

void Label::SetFontSize(float size)
{
    if (fontSize_ == size)
        return;
    fontSize_ = size;
    Changed();
}

void Label::SetMinFontSize(float size)
{
    if (minFontSize_ == size)
        return;
    minFontSize_ = size;
    Changed();
}

void Label::SetStyle(FontStyle style)
{
    if (style_ == style)
        return;
    style_ = style;
    Changed();
}

void Label::SetAlignment(TextAlignment alignment)
{
    if (alignment_ == alignment)
        return;
    alignment_ = alignment;
    Changed();
}

void Label::SetWrapping(bool wrapping)
{
    if (wrapping_ == wrapping)
        return;
    wrapping_ = wrapping;
    Changed();
}

void Label::SetRichText(bool richText)
{
    if (richText_ == richText)
        return;
    richText_ = richText;
    Changed();
}

void Label::SetLineSpacing(float spacing)
{
    if (lineSpacing_ == spacing)
        return;
    lineSpacing_ = spacing;
    Changed();
}

IFontProvider& Label::Provider() const
{
    if (auto* system = UISystem::Current())
        return system->Fonts();
    return FallbackProvider();
}

// Takes the scale of the nearest canvas at or above this label, or 1 without one. The floor of
// 0.01 matters because Build divides by the scale.
float Label::CanvasScale() const
{
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const auto* rect = t->AsRect();
        if (const Canvas* canvas = rect ? rect->Components().canvas : t->GetComponent<Canvas>())
            return std::max(canvas->ScaleFactor(), 0.01f);
    }
    return 1.0f;
}

// Runs are byte ranges into text_ that leave the tags out. For a<b>b</b> the result is a normal
// run at 0 and a bold run at 4, each one byte long; the empty range after the last tag is dropped
// by addRun.
void Label::Parse()
{
    if (parsedRevision_ == revision_)
        return;
    parsedRevision_ = revision_;
    runs_.clear();
    links_.clear();
    const bool baseBold = style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic;
    const bool baseItalic = style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic;
    const std::uint32_t baseColor = 0xffffffff;
    // Counters rather than flags, so nested bold tags need as many closes. The base style is kept
    // apart and no closing tag can remove it.
    int bold = 0, italic = 0;
    SmallStack<std::uint32_t, 16> colors;
    SmallStack<float, 16> sizes;
    SmallStack<float, 16> mspaces;
    SmallStack<MaterialSpan, 16> materials;
    int link = -1;
    const std::string_view text = text_;
    std::size_t runStart = 0;
    auto addRun = [&](std::size_t begin, std::size_t end) {
        if (end <= begin)
            return;
        runs_.push_back({ static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin),
            Combine(baseBold || bold > 0, baseItalic || italic > 0), sizes.Top(fontSize_), mspaces.Top(0),
            colors.Top(baseColor), link });
    };
    std::size_t i = 0;
    // With rich text off the loop is skipped and the final addRun emits the whole text, brackets
    // included.
    while (richText_ && i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i);
        // An opening bracket with no closing one ends the scan, and the rest stays plain text.
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::size_t eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : Unquote(tag.substr(eq + 1));
        // Decide first whether the tag is understood: unknown tags stay in the text. The text
        // before the tag is emitted before the tag changes the style.
        const std::optional<Color> tagColor = name == "color" ? Color::Parse(value) : std::nullopt;
        // The unit is remembered through the sign: 0.6em is pushed as -0.6 and a plain 12 as 12.
        // Build turns the negative value back into a multiple of the run's size.
        const bool em = name == "mspace" && value.ends_with("em");
        const std::optional<float> number = name == "size" ? ParseNumber(value)
            : name == "mspace"                             ? ParseNumber(em ? value.substr(0, value.size() - 2) : value)
                                                           : std::nullopt;
        const bool known = name == "b" || name == "/b" || name == "i" || name == "/i" || name == "/color"
            || name == "/size" || name == "/mspace" || name == "/link" || name == "br" || name == "material"
            || name == "/material" || (name == "color" && tagColor) || ((name == "size" || name == "mspace") && number)
            || (name == "link" && !value.empty());
        if (!known) {
            // runStart is left alone here, so the unknown tag becomes part of the next run and is
            // drawn as written.
            i = close + 1;
            continue;
        }
        addRun(runStart, i);
        // Holds a value for every tag that reads it; known checked that.
        const float amount = number.value_or(0);
        if (name == "b")
            ++bold;
        else if (name == "/b")
            bold = std::max(0, bold - 1);
        else if (name == "i")
            ++italic;
        else if (name == "/i")
            italic = std::max(0, italic - 1);
        else if (name == "color")
            colors.Push(tagColor.value_or(Color::White()).ToRgba32());
        else if (name == "/color")
            colors.Pop();
        else if (name == "size")
            sizes.Push(amount);
        else if (name == "/size")
            sizes.Pop();
        else if (name == "mspace")
            mspaces.Push(em ? -amount : amount);
        else if (name == "/mspace")
            mspaces.Pop();
        else if (name == "link") {
            // value is a view into text_, even after Unquote, so the pointer difference is its
            // byte offset. Storing offsets instead of a copy lets FindLink cut the id out of text_
            // later.
            const std::size_t valueStart = static_cast<std::size_t>(value.data() - text.data());
            links_.push_back({ static_cast<std::uint32_t>(valueStart), static_cast<std::uint32_t>(value.size()) });
            // Links do not nest: a second opening tag replaces the first, and any closing tag
            // returns to no link.
            link = static_cast<int>(links_.size()) - 1;
        } else if (name == "/link")
            link = -1;
        else if (name == "material") {
            const auto found = MaterialStyles().find(value);
            MaterialSpan span;
            if (found != MaterialStyles().end()) {
                span = { found->second.bold, found->second.italic, found->second.color.has_value() };
                bold += span.bold;
                italic += span.italic;
                if (span.color)
                    colors.Push(found->second.color->ToRgba32());
            }
            // Pushed even for an unknown name, as an empty span, so that the closing tag takes
            // back nothing rather than an outer span's changes.
            materials.Push(span);
        } else if (name == "/material") {
            const MaterialSpan span = materials.Top({});
            materials.Pop();
            bold = std::max(0, bold - static_cast<int>(span.bold));
            italic = std::max(0, italic - static_cast<int>(span.italic));
            if (span.color)
                colors.Pop();
        } else if (name == "br") {
            // A marker run: the layout breaks the line there.
            runs_.push_back({ 0xffffffffu, 0, FontStyle::Normal, sizes.Top(fontSize_), 0, baseColor, -1 });
        }
        i = close + 1;
        runStart = i;
    }
    addRun(runStart, text.size());
}

// Lays the runs out from the left edge in canvas units, without alignment or baselines, which
// EnsureLayout adds. The scale matters because fonts are measured at whole pixel sizes and the
// results divided back, so size 36 at scale 1.5 is measured at 54 pixels.
void Label::Build(float width, bool wrap, float scale)
{
    Parse();
    glyphs_.clear();
    lineWidths_.clear();
    lineHeights_.clear();
    IFontProvider& provider = Provider();
    float x = 0;
    int line = 0;
    std::size_t lineStart = 0;
    // The index of the last space on the current line, or the maximum value when the line has
    // none.
    std::size_t lastBreak = static_cast<std::size_t>(-1);
    float lineHeight = 0;
    const std::string_view text = text_;
    // Closes the line that ends before glyph index end and resets the state for the next one.
    // Spaces do not count towards the width unless a visible glyph follows them, so trailing
    // spaces do not shift centered or right-aligned text.
    auto finishLine = [&](std::size_t end) {
        float lineWidth = 0;
        for (std::size_t k = lineStart; k < end; ++k) {
            if (glyphs_[k].codepoint != U' ')
                lineWidth = std::max(lineWidth, glyphs_[k].x + glyphs_[k].advance);
        }
        lineWidths_.push_back(lineWidth);
        // A line that no run gave a height, as in an empty label or after a final br tag, takes
        // the base font's line height.
        lineHeights_.push_back(lineHeight > 0
                ? lineHeight
                : provider
                        .Metrics(
                            font_, style_, std::max(1, static_cast<int>(std::lround(fontSize_ * fitScale_ * scale))))
                        .LineHeight()
                    / scale);
        lineHeight = 0;
        ++line;
        lineStart = end;
        lastBreak = static_cast<std::size_t>(-1);
        x = 0;
    };
    for (const Run& run : runs_) {
        const float runSize = run.size * fitScale_;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(runSize * scale)));
        IFontMetrics& metrics = provider.Metrics(font_, run.style, pixelSize);
        lineHeight = std::max(lineHeight, metrics.LineHeight() / scale * lineSpacing_);
        // The marker's height was merged just above, so a br tag on an otherwise empty line still
        // gets a line as tall as the size open there. Its begin is no text offset, so it must be
        // caught before decoding.
        if (run.begin == 0xffffffffu) {
            finishLine(glyphs_.size());
            continue;
        }
        // The fixed cell shrinks with the text in both forms: runSize already contains fitScale_,
        // while the absolute form has to be multiplied by it.
        const float cell = run.mspace < 0 ? -run.mspace * runSize : run.mspace * fitScale_;
        std::size_t i = run.begin;
        const std::size_t end = run.begin + run.length;
        while (i < end) {
            const char32_t cp = DecodeUtf8(text, i);
            if (cp == U'\n') {
                finishLine(glyphs_.size());
                // finishLine zeroed the height, but the rest of this run stands on the new line,
                // so its height is put back.
                lineHeight = metrics.LineHeight() / scale * lineSpacing_;
                continue;
            }
            if (cp == U'\r')
                continue;
            const float natural = metrics.Advance(cp) / scale;
            const float advance = cell > 0 ? cell : natural;
            // x > 0 keeps a glyph wider than the rectangle on its line instead of breaking before
            // it forever. Spaces never wrap; they may hang past the edge.
            if (wrap && x + advance > width && x > 0 && cp != U' ') {
                if (lastBreak != static_cast<std::size_t>(-1) && lastBreak + 1 > lineStart) {
                    // Move the word after the last space to a new line.
                    const std::size_t wordStart = lastBreak + 1;
                    // With 10-unit glyphs and width 45, the d of "ab cd" would end at 50. The word
                    // starts at index 3, so shift is 30 and carried is 10: c moves to 0 on the
                    // next line, d follows at 10, and the first line is 20 wide. If the space was
                    // the last glyph, nothing is carried and x becomes 0.
                    const float shift = wordStart < glyphs_.size() ? glyphs_[wordStart].x : x;
                    const float carried = x - shift;
                    const float savedHeight = lineHeight;
                    finishLine(wordStart);
                    lineHeight = savedHeight;
                    for (std::size_t k = wordStart; k < glyphs_.size(); ++k) {
                        glyphs_[k].x -= shift;
                        glyphs_[k].line = line;
                    }
                    x = carried;
                } else {
                    // No space on this line, so the break falls inside the word, right before the
                    // current character. The height is saved because finishLine clears it while
                    // the run goes on.
                    const float savedHeight = lineHeight;
                    finishLine(glyphs_.size());
                    lineHeight = savedHeight;
                }
            }
            Glyph glyph;
            glyph.codepoint = cp;
            // Centers the glyph in its cell: with a cell of 12 and a natural advance of 8 it sits
            // 2 units in, and the pen still moves by 12.
            glyph.x = x + (cell > 0 ? (cell - natural) / 2 : 0);
            glyph.advance = cell > 0 ? natural : advance;
            glyph.size = runSize;
            glyph.color = run.color;
            glyph.style = run.style;
            glyph.link = run.link;
            glyph.line = line;
            // Taken before the push, so this is the index of the space itself.
            if (cp == U' ')
                lastBreak = glyphs_.size();
            glyphs_.push_back(glyph);
            x += advance;
        }
    }
    // Runs for every text, so even an empty label has one line.
    finishLine(glyphs_.size());
    contentWidth_ = 0;
    contentHeight_ = 0;
    for (std::size_t k = 0; k < lineWidths_.size(); ++k) {
        contentWidth_ = std::max(contentWidth_, lineWidths_[k]);
        contentHeight_ += lineHeights_[k];
    }
}

// Does nothing while the layout still matches its inputs. Otherwise it builds at full size,
// shrinks if allowed, and then converts the glyphs to rectangle coordinates exactly once, which is
// why each placement must follow a fresh Build.
void Label::EnsureLayout(float scale)
{
    const engine::Rect r = Rect().GetRect();
    if (builtRevision_ == revision_ && builtWidth_ == r.width && builtHeight_ == r.height && builtScale_ == scale
        && builtWrap_ == wrapping_)
        return;
    fitScale_ = 1;
    Build(r.width, wrapping_, scale);
    // The smallest allowed factor: a minimum of 18 for size 36 gives 0.5. Without a minimum it is
    // 1, so the loop below never runs.
    const float least = minFontSize_ > 0 && fontSize_ > 0 ? std::min(1.0f, minFontSize_ / fontSize_) : 1;
    constexpr float Slack = 0.5f;
    while (fitScale_ > least && (contentWidth_ > r.width + Slack || contentHeight_ > r.height + Slack)) {
        // Shrinks by 8 percent a step and stops exactly at the limit; reaching 0.5 takes nine
        // steps. Each step builds again because smaller text may wrap into fewer lines.
        fitScale_ = std::max(least, fitScale_ * 0.92f);
        Build(r.width, wrapping_, scale);
    }
    builtRevision_ = revision_;
    builtWidth_ = r.width;
    builtHeight_ = r.height;
    builtScale_ = scale;
    builtWrap_ = wrapping_;
    // Place lines in the rectangle by the alignment.
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    // y points up, so lines are stacked downwards from here. In the middle row, content 40 high in
    // a rectangle of 100 starts 30 below the top; content that is too tall sticks out equally at
    // both ends.
    float top = r.YMax();
    if (row == 1)
        top = r.YMax() - (r.height - contentHeight_) / 2;
    else if (row == 2)
        top = r.y + contentHeight_;
    IFontMetrics& baseMetrics
        = Provider().Metrics(font_, style_, std::max(1, static_cast<int>(std::lround(fontSize_ * fitScale_ * scale))));
    const float ascentRatio = baseMetrics.LineHeight() > 0 ? baseMetrics.Ascent() / baseMetrics.LineHeight() : 0.8f;
    // Reuses the storage: after the loop lineHeights_ holds baselines, not heights. Each height is
    // read before it is overwritten, and Build has already summed them into contentHeight_.
    std::vector<float>& baselines = lineHeights_;
    float y = top;
    for (std::size_t k = 0; k < lineHeights_.size(); ++k) {
        const float h = lineHeights_[k];
        const float baseline = y - h * ascentRatio;
        y -= h;
        baselines[k] = baseline;
    }
    for (auto& glyph : glyphs_) {
        const auto line = static_cast<std::size_t>(glyph.line);
        const float lineWidth = lineWidths_[line];
        const float offset = column == 0 ? r.x : column == 1 ? r.x + (r.width - lineWidth) / 2 : r.XMax() - lineWidth;
        glyph.x += offset;
        glyph.baseline = baselines[line];
    }
}

const std::vector<Label::Glyph>& Label::Glyphs()
{
    EnsureLayout();
    return glyphs_;
}

Vector2 Label::ContentSize()
{
    EnsureLayout();
    return { contentWidth_, contentHeight_ };
}

int Label::LineCount()
{
    EnsureLayout();
    return static_cast<int>(lineWidths_.size());
}

// Tests the point against each linked glyph's box, from descent to ascent around the baseline and
// one advance wide. The returned view points into text_, so it must not be kept past a text
// change.
std::optional<std::string_view> Label::FindLink(Vector2 localPoint)
{
    EnsureLayout();
    const float scale = builtScale_;
    for (const auto& glyph : glyphs_) {
        if (glyph.link < 0)
            continue;
        IFontMetrics& metrics
            = Provider().Metrics(font_, glyph.style, std::max(1, static_cast<int>(std::lround(glyph.size * scale))));
        const float top = glyph.baseline + metrics.Ascent() / scale;
        const float bottom = glyph.baseline - metrics.Descent() / scale;
        if (localPoint.x >= glyph.x && localPoint.x <= glyph.x + glyph.advance && localPoint.y >= bottom
            && localPoint.y <= top) {
            const Link& link = links_[static_cast<std::size_t>(glyph.link)];
            return std::string_view(text_).substr(link.idBegin, link.idLength);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> Label::FindLinkAtScreenPoint(Vector2 screenPoint)
{
    // Treats the pixel position as a world point at z 0, so it depends on the canvas's world units
    // being screen pixels.
    const Vector3 local = GetTransform().InverseTransformPoint({ screenPoint.x, screenPoint.y, 0 });
    return FindLink({ local.x, local.y });
}

// The width of the widest line when only explicit breaks split the text, at full font size.
float Label::PreferredWidth()
{
    const float scale = CanvasScale();
    fitScale_ = 1;
    Build(0, false, scale);
    // Build has overwritten the glyphs without placing them. Revisions start at 1, so 0 never
    // matches and the next EnsureLayout lays out again.
    builtRevision_ = 0;
    return contentWidth_;
}

// Wraps at the rectangle's current width, so the width has to be settled before the height is
// asked for.
float Label::PreferredHeight()
{
    const float scale = CanvasScale();
    fitScale_ = 1;
    Build(Rect().GetRect().width, wrapping_, scale);
    builtRevision_ = 0;
    return contentHeight_;
}

// Groups consecutive glyphs of equal style and pixel size into one text command. A color change
// does not split a command, since each glyph carries its own color.
void Label::Populate(GraphicDrawContext& context)
{
    // The draw walk knows the canvas's scale; asking the hierarchy again per label costs a walk.
    EnsureLayout(std::max(context.canvasScale, 0.01f));
    const Color base = color * transitionTint;
    const float alpha = base.a * context.alpha;
    if (alpha <= 0 || glyphs_.empty())
        return;
    const std::size_t visible
        = maxVisible_ < 0 ? glyphs_.size() : std::min(glyphs_.size(), static_cast<std::size_t>(maxVisible_));
    const float scale = context.canvasScale;
    DrawCommand* command = nullptr;
    for (std::size_t k = 0; k < visible; ++k) {
        const Glyph& glyph = glyphs_[k];
        const int pixelSize = std::max(1, static_cast<int>(std::lround(glyph.size * scale)));
        if (!command || command->fontStyle != glyph.style || command->fontPixelSize != pixelSize) {
            context.list.commands.push_back(context.prototype);
            // Fetched again after each push, because growing the vector can move the commands.
            command = &context.list.commands.back();
            command->kind = DrawKind::Text;
            command->firstGlyph = static_cast<std::uint32_t>(context.list.glyphs.size());
            command->glyphCount = 0;
            command->textBegin = static_cast<std::uint32_t>(context.list.text.size());
            command->textLength = 0;
            command->fontFamily = font_;
            command->fontStyle = glyph.style;
            command->fontPixelSize = pixelSize;
            command->color = base.WithAlpha(alpha);
            command->name = Name();
            const engine::Rect r = Rect().GetRect();
            float center[2];
            context.ToScreen(r.x + r.width / 2, r.y + r.height / 2, center);
            command->centerX = center[0];
            command->centerY = center[1];
            command->width = r.width * scale;
            command->height = r.height * scale;
        }
        float screen[2];
        context.ToScreen(glyph.x, glyph.baseline, screen);
        // The run's color is multiplied by the label's tint and the inherited alpha, so a color
        // tag still fades with its label.
        const Color glyphColor = Color::FromRgba32(glyph.color) * base.WithAlpha(alpha);
        context.list.glyphs.push_back({ glyph.codepoint, screen[0], screen[1], glyphColor.ToRgba32() });
        ++command->glyphCount;
        const std::size_t before = context.list.text.size();
        EncodeUtf8(glyph.codepoint, context.list.text);
        // Counts bytes, not characters: U+20AC adds 1 to glyphCount but 3 to textLength.
        command->textLength += static_cast<std::uint32_t>(context.list.text.size() - before);
    }
}

} // namespace engine
