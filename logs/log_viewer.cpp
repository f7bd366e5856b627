#include "logs/log_viewer.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "logs/activity_log.h"
#include "store/scoped_table.h"
#include "toolkit/run_folder.h"
#include "windows/log_window_layouts.h"
#include "windows/form_window.h"

namespace {
constexpr char kClearButton[] = "清空日志_按钮";
// Rows are read from the log in blocks of this many; a few blocks are kept, enough for a page
// shown and the ones next to it.
constexpr int kBlockRows = 64;
constexpr size_t kBlocksKept = 8;

struct ViewerKind {
    LogKind kind;
    const char* className;
    const FormTemplate& (*layout)();
    const char* list;
};

constexpr std::array<ViewerKind, 4> kViewers{{
    {LogKind::Popup, "PelvanePopupLogWindow", &PopupLogWindowLayout, "窗口日志_超级列表框"},
    {LogKind::Process, "PelvaneProcessLogWindow", &ProcessLogWindowLayout, "进程日志_超级列表框"},
    {LogKind::HomePage, "PelvaneHomePageLogWindow", &HomePageLogWindowLayout, "主页日志_超级列表框"},
    {LogKind::WebPage, "PelvaneWebPageLogWindow", &WebPageLogWindowLayout, "网页日志_超级列表框"},
}};

const ViewerKind& ViewerOf(LogKind kind) {
    for (const ViewerKind& viewer : kViewers) {
        if (viewer.kind == kind) return viewer;
    }
    return kViewers[0];
}

int FieldsShown(LogKind kind) { return kind == LogKind::HomePage ? 2 : 3; }

using Row = std::array<std::string, 3>;

// The rows of a log as it was when the viewer opened: row 0 the newest record. The log stays open
// so that the store keeps its record positions between reads; the monitors' appends meanwhile go
// to the same open table (AppendLogRecord), after the rows shown, so the row numbers hold.
class LogRows {
public:
    explicit LogRows(LogKind kind) : kind_(kind), path_(RunPath(LogOf(kind).file)) {}

    // False when the log does not open: no rows then.
    bool Open() {
        table_.emplace(path_);
        if (!table_->IsOpen()) {
            table_.reset();
            count_ = 0;
            return false;
        }
        count_ = RecordCount();
        return true;
    }
    void Close() {
        table_.reset();
        blocks_.clear();
    }
    void Forget() {
        count_ = 0;
        blocks_.clear();
    }
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] bool IsOpen() const { return table_.has_value(); }

    // Empty text for a row or column that is not there, or a record that no longer reads.
    const std::string& Cell(int row, int column) {
        static const std::string none;
        if (row < 0 || row >= count_ || column < 0 || column >= FieldsShown(kind_)) return none;
        const std::vector<Row>* block = Block(row / kBlockRows);
        if (!block) return none;
        const size_t index = static_cast<size_t>(row % kBlockRows);
        return index < block->size() ? (*block)[index][static_cast<size_t>(column)] : none;
    }

private:
    const std::vector<Row>* Block(int number) {
        if (const auto it = blocks_.find(number); it != blocks_.end()) return &it->second;
        // Another table, or another copy of this one (a monitor's append), may be current now.
        if (!table_ || !table_->Select()) return nullptr;
        if (blocks_.size() >= kBlocksKept) blocks_.erase(FarthestBlock(number));
        std::vector<Row>& rows = blocks_[number];
        const int first = number * kBlockRows;
        const int last = std::min(count_, first + kBlockRows);
        // Newest first: walk the block's records forwards, oldest of them first, and place them
        // from the bottom of the block up; the store only steps forwards cheaply.
        rows.resize(static_cast<size_t>(last - first));
        for (int row = last - 1; row >= first; --row) {
            if (!GoToRecord(count_ - row)) break;
            Row& cells = rows[static_cast<size_t>(row - first)];
            for (int f = 0; f < FieldsShown(kind_); ++f) cells[static_cast<size_t>(f)] = ReadText(f + 1);
        }
        return &rows;
    }

    std::map<int, std::vector<Row>>::iterator FarthestBlock(int number) {
        auto farthest = blocks_.begin();
        for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
            if (std::abs(it->first - number) > std::abs(farthest->first - number)) farthest = it;
        }
        return farthest;
    }

    LogKind kind_;
    std::string path_;
    std::optional<ScopedTable> table_;
    int count_ = 0;
    std::map<int, std::vector<Row>> blocks_;
};

class LogViewer final : public FormEvents {
public:
    LogViewer(LogKind kind, ActionCount& count, std::string skinFile, int selectedRecord)
        : kind_(kind),
          count_(count),
          skinFile_(std::move(skinFile)),
          rows_(kind),
          selectedRecord_(selectedRecord) {}

    void OnOpened(FormWindow& window) override {
        window.ApplySkin(skinFile_);
        list_ = window.Control(ViewerOf(kind_).list);
        (void)rows_.Open();
        ShowRowCount();
        SelectRecord();
        window.FocusControl(list_);
    }

    void OnClosing(FormWindow& /*window*/) override { rows_.Close(); }

    void OnClicked(FormWindow& /*window*/, std::string_view control) override {
        if (control != kClearButton || !rows_.IsOpen()) return;
        // ClearLog opens the log itself.
        rows_.Close();
        ClearLog(kind_, count_);
        if (!rows_.Open()) rows_.Forget();
        ShowRowCount();
    }

    void OnNotify(FormWindow& /*window*/, std::string_view /*control*/, const NMHDR& header) override {
        if (header.hwndFrom != list_ || header.code != LVN_GETDISPINFOA) return;
        auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
        if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
        const std::string& text = rows_.Cell(info.item.iItem, info.item.iSubItem);
        const size_t length = std::min(text.size(), static_cast<size_t>(info.item.cchTextMax - 1));
        text.copy(info.item.pszText, length);
        info.item.pszText[length] = '\0';
    }

private:
    // Row 0 is the newest record.
    void SelectRecord() const {
        if (selectedRecord_ < 1 || selectedRecord_ > rows_.Count()) return;
        const int row = rows_.Count() - selectedRecord_;
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        ::SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    }

    void ShowRowCount() {
        ::SendMessageA(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows_.Count()), 0);
        ::InvalidateRect(list_, nullptr, TRUE);
    }

    LogKind kind_;
    ActionCount& count_;
    std::string skinFile_;
    LogRows rows_;
    int selectedRecord_;
    HWND list_ = nullptr;
};
}  // namespace

const char* LogViewerClass(LogKind kind) { return ViewerOf(kind).className; }
const FormTemplate& LogViewerLayout(LogKind kind) { return ViewerOf(kind).layout(); }
const char* LogViewerList(LogKind kind) { return ViewerOf(kind).list; }

bool RunLogViewer(LogKind kind, HWND owner, ActionCount& count, const std::string& skinFile, int selectedRecord) {
    const ViewerKind& viewer = ViewerOf(kind);
    const FormKind form{viewer.className, viewer.layout()};
    LogViewer events(kind, count, skinFile, selectedRecord);
    return FormWindow::Run(form, owner, events);
}
