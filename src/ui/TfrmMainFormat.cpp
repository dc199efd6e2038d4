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

void TfrmMain::registerFormatHandlers() {
    auto add = [this](const char* name, void (TfrmMain::*handler)()) {
        handlers_.add(name, [this, handler](int) { (this->*handler)(); });
    };
    add("mnuHTML_HeaderClick", &TfrmMain::mnuHTML_HeaderClick);
    add("mnuHTML_XLineClick", &TfrmMain::mnuHTML_XLineClick);
    add("mnuHTML_FontSizeClick", &TfrmMain::mnuHTML_FontSizeClick);
    add("mnuHTML_MarqueeClick", &TfrmMain::mnuHTML_MarqueeClick);
    add("mnuHTML_BodyClick", &TfrmMain::mnuHTML_BodyClick);
    add("mnuColorPalletClick", &TfrmMain::mnuColorPalletClick);
    add("mnuHTML_LinkURLClick", &TfrmMain::mnuHTML_LinkURLClick);
    add("mnuHTML_JumpClick", &TfrmMain::mnuHTML_JumpClick);
    add("mnuHTML_ImageClick", &TfrmMain::mnuHTML_ImageClick);
    handlers_.add("mnuHTML_JavaAppletClick", [this](int) { runJavaApp(false); });
    handlers_.add("mnuHTML_PluginClick", [this](int) { runJavaApp(true); });
}

void TfrmMain::mnuHTML_HeaderClick() {
    if (!dlgHeader_) dlgHeader_ = new TdlgHeader(this);
    if (dlgHeader_->Execute()) {
        auto [front, back] = BuildHeader(dlgHeader_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_XLineClick() {
    if (!dlgLine_) dlgLine_ = new TdlgLine(this);
    if (dlgLine_->Execute()) {
        auto [front, back] = BuildLine(dlgLine_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_FontSizeClick() {
    if (!dlgFontSize_) dlgFontSize_ = new TdlgFontSize(*dlgShared_, this);
    if (dlgFontSize_->Execute()) {
        auto [front, back] = BuildFontSize(dlgFontSize_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_MarqueeClick() {
    // The only dialog command that leaves the function-key labels alone.
    if (!dlgMarquee_) dlgMarquee_ = new TdlgMarquee(*dlgShared_, this);
    if (dlgMarquee_->Execute()) {
        auto [front, back] = BuildMarquee(dlgMarquee_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
}

void TfrmMain::mnuHTML_BodyClick() {
    if (!dlgBody_) dlgBody_ = new TdlgBody(*dlgShared_, this);
    if (dlgBody_->Execute()) {
        auto [front, back] = BuildBody(dlgBody_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuColorPalletClick() {
    if (auto value = dlgShared_->chooseColorValueText()) InsertText(*memMain, "#" + *value);
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_LinkURLClick() {
    if (!dlgLink_) dlgLink_ = new TdlgLink(*dlgShared_, this);
    if (dlgLink_->Execute()) {
        auto [front, back] = BuildLink(toSjis(dlgLink_->URL), toSjis(dlgLink_->Target));
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_JumpClick() {
    if (!dlgLinkMarker_) {
        // The list offers the markers of the text as it is when the dialog
        // opens.
        dlgLinkMarker_ = new TdlgLinkMarker(
            [this] {
                QStringList names;
                for (const std::string& name : MarkerNames(memMain->text()))
                    names << fromSjis(name);
                return names;
            },
            this);
    }
    if (dlgLinkMarker_->Execute()) {
        auto [front, back] = BuildMarkerLink(toSjis(dlgLinkMarker_->MarkerName));
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuHTML_ImageClick() {
    if (!dlgImage_) dlgImage_ = new TdlgImage(*dlgShared_, this);
    if (dlgImage_->Execute()) {
        auto [front, back] = BuildImage(dlgImage_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}

void TfrmMain::runJavaApp(bool pluginMode) {
    if (!dlgJavaApp_) dlgJavaApp_ = new TdlgJavaApp(*dlgShared_, this);
    dlgJavaApp_->PluginMode = pluginMode;
    if (dlgJavaApp_->Execute()) {
        auto [front, back] = BuildJavaApp(dlgJavaApp_->fields());
        InsertTagPair(*memMain, TagMemory_, front, back);
    }
    RelabelFunctionKeys(0);
}
