// The main window's commands for the attribute popup for the tag under the caret.
#include "ui/TfrmMain.h"

void TfrmMain::registerAttributeHandlers() {
    // Commands are registered here as they are built; an item whose command
    // is not registered stays disabled.
}
