#include "BenchGame.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "game/core/Creature.h"
#include "game/Game.h"
#include "game/minigames/FruitNinja/FruitNinjaGame.h"
#include "game/run/Sequencer.h"
#include "platform/AssetLibrary.h"
#include "platform/EventLog.h"

BenchGame::BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zubo-bench-XXXXXX").string();
    storeDir = mkdtemp(pattern.data());
    host = std::make_unique<HeadlessHost>(ZUBO_ASSET_DIR, storeDir, 1);
    host->services().events->setEnabled(false);  // as the game runs without a trace
    session = std::make_unique<GameSession>(host->services());
    // Steady play starts once the pictures prepared after start-up are ready. Each frame waits for the
    // background first, so that every run starts on the same frame.
    while (!session->game().warmedUp()) {
        while (host->services().assets->workingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session->step();
    }
}

BenchGame::~BenchGame() {
    session.reset();
    host.reset();
    std::filesystem::remove_all(storeDir);
}

void BenchGame::tap(double x, double y) {
    session->queue(InputEvent::Kind::Down, x, y);
    session->queue(InputEvent::Kind::Up, x, y);
}

void BenchGame::step(int frames) {
    for (int i = 0; i < frames; ++i) session->step();
}

Sequencer& BenchGame::manager() { return session->game().sequencer(); }

void BenchGame::playFruitNinja() {
    Sequencer& sequencer = manager();
    for (int index : sequencer.pool())
        if (dynamic_cast<FruitNinjaGame*>(sequencer.state(index))) sequencer.activateAt(index);
    step(31);
    tap(180, 320);
    step(150);
}
