#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

struct Mesh;

// A constant or a uniform random value between two constants.
struct MinMax {
    float min = 0;
    float max = 0;
    MinMax() = default;
    MinMax(float constant)
        : min(constant)
        , max(constant)
    { }
    MinMax(float low, float high)
        : min(low)
        , max(high)
    { }
};

struct Particle {
    Vector3 position; // in the system's space (local to its object, or world)
    Vector3 velocity;
    float rotation = 0; // degrees about z
    float startSize = 1;
    Color startColor;
    float startLifetime = 1;
    float remainingLifetime = 1;
    // 0 when born, 1 when it dies.
    float Age() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1.0f; }
};

// Particles simulated on the CPU from a seeded random source, advanced each frame from Update.
// Shapes lie in the object's x-y plane: a cone emits from a line of width 2 * radius upwards (+y),
// spreading to `angle` degrees at its ends; a circle emits from inside its radius (and arc),
// outwards from the centre; a mesh emits from its triangles, evenly by area, outwards from the
// centre of its vertices.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Cone, Circle, Mesh };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMax startLifetime { 5 };
        MinMax startSpeed { 5 };
        MinMax startSize { 1 };
        MinMax startRotation { 0 }; // degrees
        Color startColor = Color::White();
        float gravityModifier = 0; // times 9.81 units/s^2 downwards (-y)
        int maxParticles = 1000;
        bool playOnAwake = true;
        SimulationSpace simulationSpace = SimulationSpace::Local;
    };
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float angle = 25;
        float radius = 1;
        float arc = 360;
        std::shared_ptr<const Mesh> mesh; // for ShapeType::Mesh; without triangles, the origin
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size; // multiplier over the particle's age
    };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1;
        int numTilesY = 1;
        int cycleCount = 1;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    TextureSheetAnimationModule textureSheetAnimation;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0; // used when useAutoRandomSeed is off: every play repeats

    void Play();
    // Stops emitting; the live particles run out unless clear is set.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, paused with particles, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float Time() const { return time_; }

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    // Texture coordinates (u0, v0 bottom-left, width, height; v up) of the particle's sheet frame.
    Rect FrameUv(const Particle& particle) const;
    // The quad of a particle in the system's space: top-left, top-right, bottom-right, bottom-left.
    void QuadCorners(const Particle& particle, Vector3 (&corners)[4]) const;

    void Advance(float deltaSeconds);

protected:
    void Awake() override;
    void Update() override;

private:
    float Sample(const MinMax& range);
    void EmitOne();
    void EmitFromMesh(Vector3& position, Vector3& direction);
    void Restart();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<int> burstsDone_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

} // namespace engine
