// What the program chooses for the desktop it runs on: the platform, its own
// window frame, how text is drawn. Nothing of it is left in the environment
// of what the program starts.
#pragma once

#include <QString>

class QProcessEnvironment;

namespace morvath {

// The Qt platform to run on, from the desktop's environment: "xcb" in
// GNOME's Wayland session, through XWayland, where GNOME frames the window
// as it frames every other program's (GNOME draws no frames for Wayland
// windows, and the frame Qt draws instead offered to maximize, and stood
// the message boxes apart); empty for Qt's own choice. A platform named
// outright (QT_QPA_PLATFORM) is left as it is.
QString PlatformFor(const QProcessEnvironment& environment);

// Call once the application exists, before any window is shown:
// - where a Wayland desktop leaves the frames to the program, Qt draws them,
//   and draws ours: the buttons each window's flags ask for, no maximize for
//   a window of fixed size;
// - where any screen is not at 100%, text is drawn from outlines, so that
//   the bold captions keep their weight (the Song face has no bold, and the
//   one FreeType makes up was half as bold at 200%). Chosen once, at start,
//   for every screen: Qt reads the setting once.
void FitTheDesktop();

} // namespace morvath
