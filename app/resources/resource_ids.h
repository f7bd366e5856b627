#pragma once
// Resource identifiers shared by the .rc script and the code.
#define IDI_PELVANE 129  // the toolkit takes the program's icon from this id
#define IDR_DEFAULT_SKIN 101
