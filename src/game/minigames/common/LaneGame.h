#pragma once
#include <algorithm>
#include <string>
#include <utility>

#include "engine/Defs.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/minigames/common/DirectionHint.h"
#include "game/minigames/common/SideButtons.h"
#include "game/minigames/MiniGame.h"

class Label;
class Sound;

// For a lane game with no phases of its own.
enum class SinglePhase { Start = 1 };

// The lane games: the creature stands in a row and steps a column left or right with the two buttons at
// the bottom, a "<  >" hint beside it until its first move, and the bar fills with the time survived.
// A game fills its field in newField() and runs its frames in runFrame().
template <typename Phase = SinglePhase>
class LaneGame : public PhasedMiniGame<Phase> {
public:
    LaneGame(GameContext& context, std::string name, int creatureRow, double runTime)
        : PhasedMiniGame<Phase>(context, std::move(name)), creatureRow_(creatureRow), runTime_(runTime) {
        sndBtnLeft_ = this->ctx.sound.createSound("sfx_selectFace");
    }

    void onActivate(Report) final {
        this->ctx.sound.loadGameMusic("sfx_loop3");
        this->ctx.sound.fadeInGameMusic();
        Creature& creature = this->ctx.creature;
        creature.setPosition(creature.startX, creatureRow_);
        creature.fadesToTarget = true;
        creature.show(true);
        this->ctx.overlay.setTextAfterFade(this->instruction, Overlay::Point{180, 100});
        DefsGame::drawBackground(this->ctx.grid);
        if (this->hintCounter < 2) {
            lblDir = DirectionHint::add(this->ctx, hintX(), hintY());
            this->addHint("gfx_HintTouchButtons2", 180, 590);
        }
        isDirHide = false;
        timerRun = 0;
        newField();
        SideButtons::paint(this->ctx.grid);
    }

    void onDeactivate() final {
        DirectionHint::remove(this->ctx.gui, lblDir);
        clearField();
    }

    Label* lblDir = nullptr;
    bool isDirHide = false;  // set by the first move: the hint fades out
    double timerRun = 0;

protected:
    static constexpr double kMoveZoneY = Defs::scrHeight - 140;  // presses below this line are moves

    virtual void newField() = 0;  // at activation, before the buttons are painted
    virtual void clearField() {}  // at deactivation
    virtual void runFrame() = 0;  // every frame of play until `done`
    // Whether stepping into `column` loses.
    virtual bool blocked(int) const { return false; }
    // After a step, for games whose row depends on the column.
    virtual void settle() {}

    // Adds the frame to the time survived; true once it is up and the game won.
    bool timeUp() {
        timerRun += Defs::timeStep;
        this->ctx.timeBar.set(timerRun / runTime_);
        if (timerRun < runTime_) return false;
        this->done(true);
        return true;
    }

    bool pressedButtons() const { return this->ctx.pointer.leftDown && this->ctx.pointer.y > kMoveZoneY; }

    // A press on the buttons steps the creature toward its side, never off the grid; true when it lost.
    bool steer() {
        this->ctx.sound.playSound(sndBtnLeft_, 0, 0.5);
        isDirHide = true;
        Creature& creature = this->ctx.creature;
        this->ctx.grid.setColor(creature.currentX, creature.currentY, 0.5, 0.5, 0.5);
        const bool right = this->ctx.pointer.x > Defs::scrHalfWidth;
        SideButtons::light(this->ctx.grid, !right, right);
        const int column = creature.currentX + (right ? 1 : -1);
        if (blocked(column)) {
            this->done(false);
            return true;
        }
        creature.setPosition(std::clamp(column, 0, kGridColumns - 1), creature.currentY);
        settle();
        DirectionHint::place(lblDir, hintX(), hintY());
        return false;
    }

    void releaseButtons() {
        if (this->ctx.pointer.leftUp) SideButtons::light(this->ctx.grid, false, false);
    }

    void fadeHintAfterMove() {
        if (isDirHide) DirectionHint::fadeOut(lblDir);
    }

private:
    void waiting() final {
        if (this->hintPanel) DirectionHint::fadeIn(lblDir);
    }
    void onStart() final { this->ctx.creature.fadesToTarget = false; }
    void play() final {
        if (this->isOver())
            DirectionHint::fadeOut(lblDir);
        else
            runFrame();
    }

    // The hint stands on the creature's cell, its signs either side.
    double hintX() const { return 40.0 * this->ctx.creature.currentX + 20; }
    double hintY() const { return 40.0 * this->ctx.creature.currentY + 17; }

    const int creatureRow_;
    const double runTime_;
    Sound* sndBtnLeft_;
};
