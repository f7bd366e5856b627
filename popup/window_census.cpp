#include "popup/window_census.h"

namespace {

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

}  // namespace

TitleCensus::TitleCensus(const std::vector<WindowFacts>& windows) {
    for (const WindowFacts& window : windows) {
        // A title holds only what the code page can, so it always widens.
        if (const std::optional<std::wstring> wide = Widened(window.title)) titles_.insert(Folded(*wide));
    }
}

bool TitleCensus::MayHaveTitle(const std::string& title) const {
    const std::optional<std::wstring> wide = Widened(title);
    return !wide || titles_.count(Folded(*wide)) != 0;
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
    const std::vector<WindowFacts> windows = ReadTopLevelWindows(kWindowTitle);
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
