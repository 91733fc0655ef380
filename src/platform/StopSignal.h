#pragma once

// Every signal that would end the process and can be caught (hang-up, interrupt, quit, terminate, the
// user signals, alarms, the CPU and file size limits, a closed pipe) asks the game to stop at the end of
// a frame instead, so that what it has not yet written is flushed on the way out instead of lost. A
// write that the signal interrupted fails as an error the caller can see: a full pipe's reader gone, a
// file grown to the size limit.
class StopSignal {
public:
    static void install();
    static bool requested();
    static int number();  // the first signal received, or 0

    // The status a shell gives a process that a signal ended: 128 + its number.
    static int exitStatus() { return 128 + number(); }
    // What a failed output was told by the signal, e.g. "its reader has gone", or empty.
    static const char* outputCause();
};
