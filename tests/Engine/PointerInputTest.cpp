/*
 * Checks how presses, moves and releases that arrive between frames look to an actor while a frame
 * runs. The harness feeds in the events, step() runs the frame, and a probe actor copies the
 * pointer's state during its update. A press or release edge lasts for one frame, whereas the held
 * state and the position stay until another event changes them.
 */
#include <gtest/gtest.h>

#include "engine/Actor.h"
#include "engine/ActorManager.h"
#include "engine/Pointer.h"
#include "game/core/GameContext.h"
#include "GameHarness.h"

namespace {
// An actor that notes what the pointer looks like while a frame runs.
class PointerProbe : public Actor {
public:
    explicit PointerProbe(EngineContext& ctx) : Actor(ctx) {}
    void update() override {
        const Pointer& p = engine().pointer;
        // Copied during the frame, as the edges are gone by the next one. The list fills State by
        // position, so its order must match the fields' order.
        seen = {p.left, p.leftDown, p.leftUp, p.x, p.y};
        if (clearMidFrame) {
            // Done after the first copy, so seen holds the state before the clear and afterClear
            // the state behind it.
            engine().pointer.clear();
            afterClear = {p.left, p.leftDown, p.leftUp, p.x, p.y};
        }
    }
    struct State {
        bool left = false, down = false, up = false;
        double x = 0, y = 0;
    };
    State seen, afterClear;
    bool clearMidFrame = false;
};
}  // namespace

TEST(PointerInput, PressAndReleaseBetweenTwoFramesShowBothEdges) {
    GameHarness game;
    PointerProbe& probe = game.ctx().actors.make<PointerProbe>(game.ctx());
    // Both events fall before the same frame: the two edges are kept, the button counts as up, and
    // the position is that of the later event.
    game.press(10, 20);
    game.release(30, 40);
    game.step();
    EXPECT_TRUE(probe.seen.down);
    EXPECT_TRUE(probe.seen.up);
    EXPECT_FALSE(probe.seen.left);
    EXPECT_EQ(probe.seen.x, 30);
    EXPECT_EQ(probe.seen.y, 40);
    game.step();
    EXPECT_FALSE(probe.seen.down);
    EXPECT_FALSE(probe.seen.up);
}

TEST(PointerInput, HeldPressRaisesItsEdgeOnceAndMovesOnlyMove) {
    GameHarness game;
    PointerProbe& probe = game.ctx().actors.make<PointerProbe>(game.ctx());
    game.press(100, 100);
    game.step();
    EXPECT_TRUE(probe.seen.down && probe.seen.left);
    // Neither this press nor the move may raise the edge again in the second frame.
    game.press(100, 100);  // a second press while held is no new edge
    game.move(150, 200);
    game.step();
    EXPECT_FALSE(probe.seen.down);
    EXPECT_FALSE(probe.seen.up);
    EXPECT_TRUE(probe.seen.left);
    EXPECT_EQ(probe.seen.x, 150);
    EXPECT_EQ(probe.seen.y, 200);
}

// A release is passed on even when no press came before it, so code that acts on leftUp cannot
// assume that it saw leftDown.
TEST(PointerInput, ReleaseWithoutPressRaisesOnlyTheReleaseEdge) {
    GameHarness game;
    PointerProbe& probe = game.ctx().actors.make<PointerProbe>(game.ctx());
    game.release(5, 5);
    game.step();
    EXPECT_TRUE(probe.seen.up);
    EXPECT_FALSE(probe.seen.down);
    EXPECT_FALSE(probe.seen.left);
}

TEST(PointerInput, ClearInTheMiddleOfAFrameSwallowsTheEdgesOnly) {
    GameHarness game;
    PointerProbe& probe = game.ctx().actors.make<PointerProbe>(game.ctx());
    probe.clearMidFrame = true;
    game.press(60, 70);
    game.step();
    EXPECT_TRUE(probe.seen.down);
    EXPECT_FALSE(probe.afterClear.down);
    EXPECT_FALSE(probe.afterClear.up);
    // The button is still held and the position is kept, so a drag can go on after the clear.
    EXPECT_TRUE(probe.afterClear.left);
    EXPECT_EQ(probe.afterClear.x, 60);
}
