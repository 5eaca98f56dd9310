// The frames of the program's windows where Qt draws them itself.
#pragma once

namespace morvath {

// On a Wayland desktop that leaves the frames to its programs, Qt draws
// them, and then draws ours: the buttons each window's flags ask for, no
// maximize for a window of fixed size. Call once the application exists,
// before any window is shown.
void UseOwnFrames();

} // namespace morvath
