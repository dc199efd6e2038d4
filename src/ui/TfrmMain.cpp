// The main window's creation, layout, passive displays and keys.
#include "ui/TfrmMain.h"

#include "app/Caption.h"
#include "app/CommandLine.h"
#include "app/History.h"
#include "app/StatusText.h"
#include "app/WindowPlacement.h"
#include "commands/Catalogue.h"
#include "commands/Dispatcher.h"
#include "commands/FunctionKeys.h"
#include "editing/EditorOps.h"
#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/KeyTranslate.h"
#include "platform/LargeBlocks.h"
#include "platform/MemoEdit.h"
#include "platform/TagHighlighter.h"
#include "platform/TaskBarTitle.h"
#include "settings/Registry.h"
#include "settings/UserFiles.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/CaretLineColumn.h"
#include "ui/LinkPane.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"
#include "ui/RecoveryKeeper.h"
#include "ui/SharedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <string>

using namespace pcorn;

namespace {

// Design widths of the five status panels.
constexpr int kPanelWidths[] = {300, 60, 200, 100, 50};

// The smallest size a function key's caption shrinks to, in points.
constexpr qreal kSmallestCaptionPoints = 6.0;

// A push button that never takes the focus and reports the mouse release
// with the button and the modifiers held at that moment. A caption wider
// than the button is drawn smaller, down to a least size, instead of being
// cut at both ends.
class FunctionKeyButton : public QPushButton {
public:
    FunctionKeyButton(int tag, QWidget* parent) : QPushButton(parent), tag_(tag) {
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("btnF%1").arg(tag));
        setCaption("F" + std::to_string(tag));
    }
    std::function<void(int, Qt::MouseButton, Qt::KeyboardModifiers)> onRelease;

    // The caption in UTF-8, kept beside the button's text: relabelling at
    // every key press and release compares it without converting.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption) {
        if (caption == caption_) return;
        caption_ = caption;
        setText(QString::fromUtf8(caption));
        fitCaption();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPushButton::resizeEvent(e);
        fitCaption();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        bool inside = rect().contains(e->position().toPoint());
        bool enabled = isEnabled();
        QPushButton::mouseReleaseEvent(e);
        if (inside && enabled && onRelease) onRelease(tag_, e->button(), e->modifiers());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Any button presses the key visually; only the release decides.
        QPushButton::mousePressEvent(e);
    }

private:
    // Measures the caption only when its text, the bar's font or the
    // button's width changed since the last fit: relabelling runs at every
    // key press and release, and font metrics are dear.
    void fitCaption() {
        QFont font = parentWidget()->font();
        if (text() == fittedText_ && font == fittedFont_ && width() == fittedWidth_) return;
        fittedText_ = text();
        fittedFont_ = font;
        fittedWidth_ = width();
        int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        int room = width() - 2 * margin;
        qreal points = font.pointSizeF();
        while (points > kSmallestCaptionPoints &&
               QFontMetrics(font).horizontalAdvance(text()) > room) {
            points = std::max(kSmallestCaptionPoints, points - 0.5);
            font.setPointSizeF(points);
        }
        if (font != this->font()) setFont(font);
    }

    int tag_;
    std::string caption_;
    QString fittedText_;
    QFont fittedFont_;
    int fittedWidth_ = -1;
};

} // namespace

