#pragma once
#include <string>
#include <vector>

// What happened during a frame that the outside world would notice: sounds started, analytics events, ad
// requests, store writes. Collected for the trace and read by tests; cleared every frame.
class EventLog {
public:
    void record(std::string event) {
        if (enabled_) events_.push_back(std::move(event));
    }
    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }  // ask before building an event's text

private:
    std::vector<std::string> events_;
    bool enabled_ = true;
};
