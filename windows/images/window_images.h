#pragma once
#include <string_view>

// The PNG bytes of a built-in window picture ("switch_on", "feature_web", ...); empty when there
// is no picture of that name. The pictures are windows/images/*.png, compiled in.
std::string_view WindowImageBytes(std::string_view name);
