/*
 * Links the logs to the home page's activity panel. Start builds the panel and listens only if
 * that worked. Log records and clears then pass on to the panel, and a row opens the host's log
 * viewer.
 */
#include "app/activity_feed.h"

namespace {
constexpr char kPanelPlace[] = "拦截动态_面板";
}  // namespace

void ActivityFeed::Start() {
    panel_ = ActivityPanel::Create(main_.Control(kPanelPlace), *this);
    if (panel_) SetActivityListener(this);
}

void ActivityFeed::Stop() {
    if (!panel_) return;
    // Unhooking before the reset means no record reaches a panel that is already gone.
    SetActivityListener(nullptr);
    panel_.reset();
}

void ActivityFeed::OnLogged(LogKind kind, int record, const std::string& time, const std::string& second,
                            const std::string& third) {
    panel_->Add(kind, record, time, second, third);
}

void ActivityFeed::OnCleared(LogKind kind) { panel_->Clear(kind); }

void ActivityFeed::OpenLogAt(LogKind kind, int record) {
    (void)main_.OpenLogViewer(kind, record);
}
