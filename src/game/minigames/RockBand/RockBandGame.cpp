/*
 * Drops coloured notes down three lanes and judges each against the lane the player has chosen.
 * Each frame play() reads the buttons first and then, when timerSample fires, moves all notes one
 * row, judges those past the hit line and may add a new one. currIDX holds the chosen lane as its
 * middle column, the same value a note keeps in idX, so a hit is a plain comparison. Since presses
 * are read first, a lane change still counts for a note judged in that frame.
 */
#include "game/minigames/RockBand/RockBandGame.h"

#include "engine/Pointer.h"
#include "engine/SoundEngine.h"
#include "game/core/Creature.h"
#include "game/core/Grid.h"
#include "game/core/Overlay.h"
#include "game/core/TimeBar.h"

namespace {
struct Lane {
    int column;
    double r, g, b;  // the note's colour and the lit button; the dim button is 0.6 of it
};
// Each lane is three cells wide around its column, so together they cover columns 0 to 8. laneOf()
// and pressButtons() use the same numbers 1, 4 and 7 and must change along with them.
constexpr std::array<Lane, 3> kLanes{{{1, 1, 1, 0}, {4, 0, 1, 0}, {7, 0, 1, 1}}};
constexpr double kDim = 0.6;
constexpr double kTextX = 180, kTextY = 200;

int laneOf(int column) { return column == 1 ? 0 : column == 4 ? 1 : 2; }
}  // namespace

RockBandGame::RockBandGame(GameContext& context) : MiniGame(context, "HeroStateRockBand") {
    instruction = "Press right color";
    sounds = {ctx.sound.createSound("sfx_Gblock1a"), ctx.sound.createSound("sfx_Gblock2a"),
              ctx.sound.createSound("sfx_Gblock3a")};
}

void RockBandGame::onActivate(Report) {
    ctx.sound.loadGameMusic("sfx_loop2");
    ctx.sound.fadeInGameMusic();
    const int level = ctx.run.level;
    arr.clear();
    // The timer is rebuilt because its delay depends on the level: 0.466 s per step at level 1,
    // 0.452 s at level 2.
    timerSample = FrameTimer{delaySampleAt(level)};
    newSampleChance = newSampleChanceAt(level);
    laneSpace.fill(0);

    Creature& creature = ctx.creature;
    creature.setPosition(4, HIT_ROW);
    creature.setTargetColor(1, 1, 1);
    creature.show(true);

    DefsGame::drawBackground(ctx.grid);
    for (int x = 0; x < kGridColumns; ++x) {
        const double g = (x == 1 || x == 4 || x == 7) ? 0.5 : 0.2;
        ctx.grid.setCellTargetColor(x, HIT_ROW, g, g, g);
    }
    ctx.overlay.setTextAfterFade(instruction, Overlay::Point{kTextX, kTextY});
    // Matches the creature's starting column above; the two must agree, as notes are judged by
    // currIDX and not by where the creature stands.
    currIDX = 4;
    initButtons();
}

void RockBandGame::onDeactivate() {
    arr.clear();
}

void RockBandGame::onStart() { ctx.creature.fadesToTarget = true; }

void RockBandGame::play() {
    if (isOver()) return;

    shakeText();
    pressButtons();
    if (timerSample.tick()) stepSamples();
}

void RockBandGame::shakeText() {
    // The closer the bar is to full, the harder the (fading) instruction shakes.
    const double a = 1 + 4 * ctx.timeBar.value;
    // Named variables fix the order of the four draws, which C++ leaves open between the arguments
    // of one call. Each difference can go either way, so the text shakes around its resting place.
    const double r1 = ctx.random(), r2 = ctx.random(), r3 = ctx.random(), r4 = ctx.random();
    ctx.overlay.setTextPosition(kTextX + (r1 - r2) * a, kTextY + (r3 - r4) * a);
}

void RockBandGame::pressButtons() {
    if (!ctx.pointer.left) return;
    if (Grid::rowAt(ctx.pointer.y) < BUTTONS_TOP) return;
    const int column = Grid::columnAt(ctx.pointer.x);
    // Columns beyond either edge fall into the outer lanes, so currIDX can only become 1, 4 or 7.
    currIDX = column <= 2 ? 1 : column <= 5 ? 4 : 7;
    ctx.creature.setPosition(currIDX, HIT_ROW);
    ctx.creature.setFaceEmotion(Creature::FACE_NORMAL);
    buttonsSetColor();
}

