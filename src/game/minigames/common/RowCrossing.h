#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameTimer.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/minigames/common/RowGroups.h"
#include "game/minigames/MiniGame.h"

class DisplayObject;
class Sound;

enum class CrossingPhase {
    Start = 1,  // the field is shown; hopping begins a second after the tap
    Hop = 2,
};

// The crossing games: every tap hops the creature one row forward and the field of `Line`s (grass or a
// special row, bottom row first) slides down under it; each hop adds to the bar, full wins. A game says
// how its rows look, move, and where the creature stands safely.
template <typename Line>
class RowCrossing : public PhasedMiniGame<CrossingPhase> {
public:
    using Phase = CrossingPhase;
    static constexpr int CREATURE_ROW = 12;
    static constexpr double HOP_GAIN = 0.045;
    static constexpr double waitDelay = 1;
    static inline const Color GRASS{0.1, 0.8, 0.1};

    void onActivate(Report) final {
        phase = Phase::Start;
        this->ctx.sound.loadGameMusic("sfx_loop5");
        this->ctx.sound.fadeInGameMusic();
        Creature& creature = this->ctx.creature;
        creature.setPosition(creature.startX, CREATURE_ROW);
        creature.setTargetColor(1, 1, 1);
        creature.fadesToTarget = true;
        creature.show(true);
        this->ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 20});
        waitTime_.reset();
        initCars();
        onNewField();
        addHint("gfx_HintTouch", 300, 520, hintLayer());
    }

    void onDeactivate() final {
        cars.clear();
    }

    // Special rows in a row between the groups of three grass lines.
    static int rowsInGroup(int level) { return 1 + level; }

    std::vector<Line> cars;  // bottom row first
    RowGroups rowGroups;
    int currentLineIndex = 1;

protected:
    // The title reads "Cross The <what>", `what` in its own colour; the bar starts at `startBar`.
    RowCrossing(GameContext& context, std::string name, const std::string& what, const std::string& whatColor,
                double startBar)
        : PhasedMiniGame<CrossingPhase>(context, std::move(name)), startBar_(startBar) {
        instruction = std::string("<font color='#ffffff'>Cross The </font>") + "<font color='" + whatColor + "'>" +
                   what + "</font>" + "<font color='#ffffff'></font>";
        sndJump = this->ctx.sound.createSound("sfx_frogJump");
    }

    // Paints one cell of the field: at once, or as the target it fades to.
    void paintCell(int x, int y, const Color& c, bool instant) {
        Grid& grid = this->ctx.grid;
        if (instant) grid.setColor(x, y, c.red, c.green, c.blue);
        else grid.setCellTargetColor(x, y, c.red, c.green, c.blue);
    }

private:
    virtual void addLine(int row, bool special) = 0;
    virtual void moveLines() = 0;  // one frame of the cars or logs
    virtual void drawField(bool instant) = 0;
    virtual bool isSafe() const = 0;  // where the creature stands now
    virtual void onSafeFrame() {}     // after a frame's move that left the creature safe
    virtual void onHop() {}           // before the field moves down
    virtual void onNewField() {}      // once the field is drawn in activate
    virtual DisplayObject* hintLayer() const { return nullptr; }

    void onStart() override {
        this->ctx.timeBar.set(startBar_);
        this->ctx.creature.fadesToTarget = false;
    }

    void play() override {
        if (isOver()) return;
        if (phase == Phase::Start) {
            if (waitTime_.tick()) startHopping();
        } else if (phase == Phase::Hop) {
            hopFrame();
        }
    }

    // From now on the landscape is painted directly; only the bar row keeps fading.
    void startHopping() {
        phase = Phase::Hop;
        this->ctx.grid.setFadingAll(false);
        for (int x = 0; x < kGridColumns; ++x) this->ctx.grid.setCellFading(x, 0, true);
    }

    void hopFrame() {
        if (this->ctx.pointer.leftDown && !hop()) return;
        moveLines();
        drawField(true);
        if (!isSafe()) {
            done(false);
            return;
        }
        onSafeFrame();
    }

    // False when the hop ended the game.
    bool hop() {
        this->ctx.sound.playSound(sndJump);
        onHop();
        roadMove();
        drawField(true);
        // What lies under the landing cell counts before the bar, even on the filling hop.
        if (!isSafe()) {
            done(false);
            return false;
        }
        this->ctx.timeBar.add(HOP_GAIN);
        if (this->ctx.timeBar.value >= 1) {
            done(true);
            return false;
        }
        return true;
    }

    // The creature starts on six lines of grass; the rows above it are drawn from the groups.
    void initCars() {
        cars.clear();
        for (int row = kGridRows - 1; row > FIRST_DRAWN_ROW; --row) addLine(row, false);
        rowGroups.start(rowsInGroup(this->ctx.run.level));
        for (int row = FIRST_DRAWN_ROW; row >= 1; --row) {
            currentLineIndex = row;
            roadAdd();
        }
        currentLineIndex = 1;
        drawField(false);
    }

    void roadAdd() { addLine(currentLineIndex, rowGroups.next(rowsInGroup(this->ctx.run.level))); }

    void roadMove() {
        for (Line& line : cars) ++line.idY;
        const auto gone = std::find_if(cars.begin(), cars.end(), [](const Line& l) { return l.idY >= kGridRows; });
        if (gone != cars.end()) cars.erase(gone);
        roadAdd();
    }

    static constexpr int FIRST_DRAWN_ROW = 9;

    const double startBar_;
    FrameTimer waitTime_{waitDelay};
    Sound* sndJump;
};
