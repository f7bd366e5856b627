#pragma once
// Rounded rectangles as GDI+ paths: the frame's background and the navigation buttons.
namespace Gdiplus {
class GraphicsPath;
class RectF;
}  // namespace Gdiplus

// Four arcs of `radius` joined into one closed figure.
void AddRoundedRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, float radius);
