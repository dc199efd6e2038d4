// The main window's commands for the attribute popup for the tag under the
// caret: the ways the popup opens, the popup itself, its item actions, and
// the selection of the tag at the caret (command, double click).
#include "ui/TfrmMain.h"

#include "attributes/AttributeActions.h"
#include "attributes/AttributeCatalogue.h"
#include "attributes/TagLocator.h"
#include "attributes/TagRewrite.h"
#include "platform/MemoEdit.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/InputBox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace pcorn;

namespace {

// The modifier keys that count for the mouse: Shift, Ctrl and Alt (and the
// Windows key, which no combination here uses).
constexpr Qt::KeyboardModifiers kMouseModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

void TfrmMain::registerAttributeHandlers() {
    popIMenu = new QMenu(this);
    popIMenu->setObjectName(QStringLiteral("popIMenu"));

    // Command 245 and Esc in the editor open the popup 50 pixels right of
    // and below the window's top-left corner; the toolbar button and the
    // editor popup's item at the mouse.
    handlers_.add("ShowAttributePopup",
                  [this](int) { showAttributePopup(frameGeometry().topLeft() + QPoint(50, 50)); });
    handlers_.add("btnIMenuClick", [this](int) { showAttributePopup(QCursor::pos()); });
    handlers_.add("SelectTagAtCaret", [this](int) { SelectTagAtCaret(*memMain); });

    // The right button with exactly Shift or exactly Ctrl held opens the
    // popup at the mouse (the right button alone opens the editor popup).
    connect(memMain, &MemoEdit::rightButtonPressed, this,
            [this](QPoint globalPos, Qt::KeyboardModifiers mods) {
                Qt::KeyboardModifiers held = mods & kMouseModifiers;
                if (held == Qt::ShiftModifier || held == Qt::ControlModifier)
                    showAttributePopup(globalPos);
            });
    // A double click selects a word first: the caret goes back to where the
    // single click before it put it, and the tag around it is selected.
    connect(memMain, &MemoEdit::singleClicked, this,
            [this] { lastClickPosition_ = memMain->selStart(); });
    connect(memMain, &MemoEdit::doubleClicked, this, [this] {
        memMain->setSelection(lastClickPosition_, 0);
        SelectTagAtCaret(*memMain);
    });
}

InputBox& TfrmMain::inputBox() {
    return dialogs_.get<InputBox>();
}

void TfrmMain::showAttributePopup(const QPoint& at) {
    BuildAttributeMenu(popIMenu, TagNameAtCaret(*memMain));
    popIMenu->popup(at);
}

void TfrmMain::BuildAttributeMenu(QMenu* menu, const std::string& name) {
    // The submenus are children of the menu, not owned by its items.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete sub;
    menu->clear();
    auto addItem = [this](QMenu* to, const AttributeMenuItem& item) {
        auto* action = new QAction(QString::fromUtf8(item.caption), to);
        action->setData(item.tag);
        action->setEnabled(item.enabled);
        const int tag = item.tag;
        connect(action, &QAction::triggered, this, [this, tag] { mnuIMenuClick(tag); });
        to->addAction(action);
    };
    for (const AttributeMenuItem& item : AttributeMenuFor(name)) {
        if (item.subitems.empty()) {
            addItem(menu, item);
            continue;
        }
        QMenu* sub = menu->addMenu(QString::fromUtf8(item.caption));
        sub->menuAction()->setData(item.tag);
        for (const AttributeMenuItem& choice : item.subitems)
            addItem(sub, choice);
    }
}

void TfrmMain::mnuIMenuClick(int tag) {
    const AttributeAction* action = FindAttributeAction(tag);
    if (action == nullptr) return;
    // A tag without its ">" (or with a "<" before it) cannot take an
    // attribute: say so before asking for a value that would be dropped.
    const CaretTag at = TagAtCaret(*memMain);
    if (at.name.empty()) return;
    if (!at.tag.found) {
        setPanel(0, QStringLiteral("タグ <%1 が \">\" で閉じられていないため、属性を設定できません")
                        .arg(fromSjis(at.name)));
        return;
    }
    // What the item asks for, as document bytes; an empty answer or Cancel
    // ends the action without a change.
    std::string value;
    switch (action->source) {
    case ValueSource::None:
        break;
    case ValueSource::InputBox:
        value = toSjis(inputBox().Execute(QString::fromUtf8(action->prompt)));
        break;
    case ValueSource::Colour:
        if (auto digits = sharedDialogs().chooseColorValueText()) value = *digits;
        break;
    case ValueSource::ImageFile:
        if (auto file =
                sharedDialogs().chooseFileForDocument(QString::fromUtf8(kAttributeImageFilter)))
            value = utf8ToSjis(PathAttributeValue(toUtf8(file->relative)));
        break;
    case ValueSource::Font:
        if (auto font = sharedDialogs().chooseFont(memMain->font())) value = toSjis(font->family());
        break;
    }
    if (action->source != ValueSource::None && value.empty()) return;
    ApplyAttributeItem(*memMain, tag, value);
}
