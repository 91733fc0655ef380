#pragma once

// SIGTERM and SIGINT ask the game to stop at the end of a frame, so that what it has not yet written is
// flushed on the way out instead of lost.
class StopSignal {
public:
    static void install();
    static bool requested();
};
