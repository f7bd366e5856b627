#pragma once
// Resource identifiers shared by the .rc script and the code.
#define IDI_PELVANE 1
#define IDR_DEFAULT_SKIN 101
