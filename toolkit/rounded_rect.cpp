/*
 * Builds a rounded rectangle as four quarter arcs, one in each corner, clockwise from the
 * top-left; GDI+ joins consecutive arcs with the straight edges.
 */
#include "toolkit/rounded_rect.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

void AddRoundedRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, float radius) {
    const float d = radius * 2;
    const float right = rect.X + rect.Width - d;
    const float bottom = rect.Y + rect.Height - d;
    path.AddArc(rect.X, rect.Y, d, d, 180, 90);
    path.AddArc(right, rect.Y, d, d, 270, 90);
    path.AddArc(right, bottom, d, d, 0, 90);
    path.AddArc(rect.X, bottom, d, d, 90, 90);
    path.CloseFigure();
}
