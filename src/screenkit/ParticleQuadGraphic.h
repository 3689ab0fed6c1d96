#pragma once

#include "platform/anim/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lumvale {

// Draws the particles of the emitter on its object as quads of the canvas, so particle effects sort
// and mask with the rest of a screen. The mesh keeps one quad per particle slot of the emitter's
// maximum count and is rewritten in place each frame; dead slots are zero-size quads.
class ParticleQuadGraphic : public engine::Graphic {
public:
    // A mesh vertex in the graphic's local space.
    struct QuadVertex {
        engine::Vector3 position;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        engine::Vector2 uv;
    };

    // None draws in plain colour.
    std::shared_ptr<engine::Texture> texture;

    const std::vector<QuadVertex>& Mesh() const { return mesh_; }
    int NumParticlesAlive() const { return numParticlesAlive_; }

    // Corners top-left, top-right, bottom-right, bottom-left of a particle quad.
    static void QuadCorners(
        engine::Vector3 position, engine::Vector3 size, engine::Vector3 eulerDegrees, engine::Vector3 (&corners)[4]);
    // Texture coordinates of the particle's sheet frame, in corner order; the whole texture when the
    // sheet animation is off.
    static void FrameUvs(const engine::ParticleSystem::TextureSheetAnimationModule& sheet,
        const engine::Particle& particle, engine::Vector2 (&uvs)[4]);

    void Populate(engine::GraphicDrawContext& context) override;
    // Rewrites the local mesh from the particles copied last; Populate calls it.
    void UpdateMesh();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    int MaxParticles() const;

    engine::ParticleSystem* emitter_ = nullptr;
    std::vector<engine::Particle> particles_;
    int numParticlesAlive_ = 0;
    std::vector<QuadVertex> mesh_;
};

} // namespace lumvale
