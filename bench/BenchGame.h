#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/HeadlessHost.h"

class Sequencer;

// The real game on the headless host with a throw-away store, for the benchmarks.
struct BenchGame {
    BenchGame();
    ~BenchGame();
    void tap(double x, double y);
    void step(int frames = 1);
    void playFruitNinja();  // a few seconds into a round of it, fruit in the air
    Sequencer& manager();

    std::string storeDir;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameSession> session;
};
