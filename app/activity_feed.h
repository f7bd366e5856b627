#pragma once
// The home page's activity panel, fed by the logs as they take each record, and opening a log
// viewer at the record a row names.
#include <memory>
#include <string>
#include <string_view>

#include "logs/activity_listener.h"
#include "logs/activity_panel.h"

// What the feed needs of the main window.
class ActivityHost {
public:
    virtual ~ActivityHost() = default;
    [[nodiscard]] virtual HWND Control(std::string_view name) const = 0;
    // Opens the kind's log viewer modally, with the record of that number selected (none: 0).
    virtual bool OpenLogViewer(LogKind kind, int selectedRecord) = 0;
};

class ActivityFeed final : public ActivityListener, public ActivityPanelHost {
public:
    explicit ActivityFeed(ActivityHost& main) : main_(main) {}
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
    ActivityHost& main_;
    std::unique_ptr<ActivityPanel> panel_;
};
