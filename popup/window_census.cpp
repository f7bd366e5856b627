#include "popup/window_census.h"

namespace {

// Longest title the census keeps whole; a rule title this long is never skipped.
constexpr int kTitleChars = 1024;

// FindWindowA ignores case the way the system's Unicode tables fold it (Wine lowers, Windows
// raises); folding both ways, on both sides, keeps every title it would accept.
std::wstring Folded(std::wstring text) {
    const auto length = static_cast<DWORD>(text.size());
    ::CharUpperBuffW(text.data(), length);
    ::CharLowerBuffW(text.data(), length);
    return text;
}

// The rule's text as FindWindowA sees it, or nothing when it is not clean GBK.
std::optional<std::wstring> Widened(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::vector<HWND> ListTopLevelWindows() {
    // EnumWindows asks the server whether each window still exists (a round trip per window under
    // Wine); this lists the same windows, and message-only ones, in one go.
    std::vector<HWND> windows;
    ::EnumDesktopWindows(nullptr, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

TitleCensus::TitleCensus(const std::vector<HWND>& windows) {
    // InternalGetWindowText reads the text FindWindowA compares, and never waits on a window.
    std::wstring title(kTitleChars, L'\0');
    for (HWND window : windows) {
        const int length = ::InternalGetWindowText(window, title.data(), kTitleChars);
        titles_.insert(Folded(title.substr(0, static_cast<size_t>(length > 0 ? length : 0))));
    }
}

bool TitleCensus::MayHaveTitle(const std::string& title) const {
    const std::optional<std::wstring> wide = Widened(title);
    if (!wide || wide->size() >= kTitleChars - 1) return true;
    return titles_.count(Folded(*wide)) != 0;
}

TickLookup::TickLookup(const std::vector<PopupRuleRow>& rows) {
    int fullLookups = 0;
    int singleLookups = 0;
    for (const PopupRuleRow& row : rows) {
        const LookupShape shape = LookupShapeOf(row);
        if (shape == LookupShape::TitleOnly) ++fullLookups;
        if (shape != LookupShape::ClassAndTitle) continue;
        const ClassWindows found = ProbeClass(row.className);
        if (found == ClassWindows::Many) ++fullLookups;
        if (found == ClassWindows::One) ++singleLookups;
    }
    if (fullLookups + singleLookups == 0) return;
    const std::vector<HWND> windows = ListTopLevelWindows();
    if (TitleCensusPaysOff(fullLookups, singleLookups, static_cast<int>(windows.size()))) census_.emplace(windows);
}

TickLookup::ClassWindows TickLookup::ProbeClass(const std::string& className) {
    const auto known = classes_.find(className);
    if (known != classes_.end()) return known->second;
    ClassWindows found = ClassWindows::None;
    if (HWND first = ::FindWindowA(className.c_str(), nullptr)) {
        found = ::FindWindowExA(nullptr, first, className.c_str(), nullptr) ? ClassWindows::Many : ClassWindows::One;
    }
    classes_.emplace(className, found);
    return found;
}

bool TickLookup::MayFind(const PopupRuleRow& row) const {
    switch (LookupShapeOf(row)) {
    case LookupShape::None:
        return false;
    case LookupShape::ClassOnly:
        return true;
    case LookupShape::ClassAndTitle: {
        const auto probed = classes_.find(row.className);
        if (probed != classes_.end() && probed->second == ClassWindows::None) return false;
        break;
    }
    case LookupShape::TitleOnly:
        break;
    }
    return !census_ || census_->MayHaveTitle(row.title);
}
