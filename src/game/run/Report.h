#pragma once

// What a screen or mini-game tells the sequencer once it has closed: what happened, never what comes
// next. The sequencer decides that.
enum class Report {
    None,          // still open
    Won,           // a mini-game, won
    Lost,          // a mini-game, lost
    Play,          // the menu's play arrow
    OpenSettings,  // the menu's settings button
    OpenShop,      // the menu's coins button
    Back,          // the settings screen or the shop left for the menu
    Next,          // the result screen after a win, with mini-games left in the run
    Replay,        // the result screen after a paid replay
    Finish,        // the result screen at the end of a run: seven wins, or Finish after a loss
};
