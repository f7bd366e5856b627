#pragma once
// GDI+ for the life of the program: started before the first window, shut down after the last.
#include <windows.h>

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    [[nodiscard]] bool Started() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};