TfrmMain::TfrmMain(SettingsBackend& settings, QWidget* parent)
    : QMainWindow(parent), store_(settings) {
    GiveLargeBlocksBack();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(kProductName));
    // The toolbars' pictures are looked up in the icon theme and drawn while
    // the widgets and menus are made.
    ToolbarPreparation toolbarPictures = PrepareToolbars(devicePixelRatio());
    createWidgets();
    createRecovery();
    registerHandlers();
    // The first frame shows the menus' titles only: their items are made
    // when first needed, and all of them once the window is up.
    menus_ = std::make_unique<MenuObjects>();
    BuildMenusOnFirstUse(*menus_, this, handlers_);
    setMenuBar(menus_->bar);
    BuildToolbars(this, handlers_, *menus_, std::move(toolbarPictures));
    tbMain = menus_->tbMain;
    tbSub = menus_->tbSub;
    loadStartSettings();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::createWidgets() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    spnMain = new QSplitter(Qt::Horizontal, central);
    spnMain->setObjectName(QStringLiteral("spnMain"));
    spnMain->setHandleWidth(3);
    spnMain->setChildrenCollapsible(false);
    linkPane_ = new LinkPane(spnMain);
    memMain = new MemoEdit(spnMain);
    tagColours_ = new pcorn::TagHighlighter(memMain);
    memMain->setObjectName(QStringLiteral("memMain"));
    spnMain->addWidget(linkPane_);
    linkPane_->setMinimumWidth(1);
    spnMain->addWidget(memMain);
    spnMain->setStretchFactor(1, 1);
    column->addWidget(spnMain, 1);

    // The function-key bar: twelve buttons placed by LayoutFunctionKeys.
    pnlFKey = new QWidget(central);
    pnlFKey->setObjectName(QStringLiteral("pnlFKey"));
    pnlFKey->setFixedHeight(25);
    for (int n = 1; n <= 12; ++n) {
        auto* button = new FunctionKeyButton(n, pnlFKey);
        button->setFixedHeight(23);
        button->move(0, 2);
        button->onRelease = [this](int tag, Qt::MouseButton b, Qt::KeyboardModifiers m) {
            btnF1MouseUp(tag, b, m);
        };
        btnF[n - 1] = button;
    }
    column->addWidget(pnlFKey);
    setCentralWidget(central);

    // The status bar with its five panels.
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stbMain"));
    bar->setSizeGripEnabled(true);
    QFont panelFont(QStringLiteral("ＭＳ ゴシック"));
    panelFont.setPixelSize(12);
    static_assert(std::size(kPanelWidths) == kPanelCount);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("stbMainPanel%1").arg(i));
        label->setFont(panelFont);
        // Panel texts are plain: a hint or message naming a tag ("<IMG")
        // must not be taken for markup.
        label->setTextFormat(Qt::PlainText);
        // Panel 0 takes whatever the others leave; its text never widens the
        // window.
        if (i == 0)
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            label->setFixedWidth(kPanelWidths[i]);
        label->setAlignment(i == 0 || i == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (i >= 1 && i <= 3) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(label, i == 0 ? 1 : 0);
        panels_[i] = label;
    }
    setStatusBar(bar);
    stbMain = bar;

    caretLineColumn_ = new CaretLineColumn(memMain);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();

    dlgShared_ = new SharedDialogs(this);
    dlgShared_->setDocumentPathSource([this] { return document_.fileName(); });
    dlgShared_->setSizeStore(&store_);

    memMain->setChangeHandler([this] { memMainChange(); });
    // The window sees every key before the focused control does, whichever
    // of its controls has the focus.
    qApp->installEventFilter(this);
    connect(memMain, &pcorn::MemoEdit::filesDropped, this, [this](const QStringList& paths) {
        if (paths.isEmpty()) return;
        OpenDocument(FileNameFromQt(paths.first()));
        AddFileHistory(document_.fileName());
    });
    connect(memMain, &pcorn::MemoEdit::rightButtonPressed, this,
            [this](QPoint globalPos, Qt::KeyboardModifiers mods) {
                if (mods == Qt::NoModifier) menus_->popMain->popup(globalPos);
            });
    connect(linkPane_, &LinkPane::tabChanged, this, [this](int) { refreshLinkPane(); });
    connect(linkPane_, &LinkPane::nodeActivated, this, &TfrmMain::trvMainDblClick);
    connect(linkPane_, &LinkPane::nodeSelected, this,
            [this](const QString& text) { setPanel(0, text); });
    connect(linkPane_, &LinkPane::popupChosen, this, &TfrmMain::popLinkClick);

    setAcceptDrops(true);
}

