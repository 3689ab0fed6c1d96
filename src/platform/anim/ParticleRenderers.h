#pragma once

#include "platform/anim/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace engine {

// Draws the particles of the ParticleSystem on its object as camera-facing quads in world space.
class ParticleSystemRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture; // none: plain colour

    void Draw(WorldDrawContext& context) override;
};

// Draws the particles of the ParticleSystem on its object as quads of its canvas, in the rect's
// local space, so they sort and fade with the rest of the canvas.
class ParticleGraphic : public Graphic {
public:
    std::shared_ptr<Texture> texture; // none: plain colour

    void Populate(GraphicDrawContext& context) override;
};

} // namespace engine
