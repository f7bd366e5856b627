/*
 * Sends keyboard input through SendInput: a single press as a key-down and key-up pair, and a
 * chord as four events in one call.
 */
#include "tests/helpers/key_input.h"

void PressKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void PressKeys(WORD key, int times) {
    for (int i = 0; i < times; ++i) PressKey(key);
}

bool PressChord(WORD modifier, WORD key) {
    INPUT input[4] = {};
    // Order: modifier down, key down, key up, modifier up.
    const WORD keys[4] = {modifier, key, key, modifier};
    for (int i = 0; i < 4; ++i) {
        input[i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = keys[i];
        input[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    return ::SendInput(4, input, sizeof(INPUT)) == 4;
}
