/*
 * Copies an RCDATA resource's bytes out of the executable's own module into a string; a missing or
 * unloadable resource gives an empty string.
 */
#include "app/embedded_resource.h"

#include <windows.h>

std::string ResourceBytes(int id) {
    HRSRC info = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!info) return {};
    HGLOBAL loaded = ::LoadResource(nullptr, info);  // resources are never freed by the caller
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return {};
    return std::string(static_cast<const char*>(data), ::SizeofResource(nullptr, info));
}
