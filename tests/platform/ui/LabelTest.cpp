/*
 * Checks how a text label turns marked-up text into positioned glyphs and then into draw commands.
 * Most tests build a label through the fixture helper, which lays it out, and then read its
 * glyphs: codepoint, style, colour, size, line and position. Several change a setting afterwards
 * and read again without a new layout pass, so they also rely on the label refreshing itself. The
 * last two tests go one step further and inspect the draw list, where the limit on visible
 * characters and the canvas scale take effect.
 */
#include "UiFixture.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Gives the text as laid out: tags that were understood leave no glyph, while unknown ones show up
// character by character.
std::u32string Visible(Label& label)
{
    std::u32string out;
    for (const auto& glyph : label.Glyphs())
        out.push_back(glyph.codepoint);
    return out;
}

// The text of every text command of one element, in draw order.
std::string DrawnText(const DrawList& list, std::string_view name)
{
    // The pieces are joined, so the result does not depend on how many commands the text was split
    // into.
    std::string out;
    for (const DrawCommand* command : list.Find(name)) {
        if (command->kind == DrawKind::Text)
            out += list.Text(*command);
    }
    return out;
}

class LabelTest : public UiFixture {
protected:
    // Initialised after the UiFixture base is complete, which MakeCanvas needs.
    Canvas& canvas = MakeCanvas("Canvas");

    // The default box is wide and does not wrap, so only explicit breaks start a new line. Each
    // call adds another object named "Label" to the same canvas and leaves earlier ones in place;
    // a test that finds draw commands by that name should therefore make just one label.
    Label& MakeLabel(std::string_view text, Vector2 size = { 2000, 200 }, bool wrap = false)
    {
        RectTransform& rect = MakeRect("Label", canvas.GetTransform(), { 0, 0 }, size);
        auto& label = rect.GetGameObject().AddComponent<Label>();
        label.SetWrapping(wrap);
        label.SetText(text);
        ui.Layout();
        return label;
    }
};

// One row checks one character, so a text with several spans is repeated with different indices.
// The index counts visible characters, not source bytes: in "<b>Token</b>: x" index 5 is the
// colon, the first character after the bold span.
struct RichTextCase {
    const char* text;
    std::u32string visible;
    std::size_t index; // the character the remaining fields describe
    FontStyle style;
    // Packed as red, green, blue, alpha from the highest byte down: 0xff000080 is red at about
    // half opacity.
    std::uint32_t color;
    float size;
};

TEST_F(LabelTest, RichTextTagsStyleTheCharactersAndDisappear)
{
    // Characters outside a tag are expected in white at size 36, which a label has when nothing
    // else is set.
    constexpr std::uint32_t white = 0xffffffff;
    // Spans nest, and a closing tag undoes just the innermost one: in "<b><b>x</b>y</b>z" the y is
    // still bold and z is not, and after the blue span the colour returns to red. Closing tags
    // vanish even when nothing is open, so "<color=nonsense>x</color>" keeps its 16-character
    // opening tag as text but loses the closing one, which puts x at index 16.
    const std::vector<RichTextCase> cases {
        { "<b>Token</b>: x", U"Token: x", 0, FontStyle::Bold, white, 36 },
        { "<b>Token</b>: x", U"Token: x", 5, FontStyle::Normal, white, 36 },
        { "a<i>b</i>", U"ab", 1, FontStyle::Italic, white, 36 },
        { "<b><i>x</i></b>", U"x", 0, FontStyle::BoldItalic, white, 36 },
        { "<b><b>x</b>y</b>z", U"xyz", 1, FontStyle::Bold, white, 36 },
        { "<b><b>x</b>y</b>z", U"xyz", 2, FontStyle::Normal, white, 36 },
        { "<color=grey>[12]</color> z", U"[12] z", 0, FontStyle::Normal, 0x808080ff, 36 },
        { "<color=grey>[12]</color> z", U"[12] z", 5, FontStyle::Normal, white, 36 },
        { "<color=#4be8ffff>7</color>", U"7", 0, FontStyle::Normal, 0x4be8ffff, 36 },
        { "<color=\"#ff000080\">7</color>", U"7", 0, FontStyle::Normal, 0xff000080, 36 },
        { "<color=red>a<color=blue>b</color>c</color>", U"abc", 1, FontStyle::Normal, 0x0000ffff, 36 },
        { "<color=red>a<color=blue>b</color>c</color>", U"abc", 2, FontStyle::Normal, 0xff0000ff, 36 },
        { "<size=20>12</size>n", U"12n", 1, FontStyle::Normal, white, 20 },
        { "<size=20>12</size>n", U"12n", 2, FontStyle::Normal, white, 36 },
        { "<material=\"Bold SDF\"><b>x</b></material>", U"x", 0, FontStyle::Bold, white, 36 },
        { "Caf\xc3\xa9 <b>\xc3\xa9</b>", U"Caf\u00e9 \u00e9", 5, FontStyle::Bold, white, 36 },
        // Tags that are not understood stay as text, as does a lone '<'.
        { "a <foo>b", U"a <foo>b", 2, FontStyle::Normal, white, 36 },
        { "<color=nonsense>x</color>", U"<color=nonsense>x", 16, FontStyle::Normal, white, 36 },
        { "1 < 2", U"1 < 2", 2, FontStyle::Normal, white, 36 },
        { "</b>x</color>", U"x", 0, FontStyle::Normal, white, 36 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " [" << c.index << "]");
        Label& label = MakeLabel(c.text);
        // Stops here on a mismatch, since the index would then point at a different character or
        // past the end.
        ASSERT_EQ(Visible(label), c.visible);
        const auto& glyph = label.Glyphs().at(c.index);
        EXPECT_EQ(glyph.style, c.style);
        EXPECT_EQ(glyph.color, c.color);
        EXPECT_FLOAT_EQ(glyph.size, c.size);
    }
}

