/*
 * Records the event first, if there is a log, then passes it on unchanged; the client must not be
 * null.
 */
#include "engine/TracedAnalytics.h"

#include "platform/EventLog.h"

void TracedAnalytics::logEvent(const std::string& name, const std::optional<std::string>& properties) {
    if (log_) log_->record("analytics " + name + (properties ? " | " + *properties : ""));
    client_->logEvent(name, properties);
}