// A note is painted on its current row and then moved, so it glows on row 11 and is judged in the
// same step, on becoming 12. Row 0 is not painted, as the halo reaches one row higher. A new note
// is therefore judged on the twelfth step after the one that made it.
void RockBandGame::stepSamples() {
    for (Sample& sample : arr) {
        if (sample.idY > 0) paintGlow(sample);
        ++sample.idY;
    }
    for (size_t i = 0; i < arr.size();) {
        if (arr[i].idY <= HIT_ROW) {
            ++i;
            continue;
        }
        // checkSample() removes the note on both outcomes, so i stays put and already points at
        // the next one.
        checkSample(i);
        if (isOver()) return;
    }
    // The value works as a threshold for no note: it is 0.35 at level 1 and falls with the level,
    // so notes come more often.
    if (ctx.random() > newSampleChance) addSample();
}

void RockBandGame::paintGlow(const Sample& sample) {
    // A bright head with a faint halo; the cells fade back to their targets and leave a trail.
    Grid& grid = ctx.grid;
    const Color& c = sample.color4V;
    const int x = sample.idX, y = sample.idY;
    const auto add = [&](int cx, int cy, double k) { grid.addColor(cx, cy, c.red * k, c.green * k, c.blue * k); };
    add(x - 1, y - 1, 0.1);
    add(x + 1, y - 1, 0.1);
    // The head and its halo stop at the hit line.
    if (y <= HIT_ROW) {
        add(x - 1, y, 0.15);
        add(x + 1, y, 0.15);
        add(x, y, 1);
    }
    if (y + 1 <= HIT_ROW) {
        add(x - 1, y + 1, 0.1);
        add(x + 1, y + 1, 0.1);
        add(x, y + 1, 0.15);
    }
}

void RockBandGame::addSample() {
    // One try per call: a lane still cooling down gives nothing this time.
    const size_t lane = size_t(ctx.randomRound(2));
    if (laneSpace[lane] <= 0) {
        const Lane& l = kLanes[lane];
        arr.push_back(Sample{l.column, 0, Color(l.r, l.g, l.b)});
        // The loop below takes one off at once, leaving 3, so this lane is refused for the next
        // three calls and free on the fourth. The count is in calls of addSample(), not in steps.
        laneSpace[lane] = 4;
    }
    for (int& space : laneSpace) --space;
}

void RockBandGame::checkSample(size_t index) {
    if (currIDX != arr[index].idX) {
        deleteSample(index);
        done(false);
        return;
    }
    const int level = ctx.run.level;
    TimeBar& bar = ctx.timeBar;
    bar.add(barPerHit(level));
    ctx.creature.setFaceEmotion(Creature::FACE_GOOD);
    // The equality counts on the bar stopping at exactly 1. At level 1 a hit adds 0.074, so 14
    // hits fill an empty bar: 13 give only 0.962.
    if (bar.value == 1) {
        done(true);
        ctx.overlay.setTextPosition(kTextX, kTextY);
    }
    const Lane& l = kLanes[size_t(laneOf(currIDX))];
    ctx.sound.playSound(sounds[size_t(laneOf(currIDX))]);
    Grid& grid = ctx.grid;
    grid.addColor(currIDX, HIT_ROW, 1, 1, 1);
    grid.addColor(currIDX - 1, HIT_ROW, 0.7 * l.r, 0.7 * l.g, 0.7 * l.b);
    grid.addColor(currIDX + 1, HIT_ROW, 0.7 * l.r, 0.7 * l.g, 0.7 * l.b);
    deleteSample(index);
}

void RockBandGame::deleteSample(size_t index) { arr.erase(arr.begin() + std::ptrdiff_t(index)); }

// Sets current colours only. The targets stay dim from initButtons(), so the lit button fades once
// it is no longer pressed.
void RockBandGame::buttonsSetColor() {
    for (const Lane& l : kLanes) {
        const double k = l.column == currIDX ? 1 : kDim;
        for (int x = l.column - 1; x <= l.column + 1; ++x)
            for (int y = BUTTONS_TOP; y < kGridRows; ++y) ctx.grid.setColor(x, y, l.r * k, l.g * k, l.b * k);
    }
}

void RockBandGame::initButtons() {
    for (const Lane& l : kLanes)
        for (int x = l.column - 1; x <= l.column + 1; ++x)
            for (int y = BUTTONS_TOP; y < kGridRows; ++y)
                ctx.grid.setCellTargetColor(x, y, l.r * kDim, l.g * kDim, l.b * kDim);
}
