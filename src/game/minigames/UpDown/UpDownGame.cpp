#include "game/minigames/UpDown/UpDownGame.h"

#include <algorithm>

#include "engine/Defs.h"
#include "engine/gui/Gui.h"
#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"
#include "game/minigames/common/DirectionHint.h"

namespace {
constexpr CellArea kLanes{0, UpDownGame::LANE_TOP, kGridColumns - 1, UpDownGame::LANE_BOTTOM};
}  // namespace

UpDownGame::UpDownGame(GameContext& context) : MiniGame(context, "HeroStateUpDown"), arrColor(DefsGame::allColors) {
    instruction = "Avoid colored pixels";
    sndBtnLeft = ctx.sound.createSound("sfx_selectFace");
}

void UpDownGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop3");
    ctx.sound.fadeInGameMusic();
    Creature& creature = ctx.creature;
    creature.setPosition(CREATURE_X, LANE_TOP);
    creature.setTargetColor(1, 1, 1);
    creature.fadesToTarget = true;
    creature.show(true);
    ctx.grid.paint(DefsGame::gameBoard, kLanes);
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{180, 100});
    for (int x = 0; x < kGridColumns; ++x) {
        ctx.grid.setCellTargetColor(x, LANE_TOP - 1, 1, 1, 1);
        ctx.grid.setCellTargetColor(x, LANE_BOTTOM + 1, 1, 1, 1);
    }
    isDirHide = false;
    addHint("gfx_HintTouch", 180, 460);
    if (hintPanel) addSign();

    moveCounter = 0;
    timeMove = FrameTimer(delayMoveFor(ctx.run.level));
    arrBlocks.clear();
    holeCounter = 0;
    timerRun = 0;
}

void UpDownGame::onDeactivate() {
    DirectionHint::remove(ctx.gui, lblDir);
}

void UpDownGame::waiting() {
    // Unlike the lane games' hint this one is not clamped, and may end a step above 1.
    if (hintPanel && lblDir && lblDir->txt->alpha < 1) lblDir->txt->alpha += DefsGame::CHANGE_COLOR_SPEED;
}

void UpDownGame::onStart() { ctx.creature.fadesToTarget = false; }

void UpDownGame::play() {
    if (isOver()) {
        DirectionHint::fadeOut(lblDir);
        return;
    }
    if (step() && isDirHide) DirectionHint::fadeOut(lblDir);
}

bool UpDownGame::step() {
    // Time first: a press on the frame of the win does not count.
    timerRun += Defs::timeStep;
    ctx.timeBar.set(timerRun / delayRun);
    if (timerRun >= delayRun) {
        timerRun = 0;
        done(true);
        return false;
    }
    if (ctx.pointer.leftDown && !switchLane()) return false;
    if (timeMove.tick() && !scrollStep()) return false;
    return true;
}

bool UpDownGame::switchLane() {
    ctx.sound.playSound(sndBtnLeft);
    isDirHide = true;
    Creature& creature = ctx.creature;
    ctx.grid.setColor(creature.currentX, creature.currentY, 0.5, 0.5, 0.5);
    creature.setPosition(creature.currentX, creature.currentY == LANE_TOP ? LANE_BOTTOM : LANE_TOP);
    placeSign();
    if (!checkCollision()) return true;
    done(false);
    return false;
}

bool UpDownGame::scrollStep() {
    ++moveCounter;
    ctx.grid.paint(DefsGame::gameBoard, kLanes, moveCounter, true);
    for (int x = 0; x < kGridColumns; ++x)
        for (int y : {LANE_TOP - 1, LANE_BOTTOM + 1}) {
            ctx.grid.setColor(x, y, 1, 1, 1);
            ctx.grid.setCellTargetColor(x, y, 1, 1, 1);
        }
    // After a block at least one empty step, so two blocks never come in successive columns.
    if (holeCounter != 0 && ctx.random() > 0.3) {
        addBlock();
        holeCounter = 0;
    } else {
        ++holeCounter;
    }
    for (Block& b : arrBlocks) --b.idX;
    if (checkCollision()) {
        done(false);
        return false;
    }
    auto gone = std::find_if(arrBlocks.begin(), arrBlocks.end(), [](const Block& b) { return b.idX < 0; });
    if (gone != arrBlocks.end()) arrBlocks.erase(gone);
    drawCollision();
    return true;
}

bool UpDownGame::checkCollision() const {
    const Creature& creature = ctx.creature;
    return std::any_of(arrBlocks.begin(), arrBlocks.end(),
                       [&creature](const Block& b) { return b.idX == creature.currentX && b.idY == creature.currentY; });
}

void UpDownGame::addBlock() {
    const Color& color = arrColor[size_t(ctx.randomRound(11))];
    const int lane = LANE_TOP + ctx.randomRound(1);
    arrBlocks.push_back(Block{kGridColumns, lane, color});
}

void UpDownGame::drawCollision() {
    for (const Block& b : arrBlocks) {
        ctx.grid.setColor(b.idX, b.idY, b.color.red, b.color.green, b.color.blue);
        ctx.grid.setCellTargetColor(b.idX, b.idY, b.color.red, b.color.green, b.color.blue);
    }
}

// The lane-switch sign: "<" and ">" turned upright into an up and a down mark, shown with the hint.
void UpDownGame::addSign() {
    LabelDef def;
    def.text = "<          >";
    def.format = &ctx.text.normal;
    def.color = 0xFFFFFF;
    def.anchor = 0;
    def.lineAlign = 0;
    lblDir = ctx.gui.addLabel(def, 0, 0);
    lblDir->txt->rotation = 90;
    // Our face sets the marks further apart than the sign was laid out for; grown a little, the two
    // marks stand just outside the walls, above and below both lanes, instead of on the walls.
    const double length = lblDir->txt->textWidth(), mark = length / 12;  // twelve characters of one width
    const double walls = 40.0 * (LANE_BOTTOM - LANE_TOP + 3);
    lblDir->txt->scaleX = lblDir->txt->scaleY = std::max(1.0, (walls + 8) / (length - 2 * mark));
    placeSign();
    lblDir->show(true);
    lblDir->txt->alpha = 0;
}

// Its ink centred in the column left of the creature and on the two lanes: turned a quarter clockwise
// about its top-left corner, the text runs downward and left of its x.
void UpDownGame::placeSign() {
    if (!lblDir) return;
    TextField& t = *lblDir->txt;
    t.x = 40.0 * ctx.creature.currentX - 20 + t.inkMiddle() * t.scaleY;
    t.y = 40.0 * LANE_BOTTOM - t.width() / 2;
}