void TfrmMain::loadStartSettings() {
    // Key map defaults, short labels, then the stored settings.
    keyMap_.SetDefaultKeys();
    LoadShortLabels(commandShortLabels_);
    applyEditorFont(LoadEditorFont(store_));
    LoadOptions(store_, settings_);
    tagColours_->setEnabled(settings_.ColorTags);
    LoadFileHistory(store_, settings_);
    LoadUserTags(store_, settings_);
    LoadTools(store_, settings_);

    // The user's own key file, else the one shipped with the program.
    std::string keyFile = UserFileToRead(kKeyFileName);
    IoResult loaded = keyMap_.LoadKeyFile(keyFile);
    if (!loaded.ok)
        ShowMessageBox(keyFile + " を読み込めません: " + loaded.reason, kProductName,
                       MB_OK | MB_ICONERROR);

    // The screens there are now, the primary one first.
    std::vector<ScreenArea> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect area = screen->availableGeometry();
        ScreenArea entry{area.left(), area.top(), area.width(), area.height()};
        screens.insert(screen == primary ? screens.begin() : screens.end(), entry);
    }
    QSize screen = primary ? primary->availableGeometry().size() : QSize(1024, 768);
    WindowLayout layout =
        FitOnScreen(LoadWindowLayout(store_, screen.width(), screen.height()), screens);
    move(layout.Left, layout.Top);
    resize(layout.Width, layout.Height);
    listWidth_ = layout.ListWidth;
    spnMain->setSizes({layout.ListWidth, std::max(1, layout.Width - layout.ListWidth)});
    if (layout.WindowState == 2)
        setWindowState(Qt::WindowMaximized);
    else if (layout.WindowState == 1)
        setWindowState(Qt::WindowMinimized);
    showLinkPane(layout.ShowLinkList);
}

