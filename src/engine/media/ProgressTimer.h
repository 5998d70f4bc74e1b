#pragma once
// Shows part of a sprite by a percentage (0 to 100): radial, sweeping from
// twelve o'clock around the midpoint (clockwise, or counter-clockwise when
// reversed), or bar, growing from the midpoint along the change rate's axes.
#include "engine/core/scene/Node.h"
#include "engine/core/action/ProgressTarget.h"
#include "engine/media/Sprite.h"

#include <vector>

namespace vex {

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    static RefPtr<ProgressTimer> create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Counter-clockwise for radial timers.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }
    // Fractions of the sprite (0..1 each).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Bar only: 1 on an axis grows along it, 0 keeps it full.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    // The shown polygon in fractions of the sprite's quad (a fan around the
    // first point for radial, a quad for bar); empty at 0.
    std::vector<Vec2> shownPolygon() const;
    // The same into `poly`, which keeps its storage from draw to draw.
    void shownPolygon(std::vector<Vec2>& poly) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // Its shape follows state that marks nothing.
    bool canKeepDrawing() const override { return false; }
    const char* typeName() const override { return "ProgressTimer"; }
    const std::string* dumpImage() const override { return _sprite ? _sprite->dumpImage() : nullptr; }
    // "percentage"; a radial one adds "arc": the drawn part in world points,
    // {"centre", "radius" (half its width), "start" (clockwise degrees from
    // straight up), "sweep" (degrees, negative counter-clockwise)}.
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    ProgressTimer();

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    bool _reverse = false;
    float _percentage = 0.f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
    std::vector<QuadVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Vec2> _poly;
};

}  // namespace vex
