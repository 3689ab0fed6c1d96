/*
 * Turns a sprite component into one textured mesh command of a draw list. Draw takes the local
 * rectangle from LocalBounds, opens the command and fills in its centre, size and rotation in
 * screen pixels. It then adds the geometry: a triangle fan for a partial arc, otherwise one quad
 * or a nine-slice grid of up to nine. Each vertex goes from local units through the flip, the
 * object's matrix and the context's projection, while its texture coordinates come from the
 * matching point of the sprite's rect.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Local sprite coordinates to draw-list pixels (y down).
struct SpriteMapping {
    const WorldDrawContext& context;
    Matrix4x4 matrix;
    float flipX, flipY;

    void ToScreen(float x, float y, float (&out)[2]) const
    {
        // The flip is applied before the matrix, while the pivot is still at the origin, so the
        // sprite mirrors around its pivot and not around its centre.
        context.ToScreen(matrix.MultiplyPoint({ x * flipX, y * flipY, 0 }), out);
    }
};

// Draws the pie as a fan around the rectangle's centre. The bounds must have a positive width and
// height, which Draw has checked, because the texture coordinates divide by them.
void DrawArc(DrawList& list, DrawCommand& command, const SpriteMapping& map, const Rect& bounds, const Sprite& sprite,
    const Color& color, float arcDegrees)
{
    const float arc = std::clamp(arcDegrees, 0.0f, 360.0f);
    if (arc <= 0)
        return;
    const Vector2 centre = bounds.Center();
    const float halfW = bounds.width / 2, halfH = bounds.height / 2;
    const float rw = sprite.rect.width, rh = sprite.rect.height;
    auto vertex = [&](float x, float y) {
        float screen[2];
        map.ToScreen(x, y, screen);
        const Vector2 uv = sprite.Uv((x - bounds.x) / bounds.width * rw, (y - bounds.y) / bounds.height * rh);
        return MakeVertex(screen[0], screen[1], uv.x, uv.y, color);
    };
    // The fan's rim follows the rectangle: each ray from the centre ends on its edge.
    constexpr int MaxSteps = 37;
    // Room for the centre and one more rim point than there are steps. The clamp to 360 degrees
    // limits steps to 36, so at most 38 entries are used.
    DrawVertex fan[MaxSteps + 2];
    std::size_t count = 0;
    fan[count++] = vertex(centre.x, centre.y);
    // Steps span at most 10 degrees: an arc of 95 gives 10 steps of 9.5 degrees, hence 11 rim
    // points.
    const int steps = std::max(1, static_cast<int>(std::ceil(arc / 10.0f)));
    for (int i = 0; i <= steps; ++i) {
        const float angle
            = arc * static_cast<float>(i) / static_cast<float>(steps) * std::numbers::pi_v<float> / 180.0f;
        // Sine for x and cosine for y make angle 0 point up and growing angles turn clockwise in
        // the sprite's y-up space.
        const float dx = std::sin(angle), dy = std::cos(angle);
        // The nearer of the vertical and horizontal edges ends the ray. With half sizes 2 and 1 at
        // 45 degrees the distances are 2.83 and 1.41, so the point is (1, 1) on the top edge. A
        // ray parallel to an edge gets a huge distance instead of a division by zero.
        const float reach = std::min(
            std::abs(dx) > 1e-6f ? halfW / std::abs(dx) : 1e30f, std::abs(dy) > 1e-6f ? halfH / std::abs(dy) : 1e30f);
        fan[count++] = vertex(centre.x + dx * reach, centre.y + dy * reach);
    }
    list.AddTriangleFan(command, fan, count);
}

} // namespace

Rect SpriteRenderer::LocalBounds() const
{
    if (!sprite)
        return {};
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
    const Vector2 drawn
        = drawMode == DrawMode::Sliced ? size : Vector2 { sprite->rect.width / ppu, sprite->rect.height / ppu };
    // Places the pivot at the origin: 200x100 pixels at 100 per unit with a central pivot give x
    // -1, y -0.5, width 2, height 1.
    return { -sprite->pivot.x * drawn.x, -sprite->pivot.y * drawn.y, drawn.x, drawn.y };
}

void SpriteRenderer::Draw(WorldDrawContext& context)
{
    const Rect bounds = LocalBounds();
    // Leaves before BeginMesh, so an invisible sprite adds no command to the list.
    if (!sprite || color.a <= 0 || bounds.width <= 0 || bounds.height <= 0)
        return;
    DrawList& list = context.list;
    const SpriteMapping map { context, GetTransform().LocalToWorldMatrix(), flipX ? -1.0f : 1.0f,
        flipY ? -1.0f : 1.0f };

    DrawCommand& command = list.BeginMesh(context.prototype);
    command.texture = sprite->texture.get();
    command.color = color;
    float origin[2], xEnd[2], yEnd[2], center[2];
    map.ToScreen(0, 0, origin);
    map.ToScreen(1, 0, xEnd);
    map.ToScreen(0, 1, yEnd);
    const Vector2 center0 = bounds.Center();
    map.ToScreen(center0.x, center0.y, center);
    command.centerX = center[0];
    command.centerY = center[1];
    // The distance between the mapped origin and a mapped unit point is the number of pixels per
    // local unit on that axis, so object scale and camera zoom are both included.
    command.width = bounds.width * std::hypot(xEnd[0] - origin[0], xEnd[1] - origin[1]);
    command.height = bounds.height * std::hypot(yEnd[0] - origin[0], yEnd[1] - origin[1]);
    // Screen y runs down in the list; the rotation is counter-clockwise as seen.
    command.rotation = std::atan2(origin[1] - xEnd[1], xEnd[0] - origin[0]) * 180.0f / std::numbers::pi_v<float>;

    if (arcDegrees < 360) {
        DrawArc(list, command, map, bounds, *sprite, color, arcDegrees);
        return;
    }
    // Columns and rows of the mesh in local units and in sprite-rect pixels; Simple is one cell.
    const float rw = sprite->rect.width, rh = sprite->rect.height;
    // One cell uses only the first two entries of each array; slicing overwrites all four.
    float xs[4] = { bounds.x, bounds.XMax(), 0, 0 }, ys[4] = { bounds.y, bounds.YMax(), 0, 0 };
    float pxs[4] = { 0, rw, 0, 0 }, pys[4] = { 0, rh, 0, 0 };
    int cells = 1;
    const SpriteBorder& b = sprite->border;
    if (drawMode == DrawMode::Sliced && !b.IsZero()) {
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
        float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
        // Borders wider than the drawn size shrink together, as they would on a canvas image.
        const float shrinkX = left + right > bounds.width ? bounds.width / (left + right) : 1;
        // Borders of 0.3 and 0.5 in a height of 0.4 are halved to 0.15 and 0.25, which leaves the
        // middle row empty.
        const float shrinkY = bottom + top > bounds.height ? bounds.height / (bottom + top) : 1;
        left *= shrinkX;
        right *= shrinkX;
        bottom *= shrinkY;
        top *= shrinkY;
        const float xsSliced[4] = { bounds.x, bounds.x + left, bounds.XMax() - right, bounds.XMax() };
        const float ysSliced[4] = { bounds.y, bounds.y + bottom, bounds.YMax() - top, bounds.YMax() };
        // The pixel cuts stay at the unshrunk borders, so a shrunken corner still shows its whole
        // artwork, squeezed.
        const float pxsSliced[4] = { 0, b.left, rw - b.right, rw };
        const float pysSliced[4] = { 0, b.bottom, rh - b.top, rh };
        std::copy(std::begin(xsSliced), std::end(xsSliced), xs);
        std::copy(std::begin(ysSliced), std::end(ysSliced), ys);
        std::copy(std::begin(pxsSliced), std::end(pxsSliced), pxs);
        std::copy(std::begin(pysSliced), std::end(pysSliced), pys);
        cells = 3;
    }
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Skips cells without area, such as the column of a zero border or a middle squeezed
            // away.
            if (x1 <= x0 || y1 <= y0)
                continue;
            float corners[4][2];
            // Corners run top left, top right, bottom right, bottom left in local space, where row
            // 0 is the bottom one. The texture coordinates must name the same top-left and
            // bottom-right corners.
            map.ToScreen(x0, y1, corners[0]);
            map.ToScreen(x1, y1, corners[1]);
            map.ToScreen(x1, y0, corners[2]);
            map.ToScreen(x0, y0, corners[3]);
            const Vector2 uvTopLeft = sprite->Uv(pxs[col], pys[row + 1]);
            const Vector2 uvBottomRight = sprite->Uv(pxs[col + 1], pys[row]);
            list.AddQuad(command, corners, uvTopLeft.x, uvTopLeft.y, uvBottomRight.x, uvBottomRight.y, color);
        }
    }
}

} // namespace engine
