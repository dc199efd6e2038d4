// The main window's commands for headings, rules, fonts, scrolling text, page body, links, marker
// links, images, applets and plug-ins, and the colour palette.
#include "ui/TfrmMain.h"

void TfrmMain::registerFormatHandlers() {
    // Commands are registered here as they are built; an item whose command
    // is not registered stays disabled.
}
