#pragma once
#include <string_view>

// The PNG bytes of a picture the toolkit draws ("title_buttons"); empty when there is none. The
// pictures are toolkit/images/*.png, compiled in.
std::string_view ToolkitImageBytes(std::string_view name);
