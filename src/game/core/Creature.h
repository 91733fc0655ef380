#pragma once
#include <array>
#include <memory>

#include "engine/Actor.h"
#include "engine/Color.h"
#include "engine/Pulse.h"
#include "engine/sprites/Sprite.h"

struct EngineContext;
struct RunState;

// Zubo: a glowing face on a grid cell showing one of five emotions of the worn face set. It fades toward a
// target colour and pops in when shown.
class Creature : public Actor {
public:
    static constexpr int FACE_NORMAL = 0;
    static constexpr int FACE_GOOD = 1;
    static constexpr int FACE_BAD = 2;
    static constexpr int FACE_HAPPY = 3;
    static constexpr int FACE_SAD = 4;

    // Wears the run's face set.
    Creature(EngineContext& ctx, RunState& run);
    ~Creature() override;

    // Puts on a face set, marks it owned and stores both; nothing when it is worn already.
    void setFace(int faceSet);
    void show(bool on) override;
    void setSprGrow(bool grow);
    void setFaceEmotion(int emotion);
    void setPosition(double cellX, double cellY) override;  // cell coordinates
    void setTargetColor(double r, double g, double b, double a = 1);
    void setColor(double r, double g, double b, double a = 1);
    void update() override;

    const int startX = 4;
    const int startY = 7;
    int currentX = 4;
    int currentY = 7;
    bool fadesToTarget = true;

    int emotion() const { return emotion_; }
    const Color& color() const { return color_; }
    const Color& targetColor() const { return targetColor_; }
    Sprite* glow() const { return glow_.get(); }
    double scale() const { return spr ? spr->scaleX : 1; }
    bool isGrowing() const { return isGrow_; }

private:
    void setScale(double s);
    void tint();
    void stepScale();
    void stepColor();
    void stepGlow();

    EngineContext& ctx;
    RunState& run_;  // the worn and owned face sets
    int wornSet_ = -1;
    std::array<std::unique_ptr<Sprite>, 5> faces_;
    std::unique_ptr<Sprite> glow_;
    Color color_{0, 0, 0, 0};
    Color targetColor_{0, 0, 0, 0};
    int emotion_ = FACE_NORMAL;
    bool isGrow_ = false;
    bool isShrink_ = false;
    Pulse glowPulse_{0, 0.1, 0.6, 0.005};
};
