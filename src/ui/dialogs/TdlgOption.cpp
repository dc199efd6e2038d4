/*
 * Edits a settings record through three tab pages of controls. The constructor builds the pages
 * once; each Execute copies the record into the controls, runs the dialog and, on OK, copies them
 * back, with the check boxes handled by one table in both directions. Font and colours are not
 * part of that record: the sample label is their working copy, changed at once by the font and
 * colour buttons and read out on OK. The button that saves the window layout stands apart, as it
 * acts immediately through a callback.
 */
#include "ui/dialogs/TdlgOption.h"

#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using pcorn::SettingsRecord;

namespace {

// Every check box of the dialog and the setting it shows, in page order.
struct CheckSetting {
    // Pointers to members, not to objects, so the table can be constant and is applied to a dialog
    // and a record only inside Execute.
    QCheckBox* TdlgOption::*box;
    bool SettingsRecord::*setting;
};
// Execute walks this table to load and again to store. A check box without a row here would
// neither show its setting nor change it.
constexpr CheckSetting kChecks[] = {
    {&TdlgOption::chkShowToolBar1, &SettingsRecord::ShowToolBar1},
    {&TdlgOption::chkShowToolBar2, &SettingsRecord::ShowToolBar2},
    {&TdlgOption::chkShowStatusBar, &SettingsRecord::ShowStatusBar},
    {&TdlgOption::chkShowFKey, &SettingsRecord::ShowFKey},
    {&TdlgOption::chkTurnRight, &SettingsRecord::TurnRight},
    {&TdlgOption::chkColorTags, &SettingsRecord::ColorTags},
    {&TdlgOption::chkShowHTML, &SettingsRecord::ShowList_HTML},
    {&TdlgOption::chkShowURL, &SettingsRecord::ShowList_URL},
    {&TdlgOption::chkShowImage, &SettingsRecord::ShowList_Image},
    {&TdlgOption::chkShowApplet, &SettingsRecord::ShowList_Applet},
    {&TdlgOption::chkShowMail, &SettingsRecord::ShowList_Mail},
    {&TdlgOption::chkShowVideo, &SettingsRecord::ShowList_Video},
    {&TdlgOption::chkShowSound, &SettingsRecord::ShowList_Sound},
    {&TdlgOption::chkShowExecute, &SettingsRecord::ShowList_Execute},
    {&TdlgOption::chkShowOther, &SettingsRecord::ShowList_Other},
    {&TdlgOption::chkAutoSJis, &SettingsRecord::AutoSJis},
    {&TdlgOption::chkSaveWindow, &SettingsRecord::SaveWindow},
};

// The link categories of the second page: control, caption, object name.
struct LinkCategory {
    // The dialog member that makeLinkPage sets to the box it creates for this row.
    QCheckBox* TdlgOption::*box;
    const char* caption;
    const char* name;
};
// The order of the rows decides where each box stands in the grid of the second page.
constexpr LinkCategory kCategories[] = {
    {&TdlgOption::chkShowHTML, "ＨＴＭＬドキュメント", "chkShowHTML"},
    {&TdlgOption::chkShowURL, "ＵＲＬ", "chkShowURL"},
    {&TdlgOption::chkShowImage, "イメージ", "chkShowImage"},
    {&TdlgOption::chkShowApplet, "Ｊａｖａアプレット", "chkShowApplet"},
    {&TdlgOption::chkShowMail, "メールアドレス", "chkShowMail"},
    {&TdlgOption::chkShowVideo, "ムービー", "chkShowVideo"},
    {&TdlgOption::chkShowSound, "サウンド", "chkShowSound"},
    {&TdlgOption::chkShowExecute, "圧縮／実行", "chkShowExecute"},
    {&TdlgOption::chkShowOther, "その他", "chkShowOther"},
};

// A minimum only: the layout may make the tabs wider.
constexpr int kPageWidth = 360;
constexpr int kSampleHeight = 56;

QCheckBox* check(const char* caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

QRadioButton* radio(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// With auto-default on, Enter presses this button while it has the focus, instead of the dialog's
// default button.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

TdlgOption::TdlgOption(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    setObjectName(QStringLiteral("dlgOption"));
    // Sized by its layout below.
    dialogs::SetUpFixedDialog(this, QStringLiteral("動作環境"), 0, 0);

    // Each page function sets the member pointers of its own controls, so all three must run
    // before the connections and initial states below.
    pgcMain = new QTabWidget(this);
    pgcMain->setMinimumWidth(kPageWidth);
    pgcMain->addTab(makeViewPage(), QStringLiteral("表示"));
    pgcMain->addTab(makeLinkPage(), QStringLiteral("ハイパーリンクブラウザ"));
    pgcMain->addTab(makeOtherPage(), QStringLiteral("その他"));

    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    column->addWidget(pgcMain);
    auto buttons = dialogs::AddOkCancelRow(this, column);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;

    connect(chkShowFKey, &QCheckBox::toggled, this, &TdlgOption::chkShowFKeyClick);
    connect(btnTextFont, &QPushButton::clicked, this, &TdlgOption::btnTextFontClick);
    connect(btnTextColor, &QPushButton::clicked, this, &TdlgOption::btnTextColorClick);
    connect(btnBackColor, &QPushButton::clicked, this, &TdlgOption::btnBackColorClick);
    connect(btnSaveWindow, &QPushButton::clicked, this, &TdlgOption::btnSaveWindowClick);

    // The design state, which a stored value outside the offered ones
    // leaves as it is.
    optFKey10->setChecked(true);
    optTab8->setChecked(true);
    // The box starts unchecked and no toggled signal has been sent, so this call is what first
    // greys out the two key-count buttons.
    chkShowFKeyClick();
}

QWidget* TdlgOption::makeViewPage() {
    // Made without a parent; addTab then gives the page to the tab widget, which owns it from
    // there on.
    auto* page = new QWidget;
    chkShowToolBar1 = check("標準ツールバー(&T)", "chkShowToolBar1", page);
    chkShowToolBar2 = check("拡張ツールバー(&X)", "chkShowToolBar2", page);
    chkShowStatusBar = check("ステータスバー(&S)", "chkShowStatusBar", page);
    chkShowFKey = check("ファンクションキー(&F)", "chkShowFKey", page);
    optFKey10 = radio("10個", "optFKey10", page);
    optFKey12 = radio("12個表示", "optFKey12", page);
    dialogs::MakeOneTabStop({optFKey10, optFKey12});
    // Makes the two key counts an exclusive pair of their own, whatever other radio buttons the
    // page may hold.
    auto* keyCount = new QButtonGroup(page);
    keyCount->addButton(optFKey10);
    keyCount->addButton(optFKey12);
    chkTurnRight = check("右端で折り返す(&R)", "chkTurnRight", page);
    chkColorTags = check("タグを色分けする(&G)", "chkColorTags", page);
    btnTextFont = button("テキストのフォント(&F)...", "btnTextFont", page);
    // The font dialog has no colour: the text colour has a button of its
    // own, so that it can be set to go with any background.
    btnTextColor = button("文字色(&E)...", "btnTextColor", page);
    btnBackColor = button("背景色(&C)...", "btnBackColor", page);
    auto* sampleCaption = new QLabel(QStringLiteral("サンプル"), page);
    lblSample = new QLabel(QStringLiteral("abcABCあいうアイウ"), page);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblSample->setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's Window colour by itself. Without this the chosen
    // background would be stored but not be visible in the sample.
    lblSample->setAutoFillBackground(true);
    // A large font is cut off rather than stretching the dialog.
    lblSample->setFixedHeight(kSampleHeight);
    // With the width ignored, the sample text does not ask for more room when a wide font is
    // picked, and the label simply takes the width of the page.
    lblSample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    column->addWidget(chkShowToolBar1);
    column->addWidget(chkShowToolBar2);
    column->addWidget(chkShowStatusBar);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(12);
    keys->addWidget(chkShowFKey);
    keys->addWidget(optFKey10);
    keys->addWidget(optFKey12);
    keys->addStretch(1);
    column->addLayout(keys);
    column->addWidget(chkTurnRight);
    column->addWidget(chkColorTags);
    column->addSpacing(6);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(btnTextFont);
    fontRow->addWidget(btnTextColor);
    fontRow->addWidget(btnBackColor);
    fontRow->addStretch(1);
    column->addLayout(fontRow);
    column->addSpacing(4);
    column->addWidget(sampleCaption);
    column->addWidget(lblSample);
    column->addStretch(1);
    return page;
}

QWidget* TdlgOption::makeLinkPage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("表示するファイルタイプ(&V)"), page);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    int i = 0;
    for (const LinkCategory& c : kCategories) {
        QCheckBox* box = check(c.caption, c.name, group);
        // Storing the box in its member here is what lets kChecks reach it later.
        this->*c.box = box;
        // Fills the grid downwards, five boxes to a column. The sixth row of the table has i = 5
        // and goes to row 0, column 1; the ninth has i = 8 and goes to row 3, column 1.
        grid->addWidget(box, i % 5, i / 5);
        ++i;
    }
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(group);
    column->addStretch(1);
    return page;
}

QWidget* TdlgOption::makeOtherPage() {
    auto* page = new QWidget;
    chkAutoSJis = check("漢字コードの自動変換(&A)", "chkAutoSJis", page);
    // Being the parent of the three radio buttons, this box also makes them exclusive, so they
    // need no QButtonGroup.
    auto* tabs = new QGroupBox(QStringLiteral("タブの文字数(&T)"), page);
    optTab2 = radio("2", "optTab2", tabs);
    optTab4 = radio("4", "optTab4", tabs);
    optTab8 = radio("8", "optTab8", tabs);
    dialogs::MakeOneTabStop({optTab2, optTab4, optTab8});
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setSpacing(24);
    tabRow->addWidget(optTab2);
    tabRow->addWidget(optTab4);
    tabRow->addWidget(optTab8);
    tabRow->addStretch(1);
    auto* dateCaption = new QLabel(QStringLiteral("日付の書式(&F):"), page);
    edtDateStyle = new QLineEdit(page);
    edtDateStyle->setObjectName(QStringLiteral("edtDateStyle"));
    dateCaption->setBuddy(edtDateStyle);
    chkSaveWindow = check("終了時にウィンドウ位置とサイズを保存(&W)", "chkSaveWindow", page);
    btnSaveWindow = button("現在のウィンドウ位置とサイズを保存(&S)", "btnSaveWindow", page);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    column->addWidget(chkAutoSJis);
    column->addSpacing(4);
    column->addWidget(tabs);
    column->addSpacing(4);
    column->addWidget(dateCaption);
    auto* dateRow = new QHBoxLayout;
    // The edit and the stretch after it have the same factor, so they share the width of the row.
    dateRow->addWidget(edtDateStyle, 1);
    dateRow->addStretch(1);
    column->addLayout(dateRow);
    column->addSpacing(8);
    column->addWidget(chkSaveWindow);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(btnSaveWindow);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch(1);
    return page;
}

// Loads, shows and stores in that order; the early return on cancel comes before the first write
// to settings. The controls outlive the call, so everything that must not carry over from an
// earlier use is set again at the top.
bool TdlgOption::Execute(SettingsRecord& settings, const QFont& editorFont,
                         const QColor& editorBackground, const QColor& editorText) {
    pgcMain->setCurrentIndex(0);
    btnOK->setDefault(true);
    // btnSaveWindowClick switches the button off after use; each opening makes it available again.
    btnSaveWindow->setEnabled(true);

    for (const CheckSetting& c : kChecks)
        (this->*c.box)->setChecked(settings.*c.setting);
    // setChecked sends toggled only when the state changes, so the key-count buttons are brought
    // into line by hand.
    chkShowFKeyClick();
    // Checking one button unchecks its partner, so only the matching value needs a line. Other
    // values leave the buttons as they were: a TabCount of 3 at the first use keeps the
    // constructor's 8 checked, and OK then stores 8.
    if (settings.KeyCount == 10) optFKey10->setChecked(true);
    if (settings.KeyCount == 12) optFKey12->setChecked(true);
    // Overwrites whatever a cancelled use left in the sample, which is why the font and colour
    // buttons may change it freely.
    setSample(editorFont, editorBackground, editorText);
    if (settings.TabCount == 2) optTab2->setChecked(true);
    if (settings.TabCount == 4) optTab4->setChecked(true);
    if (settings.TabCount == 8) optTab8->setChecked(true);
    edtDateStyle->setText(QString::fromUtf8(settings.DateStyle));

    if (!dialogs::ExecCentred(this)) return false;

    // The same table as above with the direction reversed.
    for (const CheckSetting& c : kChecks)
        settings.*c.setting = (this->*c.box)->isChecked();
    // The count is kept even while the bar is switched off.
    if (optFKey10->isChecked()) settings.KeyCount = 10;
    if (optFKey12->isChecked()) settings.KeyCount = 12;
    // At most one button of the group is checked, so at most one of these assignments runs; with
    // none checked the stored count stays.
    if (optTab2->isChecked()) settings.TabCount = 2;
    if (optTab4->isChecked()) settings.TabCount = 4;
    if (optTab8->isChecked()) settings.TabCount = 8;
    // Written back as UTF-8, matching the fromUtf8 used to load it. The pattern is taken as typed.
    settings.DateStyle = edtDateStyle->text().toStdString();
    SampleFont = lblSample->font();
    // Window and WindowText are the roles setSample and the colour buttons write, so all of them
    // must change together.
    SampleColor = lblSample->palette().color(QPalette::Window);
    SampleTextColor = lblSample->palette().color(QPalette::WindowText);
    return true;
}

// Works on a copy of the label's palette, so roles other than the two set here keep their colours.
void TdlgOption::setSample(const QFont& font, const QColor& background, const QColor& text) {
    lblSample->setFont(font);
    QPalette p = lblSample->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    lblSample->setPalette(p);
}

void TdlgOption::btnTextFontClick() {
    // The font dialog lists the faces installed; a stored face that stands
    // for another one (a Windows name) is shown as the face in use.
    QFont initial = lblSample->font();
    // QFontInfo names the family really in use. Only the local copy is changed, so if no font is
    // chosen the sample, and with it SampleFont, keeps the stored name.
    initial.setFamily(QFontInfo(initial).family());
    if (auto font = shared_.chooseFont(initial)) lblSample->setFont(*font);
}

// Starts the colour dialog from the sample's present text colour and replaces that role alone, so
// the background picked earlier is kept. Without a choice nothing is set.
void TdlgOption::btnTextColorClick() {
    QPalette p = lblSample->palette();
    if (auto colour = shared_.chooseColor(p.color(QPalette::WindowText))) {
        p.setColor(QPalette::WindowText, *colour);
        lblSample->setPalette(p);
    }
}

// The counterpart of btnTextColorClick for the Window role; the text colour stays as it is.
void TdlgOption::btnBackColorClick() {
    QPalette p = lblSample->palette();
    if (auto colour = shared_.chooseColor(p.color(QPalette::Window))) {
        p.setColor(QPalette::Window, *colour);
        lblSample->setPalette(p);
    }
}

// Reads the box itself instead of a signal argument, so it can also be called directly. Disabling
// leaves the checked button checked, which lets Execute store the count while the bar is off.
void TdlgOption::chkShowFKeyClick() {
    optFKey10->setEnabled(chkShowFKey->isChecked());
    optFKey12->setEnabled(chkShowFKey->isChecked());
}

void TdlgOption::btnSaveWindowClick() {
    // The callback may be unset, and calling an empty std::function would throw. What it does is
    // not tied to OK, so a later cancel does not take it back.
    if (SaveWindowLayout) SaveWindowLayout();
    btnSaveWindow->setEnabled(false);
}
