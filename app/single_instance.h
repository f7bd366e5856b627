#pragma once
#include "toolkit/handles.h"

// True when another copy runs: its main window exists, or it holds the instance mutex. Two copies
// started at the same instant both miss each other's window, so the mutex settles that race.
// `mutex` keeps this copy's claim for the rest of the run.
[[nodiscard]] bool AnotherInstanceRuns(KernelHandle& mutex);
void ShowAlreadyRunningMessage();
