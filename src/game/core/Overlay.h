#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/FrameTimer.h"

class Label;
class Panel;
struct EngineContext;

// What lies over the grid for the whole run: the instruction typed letter by letter with a cursor, the
// pulsing "Tap to play", a noise band that sweeps down now and then and the TV frame over everything.
class Overlay {
public:
    using Point = std::pair<double, double>;

    explicit Overlay(EngineContext& ctx);

    void show(bool on);
    void setTextAfterFade(const std::string& text = "", std::optional<Point> point = std::nullopt);
    void setText(const std::string& text);
    void setTextPosition(double px, double py);
    void showTapToPlay(bool on);
    void update();

    Label* infoLabel() const { return info_; }
    Label* tapToPlayLabel() const { return tapToPlay_; }
    Panel* noisePanel() const { return noise_; }
    bool isVisible() const { return visible_; }
    static const std::string CURSOR;

private:
    EngineContext& ctx;
    void updateNoise();
    void updateInfoOpacity();
    void updateTyping();
    void typeStep();
    void updateTapToPlay();

    Panel* noise_ = nullptr;
    Panel* tvFrame_ = nullptr;
    Label* info_ = nullptr;
    Label* tapToPlay_ = nullptr;

    bool visible_ = false;
    std::string textToType_;
    std::string typed_;  // the part shown so far, kept for its storage
    std::optional<Point> typingPoint_;
    bool isFadingOut_ = false;
    bool isFadingIn_ = false;
    size_t typingPos_ = 0;
    FrameTimer typingTimer_{0.05};
    bool promptRequested_ = false;
    bool promptRising_ = false;
    double noiseTimer_ = 0;
    double noiseDelay_ = 0;
};
