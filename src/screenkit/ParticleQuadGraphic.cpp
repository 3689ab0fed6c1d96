/*
 * Copies the emitter's particles, turns the copy into four local-space vertices per slot, and
 * appends those to the canvas draw list. LateUpdate fills particles_ and numParticlesAlive_;
 * Populate has UpdateMesh rebuild mesh_ from them and then converts each vertex to screen space.
 * Positions and ages are therefore those of the last LateUpdate, while the emitter is asked for
 * each particle's size and colour when the mesh is rebuilt.
 */
#include "screenkit/ParticleQuadGraphic.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumvale {

namespace {

constexpr engine::Vector2 DefaultUvs[4] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };

std::uint8_t ToByte(float v)
{
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void ParticleQuadGraphic::OnEnable()
{
    Graphic::OnEnable();
    emitter_ = GetComponent<engine::ParticleSystem>();
    particles_.assign(static_cast<std::size_t>(MaxParticles()), {});
    numParticlesAlive_ = 0;
    mesh_.clear();
}

int ParticleQuadGraphic::MaxParticles() const
{
    // A negative maximum becomes 0, since the callers cast this to an unsigned size.
    return emitter_ ? std::max(0, emitter_->main.maxParticles) : 0;
}

void ParticleQuadGraphic::LateUpdate()
{
    if (!emitter_)
        return;
    const auto max = static_cast<std::size_t>(MaxParticles());
    // The buffer grows here but does not shrink; OnEnable sizes it afresh.
    if (particles_.size() < max)
        particles_.assign(max, {});
    const auto& live = emitter_->Particles();
    const std::size_t count = std::min(live.size(), particles_.size());
    std::copy_n(live.begin(), count, particles_.begin());
    numParticlesAlive_ = static_cast<int>(count);
}

void ParticleQuadGraphic::QuadCorners(
    engine::Vector3 p, engine::Vector3 size, engine::Vector3 eulerDegrees, engine::Vector3 (&corners)[4])
{
    const float w = size.x / 2, h = size.y / 2, d = size.z / 2;
    // The corners are p ± the rotated half width ± the rotated half height, plus the rotated half depth.
    engine::Vector3 across, up, deep;
    if (eulerDegrees.x == 0 && eulerDegrees.y == 0) {
        // A turn about z only, as canvas particles turn: no quaternion needed.
        const float radians = eulerDegrees.z * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        // A 90 degree turn of a 2 by 2 quad gives across (0, 1) and up (-1, 0), so positive angles
        // turn x towards y.
        across = { w * c, w * s, 0 };
        up = { -h * s, h * c, 0 };
        deep = { 0, 0, d };
    } else {
        const engine::Quaternion q = engine::Quaternion::Euler(eulerDegrees);
        across = q * engine::Vector3 { w, 0, 0 };
        up = q * engine::Vector3 { 0, h, 0 };
        deep = q * engine::Vector3 { 0, 0, d };
    }
    const engine::Vector3 centre = p + deep;
    corners[0] = centre - across + up;
    corners[1] = centre + across + up;
    corners[2] = centre + across - up;
    corners[3] = centre - across - up;
}

void ParticleQuadGraphic::FrameUvs(const engine::ParticleSystem::TextureSheetAnimationModule& sheet,
    const engine::Particle& particle, engine::Vector2 (&uvs)[4])
{
    // A tile count below 1 also falls back to the whole texture, which keeps zero out of the
    // divisions below.
    if (!sheet.enabled || sheet.numTilesX < 1 || sheet.numTilesY < 1) {
        std::copy(std::begin(DefaultUvs), std::end(DefaultUvs), uvs);
        return;
    }
    const int x = sheet.numTilesX, y = sheet.numTilesY, tiles = x * y;
    // Runs from 0 at birth to 1 at the end of life; a particle without a lifetime counts as fully
    // aged.
    const float age = particle.startLifetime > 0 ? 1 - particle.remainingLifetime / particle.startLifetime : 1.0f;
    int frame = static_cast<int>(std::floor(age * static_cast<float>(tiles * sheet.cycleCount)));
    // Age 1 with one cycle of 16 tiles gives frame 16, which wraps to 0; adding tiles brings a
    // negative remainder back into range.
    frame = ((frame % tiles) + tiles) % tiles;
    const int column = frame % x;
    const int row = frame / x;
    const float left = static_cast<float>(column) / static_cast<float>(x);
    const float right = left + 1.0f / static_cast<float>(x);
    // Frames run down from the top row while v runs up from the bottom: in a 4 by 4 sheet, frame 8
    // is column 0, row 2, so bottom is 0.25 and top is 0.5.
    const float bottom = static_cast<float>(y - 1 - row) / static_cast<float>(y);
    const float top = bottom + 1.0f / static_cast<float>(y);
    uvs[0] = { left, top };
    uvs[1] = { right, top };
    uvs[2] = { right, bottom };
    uvs[3] = { left, bottom };
}

void ParticleQuadGraphic::UpdateMesh()
{
    const auto slots = static_cast<std::size_t>(MaxParticles());
    if (mesh_.size() != slots * 4)
        mesh_.assign(slots * 4, {});
    const engine::Color graphicColour = color * transitionTint;
    for (std::size_t i = 0; i < slots; ++i) {
        engine::Vector3 corners[4];
        engine::Vector2 uvs[4];
        engine::Color colour = graphicColour;
        // Both bounds are checked because the emitter's maximum may have changed since the last
        // copy.
        if (i < static_cast<std::size_t>(numParticlesAlive_) && i < particles_.size()) {
            const engine::Particle& particle = particles_[i];
            const float size = emitter_->CurrentSize(particle);
            colour = emitter_->CurrentColor(particle) * graphicColour;
            QuadCorners(particle.position, { size, size, size }, { 0, 0, particle.rotation }, corners);
            FrameUvs(emitter_->textureSheetAnimation, particle, uvs);
        } else {
            std::fill(std::begin(corners), std::end(corners), engine::Vector3::Zero());
            std::copy(std::begin(DefaultUvs), std::end(DefaultUvs), uvs);
        }
        const std::uint8_t r = ToByte(colour.r), g = ToByte(colour.g), b = ToByte(colour.b), a = ToByte(colour.a);
        for (std::size_t k = 0; k < 4; ++k)
            mesh_[i * 4 + k] = { corners[k], r, g, b, a, uvs[k] };
    }
}

void ParticleQuadGraphic::Populate(engine::GraphicDrawContext& context)
{
    if (!emitter_ || !emitter_->IsPlaying()) {
        mesh_.clear();
        return;
    }
    UpdateMesh();
    engine::DrawCommand& command = BeginCommand(context, texture.get(), color * transitionTint);
    auto& list = context.list;
    const auto alpha = context.alpha;
    for (std::size_t quad = 0; quad * 4 < mesh_.size(); ++quad) {
        // Indices count from the start of the shared list, which may already hold other vertices.
        const int base = static_cast<int>(list.vertices.size());
        for (std::size_t k = 0; k < 4; ++k) {
            const QuadVertex& v = mesh_[quad * 4 + k];
            float screen[2];
            context.ToScreen(v.position.x, v.position.y, screen);
            // v is flipped on the way out, so the top of the texture, 1 in the mesh, becomes 0 in
            // the list.
            list.vertices.push_back({ screen[0], screen[1], v.r, v.g, v.b,
                static_cast<std::uint8_t>(static_cast<float>(v.a) * alpha + 0.5f), v.uv.x, 1 - v.uv.y });
        }
        // Two triangles that share the diagonal from top-right to bottom-left.
        for (int index : { 0, 1, 3, 1, 2, 3 })
            list.indices.push_back(base + index);
        command.indexCount += 6;
    }
}

} // namespace lumvale
