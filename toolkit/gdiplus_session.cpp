/*
 * Brackets GDI+ with startup and shutdown; a failed startup leaves the token 0, so shutdown is
 * skipped.
 */
#include "toolkit/gdiplus_session.h"

#include <gdiplus.h>

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}
