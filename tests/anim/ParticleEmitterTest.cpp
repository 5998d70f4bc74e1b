/*
 * Exercises particle definitions and the emitter without any scene or renderer. Definitions are
 * parsed from a fixture or from inline JSON, then handed to an emitter together with a seed. The
 * tests step the emitter by hand with a fixed time step, so emission, ageing and death can be
 * counted in whole steps. The seed is the source of variation between runs, which lets two
 * emitters be compared particle by particle.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimTestFiles.h"
#include "engine/anim/ParticleEmitter.h"

namespace vex {
namespace {

// Returns a copy that the tests may alter freely. When parsing fails, the reason is recorded as a
// test failure and a default definition comes back, so callers need no null check.
ParticleDefinition burst() {
    std::string why;
    auto def = ParticleDefinition::parse(test::readFixture("burst.json"), test::animFixture("burst.json"), &why);
    EXPECT_NE(def, nullptr) << why;
    return def ? *def : ParticleDefinition();
}

TEST(ParticleDefinition, ReadsTheFileAndDefaultsTheRest) {
    ParticleDefinition d = burst();
    EXPECT_EQ(d.texture, test::animFixture("spark.png"));
    EXPECT_FLOAT_EQ(d.duration, 0.2f);
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(d.gravityY, -100);
    EXPECT_EQ(d.blend, ParticleBlend::Additive);
    std::string why;
    auto bare = ParticleDefinition::parse("{\"blend\": \"normal\", \"positionType\": \"grouped\"}", "x.json", &why);
    ASSERT_NE(bare, nullptr) << why;
    EXPECT_EQ(bare->blend, ParticleBlend::Normal);
    EXPECT_EQ(bare->positionType, ParticlePositionType::Grouped);
    EXPECT_FLOAT_EQ(bare->emissionRate, 60);
    EXPECT_EQ(bare->texture, "");
}

// Each text breaks one rule, and the reason is compared as a substring, so the rest of a message
// may change without touching this table.
TEST(ParticleDefinition, MalformedDefinitionsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"{\"duration\": -2}", "'duration' must be -1 or at least 0"},
        {"{\"maxParticles\": 1000000}", "'maxParticles' must be 0 to"},
        {"{\"maxParticles\": 1.5}", "'maxParticles' is not an integer"},
        {"{\"emissionRate\": -1}", "'emissionRate' is negative"},
        {"{\"life\": -1}", "must not be negative"},
        {"{\"startColor\": [1, 1, 1]}", "'startColor' is not a list of 4 numbers"},
        {"{\"gravity\": \"down\"}", "'gravity' is not a list of 2 numbers"},
        {"{\"blend\": \"screen\"}", "'blend' must be"},
        {"{\"positionType\": 1}", "'positionType' is not a string"},
        {"{\"texture\": \"/tmp/spark.png\"}", "'texture' must name a file inside"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so a reason left by the case before cannot satisfy this one.
        std::string why;
        EXPECT_EQ(ParticleDefinition::parse(c.text, "p.json", &why), nullptr) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
}

// At 60 steps a second, 0.2 s is 12 steps; the 13th leaves room for rounding in the summed time. A
// particle born at the very end lives up to 0.4 s, which is 24 steps, and one more is allowed for
// the same reason.
TEST(ParticleEmitter, FiniteDurationStopsEmittingAndFinishesWhenTheLastParticleDies) {
    ParticleEmitter e(burst(), 7);
    int steps = 0;
    size_t most = 0;
    bool stoppedAt02 = false;
    // The cap of 600 steps turns an emitter that fails to finish into a failed test instead of an
    // endless loop.
    while (!e.isFinished() && steps < 600) {
        e.update(1.0f / 60, 0, 0);
        ++steps;
        most = std::max(most, e.getParticleCount());
        // Looked at once, right after step 13, because by the end of the loop the emitter is
        // inactive in any case.
        if (steps == 13) stoppedAt02 = !e.isActive();
    }
    EXPECT_TRUE(e.isFinished());
    EXPECT_TRUE(stoppedAt02) << "0.2 s of emission: inactive after 13 steps of 1/60";
    EXPECT_GT(most, 10u);
    EXPECT_LE(most, 50u);
    // Emission ends after 0.2 s; the longest life is 0.4 s.
    EXPECT_LE(steps, 13 + 25);
}

// Two emitters share seed 42 and must match exactly, hence EXPECT_EQ on floats; the third, with
// seed 43, shows that the seed has an effect at all.
TEST(ParticleEmitter, SameSeedGivesTheSameParticles) {
    ParticleEmitter a(burst(), 42), b(burst(), 42), c(burst(), 43);
    for (int i = 0; i < 10; ++i) {
        a.update(1.0f / 60, 5, 5);
        b.update(1.0f / 60, 5, 5);
        c.update(1.0f / 60, 5, 5);
    }
    // Both asserts guard the loop below: equal counts make the shared index valid, and a count
    // above zero keeps the comparison from being empty.
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    ASSERT_GT(a.getParticleCount(), 0u);
    bool differs = false;
    for (size_t i = 0; i < a.getParticleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].x, b.particles()[i].x);
        EXPECT_EQ(a.particles()[i].y, b.particles()[i].y);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        EXPECT_EQ(a.particles()[i].color.g, b.particles()[i].color.g);
        // The third emitter may hold fewer particles, so the index is checked against its own
        // count first.
        if (i < c.getParticleCount() && c.particles()[i].x != a.particles()[i].x) differs = true;
    }
    EXPECT_TRUE(differs) << "another seed gives other particles";
}

// A duration of -1 means emission without end: 600 steps are 10 s, far past the fixture's 0.2 s.
// After stopSystem the living particles still have to die, and 60 steps cover their 0.4 s.
// resetSystem then makes the emitter active again with no particles.
TEST(ParticleEmitter, EndlessSystemRunsUntilStopped) {
    ParticleDefinition d = burst();
    d.duration = -1;
    ParticleEmitter e(d, 1);
    for (int i = 0; i < 600; ++i) e.update(1.0f / 60, 0, 0);
    EXPECT_TRUE(e.isActive());
    EXPECT_FALSE(e.isFinished());
    EXPECT_LE(e.getParticleCount(), 50u);
    e.stopSystem();
    for (int i = 0; i < 60 && !e.isFinished(); ++i) e.update(1.0f / 60, 0, 0);
    EXPECT_TRUE(e.isFinished());
    e.resetSystem();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.getParticleCount(), 0u);
}

TEST(ParticleEmitter, ParticlesFallUnderGravityAndFade) {
    // The variances that matter here are set to zero, so the one particle follows a path that can
    // be worked out by hand.
    ParticleDefinition d;
    d.duration = 0;  // one frame of emission
    d.emissionRate = 1000;
    // In a step of 0.01 s a rate of 1000 would ask for 10 particles; the limit keeps it to one.
    d.maxParticles = 1;
    d.life = 1;
    d.lifeVar = 0;
    d.speed = 0;
    d.speedVar = 0;
    d.angleVar = 0;
    d.startSizeVar = 0;
    d.gravityX = 0;
    d.gravityY = -100;
    d.startColor = {1, 1, 1, 1};
    d.endColor = {1, 1, 1, 0};
    ParticleEmitter e(d, 3);
    e.update(0.01f, 0, 0);
    ASSERT_EQ(e.getParticleCount(), 1u);
    // With the first step this makes 0.5 s. A fall under 100 units/s² covers about 0.5 * 100 *
    // 0.25 = 12.5, beyond the -10 asked for, and alpha is halfway from 1 to 0 over a life of 1 s.
    // The tolerance of 0.02 covers a step more or less in the particle's age.
    for (int i = 0; i < 49; ++i) e.update(0.01f, 0, 0);
    const Particle& p = e.particles()[0];
    EXPECT_LT(p.y, -10.0f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

}  // namespace
}  // namespace vex
