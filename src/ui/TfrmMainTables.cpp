// The main window's commands for tables, rows, cells, form controls, frame sets and frames, the
// table wizard, delimited text to table and multi-column layout.
#include "ui/TfrmMain.h"

void TfrmMain::registerTableHandlers() {
    // Commands are registered here as they are built; an item whose command
    // is not registered stays disabled.
}
