// The main window's commands for headings, rules, fonts, scrolling text, page body, links, marker
// links, images, applets and plug-ins, and the colour palette.
#include "ui/TfrmMain.h"

#include "dialogs/ColorValue.h"
#include "dialogs/FormatElements.h"
#include "dialogs/LinkElements.h"
#include "links/Markers.h"
#include "platform/MemoEdit.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgBody.h"
#include "ui/dialogs/TdlgFontSize.h"
#include "ui/dialogs/TdlgHeader.h"
#include "ui/dialogs/TdlgImage.h"
#include "ui/dialogs/TdlgJavaApp.h"
#include "ui/dialogs/TdlgLine.h"
#include "ui/dialogs/TdlgLink.h"
#include "ui/dialogs/TdlgLinkMarker.h"
#include "ui/dialogs/TdlgMarquee.h"

using namespace pcorn;

// Each command here that wraps the selection in an element ends in this call, so tagMemory_ is
// shared by them all rather than kept per dialog.
void TfrmMain::insertElement(const TagPair& element) {
    InsertTagPair(*memMain, tagMemory_, element.first, element.second);
}

// The strings are lookup keys, not symbols: renaming a method leaves its key as it was, and the
// compiler cannot notice a key that no longer matches.
void TfrmMain::registerFormatHandlers() {
    handlers_.add("mnuHTML_HeaderClick", [this] { mnuHTML_HeaderClick(); });
    handlers_.add("mnuHTML_XLineClick", [this] { mnuHTML_XLineClick(); });
    handlers_.add("mnuHTML_FontSizeClick", [this] { mnuHTML_FontSizeClick(); });
    handlers_.add("mnuHTML_MarqueeClick", [this] { mnuHTML_MarqueeClick(); });
    handlers_.add("mnuHTML_BodyClick", [this] { mnuHTML_BodyClick(); });
    handlers_.add("mnuColorPalletClick", [this] { mnuColorPalletClick(); });
    handlers_.add("mnuHTML_LinkURLClick", [this] { mnuHTML_LinkURLClick(); });
    handlers_.add("mnuHTML_JumpClick", [this] { mnuHTML_JumpClick(); });
    handlers_.add("mnuHTML_ImageClick", [this] { mnuHTML_ImageClick(); });
    // Applets and plug-ins go through one method and one dialog; the flag alone tells the two
    // commands apart.
    handlers_.add("mnuHTML_JavaAppletClick", [this] { runJavaApp(false); });
    handlers_.add("mnuHTML_PluginClick", [this] { runJavaApp(true); });
}

// The lambda only turns the dialog's fields into an element. The result of the run is not looked
// at, so the labels are set again whether or not anything was inserted.
void TfrmMain::mnuHTML_HeaderClick() {
    runElementDialog(dialogs_.get<TdlgHeader>(),
                     [](TdlgHeader& d) { return BuildHeader(d.fields()); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_XLineClick() {
    runElementDialog(dialogs_.get<TdlgLine>(), [](TdlgLine& d) { return BuildLine(d.fields()); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_FontSizeClick() {
    runElementDialog(dialogs_.get<TdlgFontSize>(*dlgShared_),
                     [](TdlgFontSize& d) { return BuildFontSize(d.fields()); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_MarqueeClick() {
    // The only dialog command that leaves the function-key labels alone.
    runElementDialog(dialogs_.get<TdlgMarquee>(*dlgShared_),
                     [](TdlgMarquee& d) { return BuildMarquee(d.fields()); });
}

void TfrmMain::mnuHTML_BodyClick() {
    runElementDialog(dialogs_.get<TdlgBody>(*dlgShared_),
                     [](TdlgBody& d) { return BuildBody(d.fields()); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuColorPalletClick() {
    // An empty result inserts nothing. The value goes in as plain text, not as a tag pair, with
    // the "#" added here: "FF0000" becomes "#FF0000".
    if (auto value = dlgShared_->chooseColorValueText()) InsertText(*memMain, "#" + *value);
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_LinkURLClick() {
    // The dialog holds Qt strings while the element is built from Shift-JIS bytes, so both fields
    // are converted on the way.
    runElementDialog(dialogs_.get<TdlgLink>(*dlgShared_),
                     [](TdlgLink& d) { return BuildLink(toSjis(d.URL), toSjis(d.Target)); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_JumpClick() {
    // The list offers the markers of the text as it is when the dialog
    // opens.
    TdlgLinkMarker& dialog = dialogs_.get<TdlgLinkMarker>([this] {
        // Marker names are cut from the editor's Shift-JIS text and decoded for display; the
        // builder below encodes the chosen one again, so that the link is written in the
        // document's own encoding.
        QStringList names;
        for (const std::string& name : MarkerNames(memMain->text()))
            names << fromSjis(name);
        return names;
    });
    runElementDialog(dialog,
                     [](TdlgLinkMarker& d) { return BuildMarkerLink(toSjis(d.MarkerName)); });
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_ImageClick() {
    runElementDialog(dialogs_.get<TdlgImage>(*dlgShared_),
                     [](TdlgImage& d) { return BuildImage(d.fields()); });
    RelabelFunctionKeys(0);
}

void TfrmMain::runJavaApp(bool pluginMode) {
    // The mode has to be set before the dialog runs, as both commands use the same one and it
    // would otherwise keep the mode of the previous command. This relies on both get calls
    // returning the same dialog.
    dialogs_.get<TdlgJavaApp>(*dlgShared_).PluginMode = pluginMode;
    runElementDialog(dialogs_.get<TdlgJavaApp>(*dlgShared_),
                     [](TdlgJavaApp& d) { return BuildJavaApp(d.fields()); });
    RelabelFunctionKeys(0);
}
