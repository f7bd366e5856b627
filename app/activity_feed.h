#pragma once
// The home page's activity panel, fed by the logs as they take each record, and opening a log
// viewer at the record a row names.
#include <memory>
#include <string>

#include "logs/activity_listener.h"
#include "logs/activity_panel.h"

class MainWindow;

class ActivityFeed final : public ActivityListener, public ActivityPanelHost {
public:
    explicit ActivityFeed(MainWindow& main) : main_(main) {}
    ~ActivityFeed() override { Stop(); }
    ActivityFeed(const ActivityFeed&) = delete;
    ActivityFeed& operator=(const ActivityFeed&) = delete;

    // Puts the panel in its place on the home page and starts hearing the logs.
    void Start();
    void Stop();

    void OnLogged(LogKind kind, int record, const std::string& time, const std::string& second,
                  const std::string& third) override;
    void OnCleared(LogKind kind) override;
    void OpenLogAt(LogKind kind, int record) override;

private:
    MainWindow& main_;
    std::unique_ptr<ActivityPanel> panel_;
};