TEST_F(LabelTest, MaterialTagAppliesItsNamedStyleToTheSpan)
{
    // Registered on the class rather than on one label, so all the labels below share it. The
    // flags give bold without italic, as the first row expects.
    Label::SetMaterialStyle("Emphasis Test", { true, false, Color::FromRgba32(0xffcc00ff) });
    constexpr std::uint32_t white = 0xffffffff;
    // The last row uses a name that was not registered: its tags still disappear, but the style
    // and colour stay as they were.
    const std::vector<RichTextCase> cases {
        { "<material=\"Emphasis Test\">a</material>b", U"ab", 0, FontStyle::Bold, 0xffcc00ff, 36 },
        { "<material=\"Emphasis Test\">a</material>b", U"ab", 1, FontStyle::Normal, white, 36 },
        // Closing the span takes back only what it added.
        { "<b><material=\"Emphasis Test\">a</material>b</b>", U"ab", 1, FontStyle::Bold, white, 36 },
        { "<color=red><material=\"Emphasis Test\">a</material>b</color>", U"ab", 1, FontStyle::Normal, 0xff0000ff, 36 },
        { "<material=\"No Such\">a</material>", U"a", 0, FontStyle::Normal, white, 36 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " [" << c.index << "]");
        Label& label = MakeLabel(c.text);
        ASSERT_EQ(Visible(label), c.visible);
        const auto& glyph = label.Glyphs().at(c.index);
        EXPECT_EQ(glyph.style, c.style);
        EXPECT_EQ(glyph.color, c.color);
    }
}

TEST_F(LabelTest, RichTextOffShowsTagsAsText)
{
    Label& label = MakeLabel("<b>x</b>");
    // The label has already been laid out with its tags parsed, so Glyphs() must reflect the new
    // flag without another ui.Layout().
    label.SetRichText(false);
    EXPECT_EQ(Visible(label), U"<b>x</b>");
    // Index 3 is the x, after the three characters of "<b>"; it must not be bold now that the tag
    // is plain text.
    EXPECT_EQ(label.Glyphs()[3].style, FontStyle::Normal);
}

TEST_F(LabelTest, MonospaceTagGivesEveryCharacterTheSameCell)
{
    struct Case {
        const char* text;
        float cell;
    };
    // The label's size is 36: 0.75em is 27 units.
    for (const Case& c : { Case { "<mspace=20>1i1W</mspace>h", 20 }, Case { "<mspace=0.75em>1i1W</mspace>h", 27 } }) {
        SCOPED_TRACE(c.text);
        Label& label = MakeLabel(c.text);
        const auto& glyphs = label.Glyphs();
        // Four characters inside the tag and the h after it.
        ASSERT_EQ(glyphs.size(), 5u);
        // Centred in their cells, so equal characters sit a whole number of cells apart.
        EXPECT_FLOAT_EQ(glyphs[2].x - glyphs[0].x, 2 * c.cell);
        // The character after the tag starts right after the last cell.
        const float firstCellStart = glyphs[0].x - (c.cell - glyphs[0].advance) / 2;
        // A centred glyph sits half the unused cell width to the right of its cell's start, which
        // firstCellStart takes back off. The h then begins 80 units further on for cells of 20,
        // and 108 for cells of 27.
        EXPECT_FLOAT_EQ(glyphs[4].x, firstCellStart + 4 * c.cell);
    }
}

