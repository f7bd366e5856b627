#pragma once
// Who hears of each record the logs take and of each log emptied, as it happens: the home page's
// activity panel. Called on the GUI thread from the code that logs, so nothing polls the logs.
#include <string>

#include "logs/log_tables.h"

class ActivityListener {
public:
    virtual ~ActivityListener() = default;
    // `record` is the new record's number in its log; the texts are those stored.
    virtual void OnLogged(LogKind kind, int record, const std::string& time, const std::string& second,
                          const std::string& third) = 0;
    virtual void OnCleared(LogKind kind) = 0;
};

// nullptr stops the telling. The listener must outlive its setting.
void SetActivityListener(ActivityListener* listener);
