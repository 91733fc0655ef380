/*
 * Runs three independent effects above the game: a noise band that crosses the screen at random
 * intervals, an info text that fades out and is typed anew, and a pulsing prompt. Callers only set
 * requests and flags; update() does the visible work. The info text's fade is stepped before its
 * typing, because typing waits until the old text is gone and the label has begun to reappear.
 */
#include "game/core/Overlay.h"

#include "engine/Defs.h"
#include "engine/EngineContext.h"
#include "engine/gui/Gui.h"
#include "engine/gui/TextStyles.h"
#include "engine/Layers.h"
#include "engine/sprites/Sprite.h"
#include "engine/StoredSettings.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "platform/TextMarkup.h"

const std::string Overlay::CURSOR = "<font color='#ffffff'>_</font>";

namespace {
constexpr double kNoiseStart = -60;
constexpr double kNoiseEnd = 700;  // the screen height plus 60
constexpr double kNoiseSpeed = 12;
constexpr double kPromptPulse = 0.005;

Panel* addPicturePanel(EngineContext& ctx, const std::string& symbol, uint32_t group, double px, double py) {
    PanelDef def;
    def.group = group;
    def.parentFrame = &ctx.layers.gui;
    def.spr = std::make_unique<Sprite>(ctx, symbol, Sprite::Pixels::Transparent);
    return ctx.gui.addPanel(def, px, py);
}

Label* addCentredLabel(EngineContext& ctx, const std::string& text, bool html, double px, double py) {
    LabelDef def;
    def.text = text;
    def.html = html;
    def.color = 0xFFFFFF;
    def.format = &ctx.text.normal;
    def.anchor = 0;
    def.lineAlign = 0;
    Label* label = ctx.gui.addLabel(def, px, py);
    // Labels start transparent; the fades in the updates bring them up.
    label->txt->alpha = 0;
    return label;
}
}  // namespace

Overlay::Overlay(EngineContext& context) : ctx(context) {
    noise_ = addPicturePanel(ctx, "gfx_noise2", Defs::GS_NONE, 0, kNoiseStart);
    noise_->spr()->bitmap()->alpha = 0.12;
    tvFrame_ = addPicturePanel(ctx, "gfx_oldTV", Defs::GS_ALWAYS_SHOW, 180, 320);
    info_ = addCentredLabel(ctx, "", true, 180, 200);
    tapToPlay_ = addCentredLabel(ctx, "Tap to play", false, 180, 540);
    noiseDelay_ = ctx.random() * 10;
}

// Only stops or resumes the updates; what is on screen stays as it is.
void Overlay::show(bool on) { visible_ = on; }

// The old text stays until it has faded out, and only then does typing begin at the given point.
// An empty text drops the point, which makes the fade-out end by hiding the label.
void Overlay::setTextAfterFade(const std::string& text, std::optional<Point> point) {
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

// Replaces the text at once but leaves the typing state alone, so a text still being typed
// overwrites it at its next step.
void Overlay::setText(const std::string& text) { info_->setText(text, true); }

void Overlay::setTextPosition(double px, double py) { info_->setPosition(px, py); }

void Overlay::showTapToPlay(bool on) {
    // Must be worked out before the flag is overwritten, so that repeated requests do not raise
    // the label again.
    const bool anew = on && !promptRequested_;
    promptRequested_ = on;
    if (on) tapToPlay_->show(true);
    // A screen that releases the prompt before it shows leaves it attached, unseen, under what the next
    // state adds (a hint panel): each new request draws it on top again.
    if (anew) tapToPlay_->raise();
}

void Overlay::update() {
    if (!visible_) return;
    updateNoise();
    updateInfoOpacity();
    updateTyping();
    updateTapToPlay();
}

// Waits for the delay, then moves the band down 12 units an update: the 760 units from -60 to 700
// take 64 updates. The update after that puts it back on top, hides it and draws a new delay.
void Overlay::updateNoise() {
    noiseTimer_ += Defs::timeStep;
    if (noiseTimer_ < noiseDelay_) return;
    Sprite* band = noise_->spr();
    noise_->show(true);
    if (band->y < kNoiseEnd) {
        band->y += kNoiseSpeed;
        if (ctx.random() < 0.25) {
            // The index has to stay within the palette's 0 to 11.
            const Color& c = DefsGame::allColors[size_t(ctx.randomRound(11))];
            Utils::setColor(band, c.red, c.green, c.blue, 1);
            band->bitmap()->alpha = 0.1 + ctx.random() * 0.2;
        }
        return;
    }
    band->y = kNoiseStart;
    noiseTimer_ = 0;
    noiseDelay_ = ctx.random() * 15;
    noise_->show(false);
}

void Overlay::updateInfoOpacity() {
    double& alpha = info_->txt->alpha;
    if (isFadingOut_) {
        alpha -= DefsGame::CHANGE_COLOR_SPEED;
        if (alpha > 0) return;
        alpha = 0;
        isFadingOut_ = false;
        // The text is invisible at this moment, so the swap to a lone cursor at the new place is
        // not seen.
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

void Overlay::updateTyping() {
    // On the update that ends the fade-out the alpha is exactly 0, so the first letter waits for
    // the fade-in's first step.
    if (isFadingOut_ || !(info_->txt->alpha > 0) || textToType_.empty() || !typingPoint_) return;
    if (!isFadingIn_ && typingPos_ >= textToType_.size()) return;
    if (typingTimer_.tick()) typeStep();
}

void Overlay::typeStep() {
    const std::string& text = textToType_;
    typingPos_ = TextMarkup::stepOver(text, typingPos_);  // a tag is never shown in part
    typed_.assign(text, 0, typingPos_);
    // The cursor is left out one character early: in a text of 5 it follows positions up to 3, and
    // is absent at 4 and 5.
    if (typingPos_ + 1 < text.size()) typed_ += CURSOR;
    info_->setText(typed_, true);
    info_->setPosition(typingPoint_->first, typingPoint_->second);
}

void Overlay::updateTapToPlay() {
    double& alpha = tapToPlay_->txt->alpha;
    if (!promptRequested_) {
        // Once the alpha has run out this is skipped, so the label is hidden a single time per
        // release.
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
        // The fall stops near 0.1 so that the prompt never vanishes while requested; from 1 it
        // takes about 180 updates.
        alpha -= kPromptPulse;
    } else {
        // Also reached when a new request finds the alpha at 0 and the pulse falling: one update
        // turns it round.
        promptRising_ = true;
    }
}
