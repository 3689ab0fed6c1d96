/*
 * Turns UI graphics into draw commands. Populate multiplies the colours and the inherited alpha
 * into a tint, stops if nothing would be visible, and picks a shape for the image type. Shapes are
 * laid out in local rect coordinates with y up; BeginCommand opens a command from the context's
 * prototype, and EmitQuad or the radial fan adds geometry through ToScreen, which flips y. Texture
 * v is also handled upwards and flipped back when it is handed over.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void GraphicDrawContext::ToScreen(float localX, float localY, float (&out)[2]) const
{
    const Vector3 p = matrix.MultiplyPoint({ localX, localY, 0 });
    out[0] = p.x;
    // World y grows upwards and draw-list y downwards: at a screen height of 1920, y = 100 becomes
    // 1820.
    out[1] = static_cast<float>(screenHeight) - p.y;
}

RectTransform& Graphic::Rect() const
{
    return static_cast<RectTransform&>(GetTransform());
}

engine::Rect Graphic::DrawnRect() const
{
    return Rect().GetRect();
}

DrawCommand& Graphic::BeginCommand(GraphicDrawContext& context, const Texture* texture, const Color& tint) const
{
    DrawCommand& command = context.list.BeginMesh(context.prototype);
    command.texture = texture;
    command.color = tint;
    command.name = Name();
    // Centre and size describe the full rect, even when the geometry added later covers less of
    // it, as with a partial fill.
    const engine::Rect r = Rect().GetRect();
    float center[2];
    context.ToScreen(r.x + r.width / 2, r.y + r.height / 2, center);
    command.centerX = center[0];
    command.centerY = center[1];
    const Vector3 xAxis = context.matrix.MultiplyVector({ 1, 0, 0 });
    // The length of a transformed unit axis is the scale along it, whatever the rotation.
    const float scaleX = std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y);
    const Vector3 yAxis = context.matrix.MultiplyVector({ 0, 1, 0 });
    const float scaleY = std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
    command.width = r.width * scaleX;
    command.height = r.height * scaleY;
    command.rotation = std::atan2(xAxis.y, xAxis.x) * 180.0f / std::numbers::pi_v<float>;
    return command;
}

void Graphic::EmitQuad(GraphicDrawContext& context, DrawCommand& command, float x0, float y0, float x1, float y1,
    float u0, float v0, float u1, float v1, const Color& tint) const
{
    // Empty quads are dropped here, so callers may pass collapsed cells, such as those of a border
    // with zero width.
    if (x1 <= x0 || y1 <= y0)
        return;
    float corners[4][2];
    // Corners run top left, top right, bottom right, bottom left. Since v0 belongs to the bottom
    // edge y0, v1 is passed first, for the top.
    context.ToScreen(x0, y1, corners[0]);
    context.ToScreen(x1, y1, corners[1]);
    context.ToScreen(x1, y0, corners[2]);
    context.ToScreen(x0, y0, corners[3]);
    context.list.AddQuad(command, corners, u0, v1, u1, v0, tint);
}

void Image::Populate(GraphicDrawContext& context)
{
    const Color base = color * transitionTint;
    const Color tint = base.WithAlpha(base.a * context.alpha);
    if (tint.a <= 0)
        return;
    // There is no return after the outline: the image itself still has to follow.
    if (material && sprite && material->IsKeywordEnabled(Material::OutlineKeyword))
        PopulateOutline(context, tint);
    if (type == Type::Sliced && sprite && !sprite->border.IsZero())
        PopulateSliced(context, tint);
    else if (type == Type::Filled)
        PopulateFilled(context, tint);
    else
        PopulateSimple(context, tint, sprite ? sprite->texture.get() : nullptr);
}

engine::Rect Image::DrawnRect() const
{
    const engine::Rect r = Rect().GetRect();
    if (!material || !sprite || !material->IsKeywordEnabled(Material::OutlineKeyword))
        return r;
    // Grows the rect by the outline on each side: 100x50 with a width of 4 becomes 108x58. The
    // absolute value keeps a negative width from shrinking it.
    const float w = std::abs(material->outlineWidth);
    return { r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w };
}

// Eight copies of the silhouette around the image, drawn before it and so behind it.
void Image::PopulateOutline(GraphicDrawContext& context, const Color& tint)
{
    const auto silhouette = material->Silhouette(sprite->texture);
    const Color outline = material->outlineColor.WithAlpha(material->outlineColor.a * tint.a);
    const float width = material->outlineWidth;
    // The loop replaces context.matrix, and the image drawn afterwards needs the original back.
    const Matrix4x4 matrix = context.matrix;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            // Diagonal copies move by 0.707 on both axes, so all eight lie at the same distance
            // from the image.
            const float scale = dx != 0 && dy != 0 ? std::numbers::sqrt2_v<float> / 2 : 1.0f;
            // Multiplying on the right applies the offset in local space, so the outline turns and
            // scales with the graphic.
            context.matrix = matrix
                * Matrix4x4::TRS({ dx * width * scale, dy * width * scale, 0 }, Quaternion::Identity(), { 1, 1, 1 });
            PopulateSimple(context, outline, silhouette.get());
        }
    }
    context.matrix = matrix;
}

float Image::PreferredWidth()
{
    // Without a sprite the answer is 0, a real size, unlike the base class's -1 for no opinion.
    return sprite ? sprite->rect.width : 0;
}

float Image::PreferredHeight()
{
    return sprite ? sprite->rect.height : 0;
}

namespace {

// Texture coordinates with v measured upwards, so that geometry and uv share one orientation.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

UvBox SpriteUv(const Sprite* sprite)
{
    if (!sprite || !sprite->texture)
        return {};
    const Vector2 lo = sprite->Uv(0, 0);
    const Vector2 hi = sprite->Uv(sprite->rect.width, sprite->rect.height);
    // Callers flip v again when they emit: a lo.y of 0.75 is kept as 0.25 and handed over as 0.75.
    return { lo.x, 1 - lo.y, hi.x, 1 - hi.y };
}

} // namespace

// The texture is a separate parameter so that the outline can draw its silhouette with the
// sprite's own coordinates and fitting.
void Image::PopulateSimple(GraphicDrawContext& context, const Color& tint, const Texture* texture)
{
    engine::Rect r = Rect().GetRect();
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // The rect is wider than the sprite, so the width gives way: a square sprite in 200x100
        // becomes 100 wide and x moves by 50. The offset must be taken before r.width is
        // overwritten.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    const UvBox uv = SpriteUv(sprite.get());
    DrawCommand& command = BeginCommand(context, texture, tint);
    EmitQuad(context, command, r.x, r.y, r.XMax(), r.YMax(), uv.u0, 1 - uv.v0, uv.u1, 1 - uv.v1, tint);
}

// Needs a sprite, which Populate checks before calling.
void Image::PopulateSliced(GraphicDrawContext& context, const Color& tint)
{
    const engine::Rect r = Rect().GetRect();
    const SpriteBorder& b = sprite->border;
    // Borders are in texture pixels; one texture pixel is one canvas unit at the reference size.
    float left = b.left, right = b.right, bottom = b.bottom, top = b.top;
    // Borders that don't fit shrink together: 30 + 30 in a width of 40 scale by 2/3 to 20 each,
    // and the middle column becomes empty.
    const float shrinkX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    const float shrinkY = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    left *= shrinkX;
    right *= shrinkX;
    bottom *= shrinkY;
    top *= shrinkY;
    const float xs[4] = { r.x, r.x + left, r.XMax() - right, r.XMax() };
    const float ys[4] = { r.y, r.y + bottom, r.YMax() - top, r.YMax() };
    const UvBox uv = SpriteUv(sprite.get());
    const float tw = sprite->texture ? static_cast<float>(sprite->texture->Width()) : 1;
    const float th = sprite->texture ? static_cast<float>(sprite->texture->Height()) : 1;
    // Uses the unshrunk borders, so squeezed corners still show their whole artwork.
    const float us[4] = { uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1 };
    const float vs[4] = { uv.v0, uv.v0 + b.bottom / th, uv.v1 - b.top / th, uv.v1 };
    DrawCommand& command = BeginCommand(context, sprite->texture.get(), tint);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EmitQuad(context, command, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], 1 - vs[row], us[col + 1],
                1 - vs[row + 1], tint);
        }
    }
}

void Image::PopulateFilled(GraphicDrawContext& context, const Color& tint)
{
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Leaves before BeginCommand, so an empty fill adds no command to the list.
    if (amount <= 0)
        return;
    const engine::Rect r = Rect().GetRect();
    const UvBox uv = SpriteUv(sprite.get());
    DrawCommand& command = BeginCommand(context, sprite ? sprite->texture.get() : nullptr, tint);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        float x0 = r.x, x1 = r.XMax(), y0 = r.y, y1 = r.YMax();
        float u0 = uv.u0, u1 = uv.u1, v0 = uv.v0, v1 = uv.v1;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                // Geometry and texture are cut by the same fraction, so the image is uncovered and
                // not squeezed. A quarter of a 200 unit width draws 50 units with a quarter of the
                // u range.
                x1 = x0 + r.width * amount;
                u1 = u0 + (u1 - u0) * amount;
            } else {
                x0 = x1 - r.width * amount;
                u0 = u1 - (u1 - u0) * amount;
            }
        } else if (fillOrigin == 0) {
            y1 = y0 + r.height * amount;
            v1 = v0 + (v1 - v0) * amount;
        } else {
            y0 = y1 - r.height * amount;
            v0 = v1 - (v1 - v0) * amount;
        }
        EmitQuad(context, command, x0, y0, x1, y1, u0, 1 - v0, u1, 1 - v1, tint);
        return;
    }
    // Radial: a fan from the centre, starting at the origin edge and sweeping by the amount.
    constexpr float pi = std::numbers::pi_v<float>;
    const float startAngles[4] = { -pi / 2, 0, pi / 2, pi };
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // With y up, positive angles run counter-clockwise, hence the minus sign. A clockwise quarter
    // from the top goes from 90 degrees to 0, the right edge.
    const float sweep = 2 * pi * amount * (fillClockwise ? -1.0f : 1.0f);
    // A full fill has 48 segments and so 50 points with the centre and both ends. Any change must
    // keep segments + 2 within the 64 entries of fan.
    const int segments = std::max(2, static_cast<int>(std::ceil(48 * amount)));
    DrawVertex fan[64];
    std::size_t count = 0;
    auto point = [&](float px, float py) {
        float screen[2];
        context.ToScreen(px, py, screen);
        const float fx = r.width > 0 ? (px - r.x) / r.width : 0;
        const float fy = r.height > 0 ? (py - r.y) / r.height : 0;
        fan[count++]
            = MakeVertex(screen[0], screen[1], uv.u0 + (uv.u1 - uv.u0) * fx, 1 - (uv.v0 + (uv.v1 - uv.v0) * fy), tint);
    };
    const Vector2 c = r.Center();
    point(c.x, c.y);
    for (int i = 0; i <= segments; ++i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        // Project the direction onto the rectangle's border so the fill covers the corners.
        const float dx = std::cos(angle), dy = std::sin(angle);
        // The larger of the two is at least 0.707, so this never divides by zero. At 45 degrees
        // the scale is 1.414 and the point is exactly a corner, for any rect proportions.
        const float scale = 1.0f / std::max(std::abs(dx), std::abs(dy));
        point(c.x + dx * scale * r.width / 2, c.y + dy * scale * r.height / 2);
    }
    context.list.AddTriangleFan(command, fan, count);
}

void RawImage::Populate(GraphicDrawContext& context)
{
    const Color base = color * transitionTint;
    const Color tint = base.WithAlpha(base.a * context.alpha);
    if (tint.a <= 0)
        return;
    const engine::Rect r = Rect().GetRect();
    DrawCommand& command = BeginCommand(context, texture.get(), tint);
    // uvRect has v pointing up: the default rect hands over 1 for the bottom edge and 0 for the
    // top.
    EmitQuad(
        context, command, r.x, r.y, r.XMax(), r.YMax(), uvRect.x, 1 - uvRect.y, uvRect.XMax(), 1 - uvRect.YMax(), tint);
}

} // namespace engine