TEST_F(LabelTest, LineBreaksFromTagsNewlinesAndWrapping)
{
    struct Case {
        const char* text;
        float width;
        bool wrap;
        int lines;
        std::vector<int> lineOfEach;
    };
    // In the wrapped rows, "aaa bbb" would need 129.6 units in a box of 100. Five letters take 99
    // and a sixth would reach 118.8, so the eight-letter word splits after the fifth.
    const std::vector<Case> cases {
        { "ab<br>cd", 2000, false, 2, { 0, 0, 1, 1 } },
        { "ab\ncd", 2000, false, 2, { 0, 0, 1, 1 } },
        // "aaa bbb" at size 36 is 7 characters of 19.8 (space 10.8): 'bbb' does not fit in 100.
        { "aaa bbb", 100, true, 2, { 0, 0, 0, 0, 1, 1, 1 } },
        { "aaa bbb", 100, false, 1, { 0, 0, 0, 0, 0, 0, 0 } },
        // A word longer than the line breaks where it overflows.
        { "aaaaaaaa", 100, true, 2, { 0, 0, 0, 0, 0, 1, 1, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label& label = MakeLabel(c.text, { c.width, 400 }, c.wrap);
        EXPECT_EQ(label.LineCount(), c.lines);
        std::vector<int> lines;
        for (const auto& glyph : label.Glyphs())
            lines.push_back(glyph.line);
        EXPECT_EQ(lines, c.lineOfEach);
        // A wrapped line starts again at the left edge.
        const auto& glyphs = label.Glyphs();
        // With a single line the search below would find nothing, and its end iterator must not be
        // dereferenced.
        if (c.lines > 1) {
            const auto first = std::find_if(glyphs.begin(), glyphs.end(), [](const auto& g) { return g.line == 1; });
            EXPECT_FLOAT_EQ(first->x, glyphs.front().x);
        }
    }
}

TEST_F(LabelTest, TextTooLongForItsBoxShrinksDownToTheLeastSize)
{
    // Fitting and shrinking are separate outcomes. Ten characters fit 100 units at a size of about
    // 18, which a least size of 12 permits. With a least size of 30 they still take 165, so the
    // text shrinks and overflows all the same. Four characters take 79.2 and keep the full size.
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
        float least; // 0: never shrinks
        bool fits;
        bool shrinks;
    };
    // At size 36 a character is 19.8 wide: ten are 198.
    const std::vector<Case> cases {
        { "aaaaaaaaaa", { 100, 60 }, false, 12, true, true },
        { "aaaaaaaaaa", { 100, 60 }, false, 30, false, true },
        { "aaaaaaaaaa", { 100, 60 }, false, 0, false, false },
        { "aaaa", { 100, 60 }, false, 12, true, false },
        // Wrapped text shrinks until its lines fit the height.
        { "aaa bbb ccc ddd", { 100, 60 }, true, 8, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label& label = MakeLabel(c.text, c.box, c.wrap);
        label.SetFontSize(36);
        label.SetMinFontSize(c.least);
        const auto size = label.ContentSize();
        // Comparing the result with the expected flag also checks the rows that must overflow.
        // Half a unit of slack on each axis absorbs rounding.
        EXPECT_EQ(size.x <= c.box.x + 0.5f && size.y <= c.box.y + 0.5f, c.fits) << size.x << "x" << size.y;
        const float drawn = label.Glyphs().front().size;
        EXPECT_EQ(drawn < 36, c.shrinks) << drawn;
        EXPECT_GE(drawn, c.least);
        // The shrunk text grows back once it fits again.
        label.SetText("a");
        // Exactly 36 again, so the drawn size has to be worked out from the set font size each
        // time, not from the last shrunk one.
        EXPECT_FLOAT_EQ(label.Glyphs().front().size, 36);
    }
}

TEST_F(LabelTest, FindLinkAnswersTheLinkUnderThePoint)
{
    // Narrow enough that the second link wraps onto the next line.
    Label& label
        = MakeLabel("Read <link=\"terms\">terms</link> and <link='privacy'>privacy policy</link>.", { 500, 300 }, true);
    const auto& glyphs = label.Glyphs();
    ASSERT_GT(label.LineCount(), 1);
    // Picks a point in the middle of the glyph's width and 5 units above its baseline; y grows
    // upwards here.
    auto centreOf = [&](std::size_t index) {
        const auto& g = glyphs.at(index);
        return Vector2 { g.x + g.advance / 2, g.baseline + 5 };
    };
    const std::u32string visible = Visible(label);
    const std::size_t terms = visible.find(U"terms");
    const std::size_t policy = visible.find(U"policy");
    // At 19.8 per letter and 10.8 per space, "privacy" ends near 409 while "policy" would reach
    // about 538, past the 500 of the box. The second link therefore spans the break, and the
    // probes can test both of its parts.
    ASSERT_NE(glyphs[policy].line, glyphs[terms].line);
    const auto& r = glyphs[terms];

    struct Probe {
        const char* what;
        Vector2 point;
        std::optional<std::string> link;
    };
    const std::vector<Probe> probes {
        { "first letter of the link", centreOf(terms), "terms" },
        { "last letter of the link", centreOf(terms + 4), "terms" },
        { "plain word before", centreOf(0), std::nullopt },
        { "space after the link", centreOf(terms + 5), std::nullopt },
        { "single-quoted link", centreOf(visible.find(U"privacy")), "privacy" },
        { "wrapped part of a link", centreOf(policy + 2), "privacy" },
        { "the full stop after it", centreOf(visible.size() - 1), std::nullopt },
        { "above the line", { r.x + 1, r.baseline + 60 }, std::nullopt },
        { "below the line", { r.x + 1, r.baseline - 60 }, std::nullopt },
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.what);
        const auto found = label.FindLink(probe.point);
        // A found link is copied into an owning string so that both sides have the same type;
        // nullopt stands for no link.
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, probe.link);
        // The same point as the pointer reports it, in screen pixels.
        const Vector3 screen = label.GetTransform().TransformPoint({ probe.point.x, probe.point.y, 0 });
        // The point went through the label's own transform, so both lookups must give the same
        // answer for every probe.
        const auto onScreen = label.FindLinkAtScreenPoint({ screen.x, screen.y });
        EXPECT_EQ(onScreen ? std::optional<std::string>(std::string(*onScreen)) : std::nullopt, probe.link);
    }
}

