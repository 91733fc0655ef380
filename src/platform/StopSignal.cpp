#include "platform/StopSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t received = 0;  // a signal handler may set nothing else

extern "C" void onStop(int signal) {
    if (received == 0) received = signal;
}

constexpr int kStopping[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGPIPE};
}  // namespace

void StopSignal::install() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the settings writer's calls go on; a write past a limit still fails
    for (int signal : kStopping) {
        struct sigaction was {};
        sigaction(signal, nullptr, &was);
        if (was.sa_handler == SIG_IGN) continue;  // as nohup asked: that signal is not for us
        sigaction(signal, &action, nullptr);
    }
}

bool StopSignal::requested() { return received != 0; }

int StopSignal::number() { return received; }

const char* StopSignal::outputCause() {
    switch (received) {
        case SIGPIPE: return "its reader has gone";
        case SIGXFSZ: return "the file size limit is reached";
        default: return "";
    }
}
