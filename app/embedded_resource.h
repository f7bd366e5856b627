#pragma once
#include <string>

// The bytes of an RCDATA resource of this executable; empty when it is missing.
std::string ResourceBytes(int id);
