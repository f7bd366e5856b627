#pragma once
// A built form at its window's DPI: the client size of its template scaled, and the controls placed,
// sized and given fonts again when the window moves to a monitor of another scale (WM_DPICHANGED).
#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "windows/form_template.h"

// Sets the window's client size to the template's, scaled to `dpi`.
bool SetScaledClientSize(HWND window, const FormTemplate& form, int dpi);

// Follows one window's DPI changes for as long as it lives (a subclass of the window). Controls are
// moved, never made again, so what the user typed, the selected rows and the scroll positions stay.
class FormScaling {
public:
    FormScaling(HWND window, const FormTemplate& form, std::map<std::string, HWND, std::less<>> controls, int dpi);
    ~FormScaling();
    FormScaling(const FormScaling&) = delete;
    FormScaling& operator=(const FormScaling&) = delete;

    [[nodiscard]] int Dpi() const { return dpi_; }
    // Places everything for `dpi`; the window keeps its top-left corner.
    void Rescale(int dpi);

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    [[nodiscard]] POINT ContainerOffset(std::string_view parent) const;

    HWND window_;
    FormTemplate form_;  // a copy: the template a window was built from need not outlive it
    std::map<std::string, HWND, std::less<>> controls_;
    int dpi_;
    bool subclassed_ = false;
};
