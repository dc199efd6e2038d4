// The main window's commands for the options, user tag, external tool and key assignment dialogs.
#include "ui/TfrmMain.h"

void TfrmMain::registerCustomiseHandlers() {
    // Commands are registered here as they are built; an item whose command
    // is not registered stays disabled.
}
