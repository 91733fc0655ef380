/*
 * Drives the layer over the grid and owns the creature, the room, the progress bar and the face
 * pictures, some of them published as plain pointers in DefsGame. The constructor builds the
 * labels and panels, and init the game objects; init comes before show, since show and update
 * reach the grid through DefsGame::room. A text request only sets flags and positions, which
 * update then works through frame by frame: fade the old text out, fade in, type. While the screen
 * is hidden, none of its timers or fades advance.
 */
#include "game/core/ScreenGame.h"

#include "engine/bmp/Bmp.h"
#include "engine/Config.h"
#include "engine/Defs.h"
#include "engine/gui/GUIInterface.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/Main.h"
#include "platform/TextMarkup.h"

// This is markup, so it needs a label made with html on, as info_ is.
const std::string ScreenGame::CURSOR = "<font color='#ffffff'>_</font>";

namespace {
constexpr double kNoiseStart = -60;
constexpr double kNoiseEnd = 700;  // the screen height plus 60
constexpr double kNoiseSpeed = 12;
constexpr double kPromptPulse = 0.005;

Panel* addPicturePanel(const std::string& symbol, uint32_t group, double px, double py) {
    PanelDef def;
    def.group = group;
    def.parentFrame = Defs::GUI;
    def.spr = std::make_unique<Bmp>(symbol, false, true);
    return Defs::gui->addPanel(def, px, py);
}

Label* addCentredLabel(const std::string& text, bool html, double px, double py) {
    LabelDef def;
    def.text = text;
    def.html = html;
    def.color = 0xFFFFFF;
    def.format = &Defs::main->formatSize1;
    def.allign = 0;
    def.allignLocal = 0;
    Label* label = Defs::gui->addLabel(def, px, py);
    // Labels start fully transparent and become visible only through the fades in update.
    label->txt->alpha = 0;
    return label;
}
}  // namespace

ScreenGame::ScreenGame() {
    noise_ = addPicturePanel("gfx_noise2", Defs::GS_NONE, 0, kNoiseStart);
    noise_->spr()->bitmap()->alpha = 0.12;
    tvFrame_ = addPicturePanel("gfx_oldTV", Defs::GS_ALWAYS_SHOW, 180, 320);
    info_ = addCentredLabel("", true, 180, 200);
    tapToPlay_ = addCentredLabel("Tap to play", false, 180, 540);
    DefsGame::gamePoints = int(Config::getConfig("gamePoints", 0));
    noiseDelay_ = Utils::random() * 10;
}

ScreenGame::~ScreenGame() {
    // The states and the creature go before the grid they paint.
    hero_.reset();
    room_.reset();
    localProgressBar_.reset();
    // The bar is already gone and the face pictures go with the members after this body, so the
    // shared pointers are cleared here before they can dangle.
    DefsGame::localProgressBar = nullptr;
    DefsGame::zuboFaces.fill(nullptr);
}

void ScreenGame::init() {
    DefsGame::gameProgressPoints = 0;
    DefsGame::gameProgressLevel = DefsGame::calcGameProgressLevel();
    // Set 0 loads gfx_zubo0_1, set 1 gfx_zubo1_1 and so on. DefsGame only borrows the pictures.
    for (size_t i = 0; i < zuboFaces_.size(); ++i) {
        zuboFaces_[i] = std::make_unique<Bmp>("gfx_zubo" + std::to_string(i) + "_1", false, true);
        DefsGame::zuboFaces[i] = zuboFaces_[i].get();
    }
    localProgressBar_ = std::make_unique<LocalProgressBar>();
    DefsGame::localProgressBar = localProgressBar_.get();
    localProgressBar_->setProgressBarSize(0);
    hero_ = std::make_unique<Hero>();
    room_ = std::make_unique<Room>();
}

void ScreenGame::show(bool on) {
    visible_ = on;
    DefsGame::room->show(on);
}

// The old text stays in place until it has faded out, so the new point is stored rather than
// applied. An empty text only fades out and hides the label. A new text needs a point to be typed.
void ScreenGame::setTextAfterFade(const std::string& text, std::optional<Point> point) {
    isFadingOut_ = true;
    typingPos_ = 0;
    textToType_ = text;
    typingPoint_ = text.empty() ? std::nullopt : point;
    if (!text.empty()) {
        typingTimer_.reset();
        info_->show(true);
        isFadingIn_ = true;
    }
}

