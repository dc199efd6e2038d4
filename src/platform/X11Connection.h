// The X server connection that Qt's xcb platform holds, for the few things
// the program asks the server itself (keyboard map, icon names). Used by
// the platform layer only.
#pragma once

struct xcb_connection_t;

namespace pcorn {

// Qt's connection to the X server; nullptr on every other platform
// (offscreen, Wayland) and before the application object exists.
xcb_connection_t* QtXcbConnection();

} // namespace pcorn
