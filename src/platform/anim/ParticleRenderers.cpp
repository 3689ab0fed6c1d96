/*
 * Turns live particles into textured quads for two draw paths, one in the world and one on a
 * canvas. Both take corners, sheet frame and colour from the ParticleSystem on the same object,
 * project the corners to the screen and add the quads to one draw command. Both return before
 * opening a command when there are no particles.
 */
#include "platform/anim/ParticleRenderers.h"

#include "platform/scene/GameObject.h"

namespace engine {

void ParticleSystemRenderer::Draw(WorldDrawContext& context)
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0)
        return;
    const bool local = system->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    DrawCommand& command = context.list.BeginMesh(context.prototype);
    command.texture = texture.get();
    for (const Particle& particle : system->Particles()) {
        Vector3 corners[4];
        system->QuadCorners(particle, corners);
        float screen[4][2];
        // Local particles still need the object's matrix; world ones were transformed at birth, so
        // a second transform would displace them.
        for (int i = 0; i < 4; ++i)
            context.ToScreen(local ? toWorld.MultiplyPoint(corners[i]) : corners[i], screen[i]);
        const engine::Rect uv = system->FrameUv(particle);
        // FrameUv counts v upwards, while the quad takes it from the top: y 0.5 with height 0.5
        // becomes 0 and 0.5.
        context.list.AddQuad(command, screen, uv.x, 1 - uv.YMax(), uv.XMax(), 1 - uv.y, system->CurrentColor(particle));
    }
}

void ParticleGraphic::Populate(GraphicDrawContext& context)
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0)
        return;
    const Color base = color * transitionTint;
    const Color tint = base.WithAlpha(base.a * context.alpha);
    if (tint.a <= 0)
        return;
    DrawCommand& command = BeginCommand(context, texture.get(), tint);
    for (const Particle& particle : system->Particles()) {
        Vector3 corners[4];
        system->QuadCorners(particle, corners);
        float screen[4][2];
        for (int i = 0; i < 4; ++i)
            context.ToScreen(corners[i].x, corners[i].y, screen[i]);
        const engine::Rect uv = system->FrameUv(particle);
        context.list.AddQuad(
            command, screen, uv.x, 1 - uv.YMax(), uv.XMax(), 1 - uv.y, system->CurrentColor(particle) * tint);
    }
}

} // namespace engine