void ScreenGame::setText(const std::string& text) { info_->setText(text, true); }

void ScreenGame::setTextPosition(double px, double py) { info_->setPosition(px, py); }

// Switching off only withdraws the request; updateTapToPlay fades the label and hides it at zero.
void ScreenGame::showTapToPlay(bool on) {
    promptRequested_ = on;
    if (on) tapToPlay_->show(true);
}

void ScreenGame::update() {
    if (!visible_) return;
    updateNoise();
    updateInfoOpacity();
    updateTyping();
    updateTapToPlay();
    DefsGame::room->update();
}

// The timer is not reset until the sweep ends, so once past the delay it keeps the band moving
// each frame. From -60 the band takes 64 moves of 12 to reach 708, the first value not below 700;
// the next frame hides it and draws a new delay.
void ScreenGame::updateNoise() {
    noiseTimer_ += Defs::timeStep;
    if (noiseTimer_ < noiseDelay_) return;
    Bmp* band = noise_->spr();
    noise_->show(true);
    if (band->y < kNoiseEnd) {
        band->y += kNoiseSpeed;
        if (Utils::random() < 0.25) {
            const Color4V& c = DefsGame::allColors[size_t(Utils::randomRound(11))];
            Utils::setColor(band, c.red, c.green, c.blue, 1);
            band->bitmap()->alpha = 0.1 + Utils::random() * 0.2;
        }
        return;
    }
    band->y = kNoiseStart;
    noiseTimer_ = 0;
    noiseDelay_ = Utils::random() * 15;
    noise_->show(false);
}

// Fading out takes precedence, so a fade-in requested with it waits until the old text is gone.
// The text and position change at zero opacity, where the jump cannot be seen.
void ScreenGame::updateInfoOpacity() {
    double& alpha = info_->txt->alpha;
    if (isFadingOut_) {
        alpha -= DefsGame::CHANGE_COLOR_SPEED;
        if (alpha > 0) return;
        alpha = 0;
        isFadingOut_ = false;
        if (typingPoint_) {
            info_->txt->setTextColor(0xFFFFFF);
            info_->setText("_", true);
            info_->setPosition(typingPoint_->first, typingPoint_->second);
        } else {
            info_->show(false);
        }
    } else if (isFadingIn_) {
        alpha += DefsGame::CHANGE_COLOR_SPEED;
        if (!(alpha < 1)) isFadingIn_ = false;
    }
}

void ScreenGame::updateTyping() {
    if (isFadingOut_ || !(info_->txt->alpha > 0) || textToType_.empty() || !typingPoint_) return;
    // During the fade-in the step still runs on a finished text, so stepOver can be called with
    // the position at the end.
    if (!isFadingIn_ && typingPos_ >= textToType_.size()) return;
    if (typingTimer_.tick()) typeStep();
}

void ScreenGame::typeStep() {
    const std::string& text = textToType_;
    typingPos_ = TextMarkup::stepOver(text, typingPos_);  // a tag is never shown in part
    std::string shown = text.substr(0, typingPos_);
    // The cursor goes one character before the end: with abcd it follows a and ab, but not abc.
    if (typingPos_ + 1 < text.size()) shown += CURSOR;
    info_->setText(shown, true);
    info_->setPosition(typingPoint_->first, typingPoint_->second);
}

// The prompt swings between about 0.1 and 1, roughly 180 frames each way at 0.005 a frame. A
// prompt starting from zero while not rising spends one frame turning round.
void ScreenGame::updateTapToPlay() {
    double& alpha = tapToPlay_->txt->alpha;
    if (!promptRequested_) {
        if (alpha > 0) {
            alpha -= DefsGame::CHANGE_COLOR_SPEED;
            if (!(alpha > 0)) tapToPlay_->show(false);
        }
        return;
    }
    if (promptRising_) {
        alpha += kPromptPulse;
        if (!(alpha < 1)) promptRising_ = false;
    } else if (alpha > 0.1) {
        alpha -= kPromptPulse;
    } else {
        promptRising_ = true;
    }
}
