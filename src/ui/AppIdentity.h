// The program's names towards the system, set once at start (main.cpp):
// the application and organisation names, which also name the place of
// the settings, and the desktop entry "pcorn", by which the desktop finds
// the program's icon and groups its windows (whose X11 window class is
// "pcorn", the executable's name).
//
// No application display name is set: Qt would append it to the caption
// of every window and dialog ("開く — Pennacorn"), and every caption is the
// program's own.
#pragma once

namespace pcorn {

void SetApplicationIdentity();

} // namespace pcorn