void TfrmMain::applyEditorFont(const EditorFont& font) {
    QFont f(QString::fromUtf8(font.Name));
    f.setPointSize(
        std::clamp(font.Size, EditorFont::kSmallestFontSize, EditorFont::kLargestFontSize));
    f.setBold(font.Style & 1);
    f.setItalic(font.Style & 2);
    f.setUnderline(font.Style & 4);
    f.setStrikeOut(font.Style & 8);
    f.setStyleHint(QFont::TypeWriter);
    memMain->setFont(f);
    linkPane_->trvMain()->setFont(f);
    auto colour = [](int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
    QPalette p = memMain->palette();
    p.setColor(QPalette::Base, colour(font.BackColor));
    p.setColor(QPalette::Text, colour(font.Color));
    memMain->setPalette(p);
    tagColours_->setBackground(colour(font.BackColor));
}

void TfrmMain::FormCreate(const QStringList& arguments) {
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(FileNameFromQt(a));
    formCreateWithBytes(args);
}

void TfrmMain::formCreateWithBytes(const std::vector<std::string>& args) {
    // The menus' items, filled after the first frame, as the settings read
    // at the start have them. The history as read is what the store holds:
    // showing it is enough, and writing it back would rewrite the settings
    // file.
    refreshHistoryMenu();
    checkLinkListItems();
    RefreshUserTagMenu();
    refreshToolMenus();
    RelabelFunctionKeys(0);
    SetEditorTabStops(*memMain, settings_.TabCount);
    FormResize();

    // Absolute before anything uses it: the link pane resolves links from
    // its folder and the history must name it from any folder.
    std::string name = MakeAbsolutePath(JoinCommandLine(args), CurrentFolder());
    if (name.empty()) {
        mnuNewClick();
    } else if (FileExists(name)) {
        AddFileHistory(name);
        OpenDocument(name);
    } else {
        ShowMessageBox(name + "は見つかりません", kProductName, MB_OK | MB_ICONERROR);
        document_.forgetFileName();
    }
    offerRecovery();
    memMain->setFocus();
    // The items not made yet, once the first frame is out.
    QTimer::singleShot(0, this, [this] { FillAllMenus(*menus_); });
}

// ---------------------------------------------------------------------------
// Layout and passive displays
// ---------------------------------------------------------------------------

void TfrmMain::FormResize() {
    bool maximised = windowState() & Qt::WindowMaximized;
    // Panel 4 keeps the size grip free; panel 0 stretches over what the
    // other panels leave.
    panels_[4]->setFixedWidth(maximised ? 0 : stbMain->height() + 6);

    if (tbMain) tbMain->setVisible(settings_.ShowToolBar1);
    if (tbSub) tbSub->setVisible(settings_.ShowToolBar2);
    pnlFKey->setVisible(settings_.ShowFKey);
    stbMain->setVisible(settings_.ShowStatusBar);
    memMain->setWordWrap(settings_.TurnRight);
    if (!settings_.ShowLinkList && linkPane_->isVisible()) listWidth_ = linkPane_->width();
    linkPane_->setVisible(settings_.ShowLinkList);
    LayoutFunctionKeys();
}

void TfrmMain::LayoutFunctionKeys() {
    auto places = pcorn::LayoutFunctionKeys(pnlFKey->width(), settings_.KeyCount);
    for (int i = 0; i < 12; ++i) {
        btnF[i]->setGeometry(places[i].left, 2, places[i].width, 23);
        btnF[i]->setVisible(places[i].visible);
    }
}

void TfrmMain::RelabelFunctionKeys(int modifiers) {
    std::array<std::string, 12> captions;
    std::array<bool, 12> enabled{};
    for (int i = 0; i < 12; ++i)
        captions[i] = static_cast<FunctionKeyButton*>(btnF[i])->caption();
    // A key whose command is not built yet shows its label but stays off.
    pcorn::RelabelFunctionKeys(keyMap_, commandShortLabels_, modifiers, captions, enabled,
                               [this](int number) {
                                   const CommandInfo* command = FindCommand(number);
                                   return command && handlers_.has(command->handler);
                               });
    for (int i = 0; i < 12; ++i) {
        static_cast<FunctionKeyButton*>(btnF[i])->setCaption(captions[i]);
        btnF[i]->setEnabled(enabled[i]);
    }
}

void TfrmMain::Timer1Timer() {
    // The line and column are worked out again only after a change; the
    // Caps Lock state is read at every tick.
    CaretLineColumn::Value at = caretLineColumn_->read();
    setPanel(2, QString::fromUtf8(LineColumnText(at.line, at.column, CapsLockOn())));
}

void TfrmMain::setPanel(int panel, const QString& text) {
    panels_[panel]->setText(text);
}

QString TfrmMain::panelText(int panel) const {
    return panels_[panel]->text();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) FormResize();
}

