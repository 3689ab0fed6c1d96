/*
 * Simulates particles on the CPU and works out their colour, size, sheet frame and corners at
 * their current age. Update feeds the frame time to Advance, which ages and moves the live
 * particles, drops the expired ones and then emits new ones by rate and by bursts through Emit and
 * EmitOne. The emission clock, the fractional emission debt and the burst counters belong to one
 * run and are reset together by Restart. The end of emission is separate from the end of playing,
 * which waits for the last particle to go.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr float DegToRad = std::numbers::pi_v<float> / 180;
} // namespace

void ParticleSystem::Awake()
{
    // Comes first even without playOnAwake, so the random source is seeded before a manual Emit.
    Restart();
    playing_ = false;
    if (main.playOnAwake)
        Play();
}

void ParticleSystem::Restart()
{
    random_.seed(useAutoRandomSeed ? std::random_device {}() : randomSeed);
    time_ = 0;
    emitDebt_ = 0;
    burstsDone_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Play()
{
    // Resuming keeps the clock, the random sequence and the burst counters; a fresh start below
    // resets them but leaves older live particles in place.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (IsEmitting())
        return;
    Restart();
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear)
{
    emitting_ = false;
    paused_ = false;
    if (clear)
        Clear();
    if (particles_.empty())
        playing_ = false;
}

void ParticleSystem::Pause()
{
    if (playing_)
        paused_ = true;
}

void ParticleSystem::Clear()
{
    particles_.clear();
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::Sample(const MinMax& range)
{
    // A constant draws no random number, so turning a constant into a range shifts the sequence a
    // fixed seed gives. The bounds are ordered below because the distribution requires min <= max.
    if (range.min == range.max)
        return range.min;
    return std::uniform_real_distribution<float>(std::min(range.min, range.max), std::max(range.min, range.max))(
        random_);
}

void ParticleSystem::EmitOne()
{
    // At the limit the new particle is dropped, not queued; Advance has already taken it off the
    // emission debt.
    if (static_cast<int>(particles_.size()) >= main.maxParticles)
        return;
    Particle p;
    p.startLifetime = Sample(main.startLifetime);
    if (p.startLifetime <= 0)
        return;
    p.remainingLifetime = p.startLifetime;
    Vector3 position;
    Vector3 direction { 0, 1, 0 };
    if (shape.enabled) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        if (shape.shapeType == ShapeType::Cone) {
            // One draw sets both place and tilt, so particles further out lean further: radius 1
            // and angle 25 with across = 0.5 start at x = 0.5, tilted 12.5 degrees.
            const float across = unit(random_) * 2 - 1;
            position = { across * shape.radius, 0, 0 };
            const float angle = shape.angle * across * DegToRad;
            direction = { std::sin(angle), std::cos(angle), 0 };
        } else if (shape.shapeType == ShapeType::Mesh) {
            EmitFromMesh(position, direction);
        } else {
            const float angle = unit(random_) * shape.arc * DegToRad;
            // The square root spreads points evenly over the disc's area, where a plain factor
            // would crowd the centre. A draw of 0.25 lands at half the radius.
            const float distance = shape.radius * std::sqrt(unit(random_));
            direction = { std::cos(angle), std::sin(angle), 0 };
            position = direction * distance;
        }
    }
    p.velocity = direction * Sample(main.startSpeed);
    p.startSize = Sample(main.startSize);
    p.rotation = Sample(main.startRotation);
    p.startColor = main.startColor;
    // World particles are placed once, at birth, so moving the object later leaves them behind.
    // Velocity takes the rotation alone, so the object's scale does not change the speed.
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.Rotation() * p.velocity;
    } else {
        p.position = position;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitFromMesh(Vector3& position, Vector3& direction)
{
    const auto* mesh = shape.mesh.get();
    if (!mesh || mesh->TriangleCount() == 0)
        return;
    const auto& v = mesh->vertices;
    const auto corner = [&](std::size_t triangle, int k) -> const Vector3& {
        return v.at(static_cast<std::size_t>(mesh->triangles[triangle * 3 + k]));
    };
    const auto area = [&](std::size_t triangle) {
        const auto a = corner(triangle, 1) - corner(triangle, 0);
        const auto b = corner(triangle, 2) - corner(triangle, 0);
        return 0.5f * Vector3::Cross(a, b).Magnitude();
    };
    float total = 0;
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t)
        total += area(t);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Picks a triangle with a chance proportional to its area: with areas 1 and 3, a pick of 2.5
    // loses 1 and lands in the second. The loop stops at the last triangle, so rounding cannot run
    // past the end.
    float pick = unit(random_) * total;
    std::size_t triangle = 0;
    while (triangle + 1 < mesh->TriangleCount() && pick > area(triangle)) {
        pick -= area(triangle);
        ++triangle;
    }
    // A uniform point of the triangle: the square's corner past the diagonal folds back in.
    float s = unit(random_), t = unit(random_);
    if (s + t > 1) {
        s = 1 - s;
        t = 1 - t;
    }
    const auto& origin = corner(triangle, 0);
    position = origin + (corner(triangle, 1) - origin) * s + (corner(triangle, 2) - origin) * t;
    Vector3 centre;
    for (const auto& vertex : v)
        centre = centre + vertex;
    centre = centre * (1.0f / static_cast<float>(v.size()));
    const auto outwards = position - centre;
    if (outwards.Magnitude() > 1e-6f)
        direction = outwards / outwards.Magnitude();
}

void ParticleSystem::Advance(float dt)
{
    if (paused_ || dt <= 0)
        return;
    // Age and move the live particles first; the ones born below start this frame.
    const float fall = Gravity * main.gravityModifier * dt;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= fall;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    float left = dt;
    while (emitting_ && left > 0) {
        // Steps end at the duration, so one long frame can span several loops: with duration 5,
        // time_ 4.9 and dt 0.3, a step of 0.1 closes the loop and 0.2 runs in the next.
        const float step = main.duration > 0 ? std::min(left, main.duration - time_) : left;
        time_ += step;
        left -= step;
        if (emission.enabled) {
            // Fractions carry over between frames: at rate 10 and steps of 0.016 s the debt grows
            // by 0.16, so the first particle comes on the seventh step and 0.12 remains.
            emitDebt_ += emission.rateOverTime * step;
            const int count = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(count);
            Emit(count);
            for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
                const Burst& burst = emission.bursts[i];
                while (burstsDone_[i] < std::max(1, burst.cycles)) {
                    // A burst at time 1 with 3 cycles and interval 0.5 fires at 1, 1.5 and 2; the
                    // counter lets a long step catch up on several.
                    const float at = burst.time + static_cast<float>(burstsDone_[i]) * burst.interval;
                    if (at > time_)
                        break;
                    Emit(burst.count);
                    ++burstsDone_[i];
                }
            }
        }
        if (main.duration > 0 && time_ >= main.duration) {
            if (main.loop) {
                time_ = 0;
                burstsDone_.assign(emission.bursts.size(), 0);
            } else {
                emitting_ = false;
            }
        } else if (main.duration <= 0) {
            emitting_ = main.loop;
        }
    }
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Update()
{
    if (const FrameLoop* loop = FrameLoop::TryCurrent())
        Advance(loop->GetClock().DeltaTime());
}

Color ParticleSystem::CurrentColor(const Particle& particle) const
{
    if (!colorOverLifetime.enabled)
        return particle.startColor;
    return particle.startColor * colorOverLifetime.color.Evaluate(particle.Age());
}

float ParticleSystem::CurrentSize(const Particle& particle) const
{
    if (!sizeOverLifetime.enabled || sizeOverLifetime.size.Keys().empty())
        return particle.startSize;
    return particle.startSize * sizeOverLifetime.size.Evaluate(particle.Age());
}

Rect ParticleSystem::FrameUv(const Particle& particle) const
{
    if (!textureSheetAnimation.enabled)
        return { 0, 0, 1, 1 };
    const int x = std::max(1, textureSheetAnimation.numTilesX);
    const int y = std::max(1, textureSheetAnimation.numTilesY);
    const int tiles = x * y;
    // On a 4 by 2 sheet with one cycle, age 0.7 gives 5.6, so frame 5: column 1, row 1, and a
    // rectangle starting at 0.25, 0. The modulo wraps further cycles.
    const int frame = static_cast<int>(std::floor(particle.Age() * static_cast<float>(tiles)
                          * static_cast<float>(std::max(1, textureSheetAnimation.cycleCount))))
        % tiles;
    const int column = frame % x;
    const int row = frame / x; // from the top
    const float w = 1.0f / static_cast<float>(x), h = 1.0f / static_cast<float>(y);
    return { static_cast<float>(column) * w, static_cast<float>(y - 1 - row) * h, w, h };
}

void ParticleSystem::QuadCorners(const Particle& particle, Vector3 (&corners)[4]) const
{
    const float half = CurrentSize(particle) / 2;
    const float angle = particle.rotation * DegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    const float offsets[4][2] = { { -half, half }, { half, half }, { half, -half }, { -half, -half } };
    for (int i = 0; i < 4; ++i) {
        const float ox = offsets[i][0], oy = offsets[i][1];
        corners[i] = particle.position + Vector3 { ox * c - oy * s, ox * s + oy * c, 0 };
    }
}

} // namespace engine
