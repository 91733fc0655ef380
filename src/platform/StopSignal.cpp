#include "platform/StopSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t stopRequested = 0;  // a signal handler may set nothing else

extern "C" void onStop(int) { stopRequested = 1; }
}  // namespace

void StopSignal::install() {
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
}

bool StopSignal::requested() { return stopRequested != 0; }