bool TfrmMain::event(QEvent* event) {
    // The hint handler: the hint of the control under the mouse goes to
    // panel 0 instead of replacing the status bar's panels.
    if (event->type() == QEvent::StatusTip) {
        setPanel(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // A new native window carries no task-bar title yet.
    if (event->type() == QEvent::WinIdChange) SetTaskBarTitle(this, applicationTitle());
    return QMainWindow::event(event);
}

QString TfrmMain::applicationTitle() const {
    return QString::fromUtf8(document_.taskBarTitle());
}

void TfrmMain::showCaption() {
    setWindowTitle(QString::fromUtf8(document_.caption()));
    SetTaskBarTitle(this, applicationTitle());
    // The recovery copy follows the name the caption shows: a restored or
    // renamed modified document is kept under its own name.
    if (!recovery_) return;
    if (document_.modified())
        recovery_->documentModified(document_.fileName());
    else
        recovery_->documentClean();
}

void TfrmMain::memMainChange() {
    if (!loadingText_ && document_.markModified()) showCaption();
    setPanel(3, QString::fromUtf8(SizeText(memMain->textLength())));
}

// ---------------------------------------------------------------------------
// File history
// ---------------------------------------------------------------------------

void TfrmMain::AddFileHistory(const std::string& fileName) {
    if (!fileName.empty() && !pcorn::AddFileHistory(settings_.FileHistory, fileName)) return;
    SaveFileHistory(store_, settings_);
    refreshHistoryMenu();
}

void TfrmMain::refreshHistoryMenu() {
    menus_->actions["mnuSepFile"]->setVisible(!settings_.FileHistory[0].empty());
    for (int i = 1; i <= kFileHistorySize; ++i) {
        QAction* item = menus_->actions["mnuFileHistory" + std::to_string(i)];
        const std::string& entry = settings_.FileHistory[i - 1];
        item->setVisible(!entry.empty());
        if (!entry.empty()) item->setText(QString::fromUtf8(HistoryCaption(i, entry)));
    }
}

void TfrmMain::mnuFileHistory1Click(int tag) {
    // The entry is opened as stored: its caption shows it lower-cased, which
    // on a case-sensitive file system would name another file.
    if (tag < 1 || tag > kFileHistorySize) return;
    std::string entry = settings_.FileHistory[tag - 1];
    if (!entry.empty()) OpenDocument(entry);
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // Only keys for a control of this window, and only once: a key that a
    // control ignores travels on to its parents.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;
    if (target->window() != this) {
        // A menu or a dialog of the window takes the keys while it is open;
        // a key that goes up there (the Alt of Alt+F, the Ctrl of Ctrl+Q)
        // still ends the modifiers' labels.
        if (type == QEvent::KeyRelease) {
            for (QWidget* w = target; w; w = w->parentWidget()) {
                if (w == this) {
                    RelabelFunctionKeys(0);
                    break;
                }
            }
        }
        return false;
    }
    QWidget* focus = focusWidget(); // the control that has, or last had, the focus
    if (focus ? target != focus : target != this) return false;

    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        // While the input method composes in the editor, its keys run no
        // command: they are the composition's.
        if (target == memMain && memMain->composing()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int vk = VirtualKeyFromQt(key);
        int mods = ModifiersFromQt(key->modifiers());
        if (type == QEvent::ShortcutOverride) {
            // The intercepted combinations are ours before any shortcut or
            // the editor's own handling can take them; so is every key that
            // the key map gives a command, which otherwise the menu bar
            // would take first when it is one of its access keys (Alt+F,
            // Alt+E, ...). Any other Alt+letter opens its menu as usual.
            if (InterceptedTagForKey(vk, mods) != 0 || keyRunsCommand(vk, mods)) {
                event->accept();
                return true;
            }
            return false;
        }
        // The intercepted combinations never reach the focused control.
        if (FormKeyDown(vk, mods)) return true;
        // Esc in the editor also opens the attribute popup; the key then
        // still reaches the editor.
        if (watched == memMain && vk == 0x1B && mods == 0) handlers_.run("ShowAttributePopup", 0);
        return false;
    }
    RelabelFunctionKeys(0); // a key went up
    return false;
}

bool TfrmMain::FormKeyDown(int virtualKey, int modifiers) {
    KeyDownDecision d = DecideKeyDown(keyMap_, virtualKey, modifiers);
    RelabelFunctionKeys(d.relabelModifiers);
    if (d.interceptedTag != 0)
        RunInterceptedKey(handlers_, keyMap_, d.interceptedTag);
    else
        RunCommand(d.command);
    return d.consume;
}

bool TfrmMain::keyRunsCommand(int virtualKey, int modifiers) const {
    const CommandInfo* command = FindCommand(DecideKeyDown(keyMap_, virtualKey, modifiers).command);
    return command && handlers_.has(command->handler);
}

void TfrmMain::mnuSKeyClick(int tag) {
    RunInterceptedKey(handlers_, keyMap_, tag);
}

void TfrmMain::btnF1MouseUp(int n, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    RunFunctionKey(handlers_, keyMap_, n, ModifiersFromQt(modifiers), button == Qt::LeftButton);
}

void TfrmMain::RunCommand(int number) {
    pcorn::RunCommand(handlers_, number);
}

void TfrmMain::SpCommand(int tag) {
    switch (tag) {
    case 1: {
        int line = memMain->lineFromChar(memMain->selStart());
        std::size_t start = memMain->lineIndex(line);
        std::size_t next = memMain->lineIndex(line + 1);
        std::size_t end = next == EditorControl::npos ? memMain->textLength() : next;
        memMain->setSelection(start, end - start);
        memMain->replaceSelection("", true);
        break;
    }
    case 2:
        SendEditorKey(*memMain, kVkUp);
        break;
    case 3:
        SendEditorKey(*memMain, kVkDown);
        break;
    case 4:
        SendEditorKey(*memMain, kVkLeft);
        break;
    case 5:
        SendEditorKey(*memMain, kVkRight);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Link pane visibility
// ---------------------------------------------------------------------------

void TfrmMain::setLinkListShown(bool shown) {
    showLinkPane(shown);
    checkLinkListItems();
}

void TfrmMain::checkLinkListItems() {
    menus_->actions["mnuLinkList"]->setChecked(settings_.ShowLinkList);
    menus_->actions["mnuUpdateLinkList"]->setEnabled(settings_.ShowLinkList);
}

void TfrmMain::showLinkPane(bool shown) {
    settings_.ShowLinkList = shown;
    QAction* button = menus_->actions["btnLinkList"];
    button->setCheckable(true);
    button->setChecked(shown);
    if (!shown && linkPane_->isVisible()) listWidth_ = linkPane_->width();
    linkPane_->setVisible(shown);
    if (shown && listWidth_ > 0)
        spnMain->setSizes({listWidth_, std::max(1, spnMain->width() - listWidth_)});
}

// ---------------------------------------------------------------------------
// Dropped files and closing
// ---------------------------------------------------------------------------

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    // Only the first dropped file is opened, whatever the length of its path.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        // The path's own bytes, which the URL carries percent-encoded.
        OpenDocument(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
        AddFileHistory(document_.fileName());
        break;
    }
    event->acceptProposedAction();
}

WindowLayout TfrmMain::currentWindowLayout() const {
    WindowLayout layout;
    // Restoring moves the frame and sizes the client area, so those are
    // what is kept (bounds are written only for a normal window).
    layout.Top = pos().y();
    layout.Left = pos().x();
    layout.Height = height();
    layout.Width = width();
    layout.ListWidth = linkPane_->isVisible() ? linkPane_->width() : listWidth_;
    layout.WindowState = (windowState() & Qt::WindowMaximized)   ? 2
                         : (windowState() & Qt::WindowMinimized) ? 1
                                                                 : 0;
    layout.ShowLinkList = settings_.ShowLinkList;
    return layout;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    bool close = true;
    if (Modified()) {
        int answer = ShowMessageBox("テキストは更新されています。保存しますか？", kProductName,
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) close = false;
        // A save that failed or was cancelled keeps the window open: closing
        // anyway would lose the text.
        else if (answer == IDYES && !mnuSaveClick())
            close = false;
    }
    SaveFileHistory(store_, settings_);
    if (settings_.SaveWindow) {
        WindowLayout layout = currentWindowLayout();
        SaveWindowLayout(store_, layout, layout.WindowState != 0);
    }
    if (help_) help_->closeHelp();
    if (close) {
        // A normal end: what was not saved was given up on the user's word.
        recovery_->finish();
        event->accept();
    } else {
        event->ignore();
    }
}