TEST_F(LabelTest, VisibleCharacterCountLimitsWhatIsDrawn)
{
    Label& label = MakeLabel("<b>He</b>llo <color=red>w\xc3\xb6rld</color>");
    // The ö is two bytes in the source but counts as one character.
    ASSERT_EQ(label.CharacterCount(), 11);
    struct Case {
        // A negative value means no limit, and one beyond the length shows the whole text.
        int maxVisible;
        const char* drawn;
    };
    const std::vector<Case> cases {
        { -1, "Hello w\xc3\xb6rld" },
        { 0, "" },
        { 1, "H" },
        { 3, "Hel" },
        { 8, "Hello w\xc3\xb6" },
        { 11, "Hello w\xc3\xb6rld" },
        { 50, "Hello w\xc3\xb6rld" },
    };
    // One list serves all rows, so BuildDrawList has to replace the previous commands; leftovers
    // would lengthen the drawn text.
    DrawList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxVisible);
        label.SetMaxVisibleCharacters(c.maxVisible);
        ui.BuildDrawList(list);
        EXPECT_EQ(DrawnText(list, "Label"), c.drawn);
        std::size_t glyphs = 0;
        for (const DrawCommand* command : list.Find("Label"))
            glyphs += command->glyphCount;
        // Spaces count as glyphs too: limit 8 gives "Hello wö", eight glyphs including the space.
        // Limit 50 is capped at 11.
        const std::size_t expected = std::min<std::size_t>(11, c.maxVisible < 0 ? 11 : c.maxVisible);
        EXPECT_EQ(glyphs, expected);
    }
    // The count does not change the layout: hidden characters keep their places.
    label.SetMaxVisibleCharacters(2);
    EXPECT_EQ(label.CharacterCount(), 11);
}

TEST_F(LabelTest, ANestedCanvasMadeAfterTheLayoutDrawsItsTextAtTheRootsScale)
{
    // Half the reference resolution: canvas units are half a pixel, glyphs too.
    ui.SetScreen(ScreenMetrics { 540, 960, 160 });
    // This pass runs before the popup exists, so the nested canvas has not been laid out when
    // drawing starts.
    ui.Layout();
    RectTransform& popup = MakeRect("Popup", canvas.GetTransform(), { 0, 0 }, { 1000, 400 });
    auto& nested = popup.GetGameObject().AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    RectTransform& rect = MakeRect("Title", popup, { 0, 0 }, { 1000, 200 });
    auto& title = rect.GetGameObject().AddComponent<Label>();
    title.SetFontSize(80);
    title.SetText("postcard");
    DrawList list;
    // With no layout call since the popup was made, building the list must itself bring the nested
    // canvas to the root's scale.
    ui.BuildDrawList(list);
    const auto commands = list.Find("Title");
    ASSERT_EQ(commands.size(), 1u);
    // 80 canvas units at a scale of 0.5 make 40 pixels; a nested canvas still at scale 1 would
    // give 80.
    EXPECT_EQ(commands.front()->fontPixelSize, 40);
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), 0.5f);
}

} // namespace
} // namespace engine::testing
