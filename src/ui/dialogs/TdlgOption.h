// The options dialog "動作環境": what the main window shows, the editor's
// font, text colour, background, wrapping and tab width, the automatic kanji conversion,
// the date pattern, the link categories of the link browser and whether the
// window layout is saved at exit.
//
// The main window owns it and runs Execute for the options command; the
// dialog edits a settings record and hands the chosen editor font and
// background back; storing them and applying them to the window is the
// main window's part.
#pragma once

#include "settings/Settings.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SharedDialogs;

class TdlgOption : public QDialog {
    Q_OBJECT

public:
    TdlgOption(SharedDialogs& shared, QWidget* parent = nullptr);

    // Fills the controls from settings, the sample from the editor's font
    // and colours, and shows the dialog modally. On OK the controls' values
    // go into settings and true is returned, with the sample's font,
    // background and text colour in SampleFont, SampleColor and
    // SampleTextColor. Otherwise settings is left untouched and false is
    // returned.
    bool Execute(pcorn::SettingsRecord& settings, const QFont& editorFont,
                 const QColor& editorBackground, const QColor& editorText);

    QFont SampleFont;
    QColor SampleColor;
    QColor SampleTextColor;
    // Writes the window layout at once (the button "現在のウィンドウ位置と
    // サイズを保存(&S)").
    std::function<void()> SaveWindowLayout;

    QTabWidget* pgcMain;
    // Page "表示".
    QCheckBox* chkShowToolBar1;
    QCheckBox* chkShowToolBar2;
    QCheckBox* chkShowStatusBar;
    QCheckBox* chkShowFKey;
    QRadioButton* optFKey10;
    QRadioButton* optFKey12;
    QCheckBox* chkTurnRight;
    QCheckBox* chkColorTags;
    QPushButton* btnTextFont;
    QPushButton* btnTextColor;
    QPushButton* btnBackColor;
    QLabel* lblSample;
    // Page "ハイパーリンクブラウザ".
    QCheckBox* chkShowHTML;
    QCheckBox* chkShowURL;
    QCheckBox* chkShowImage;
    QCheckBox* chkShowApplet;
    QCheckBox* chkShowMail;
    QCheckBox* chkShowVideo;
    QCheckBox* chkShowSound;
    QCheckBox* chkShowExecute;
    QCheckBox* chkShowOther;
    // Page "その他".
    QCheckBox* chkAutoSJis;
    QRadioButton* optTab2;
    QRadioButton* optTab4;
    QRadioButton* optTab8;
    QLineEdit* edtDateStyle;
    QCheckBox* chkSaveWindow;
    QPushButton* btnSaveWindow;

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QWidget* makeViewPage();
    QWidget* makeLinkPage();
    QWidget* makeOtherPage();
    void setSample(const QFont& font, const QColor& background, const QColor& text);

    void btnTextFontClick();
    void btnTextColorClick();
    void btnBackColorClick();
    void chkShowFKeyClick();
    void btnSaveWindowClick();

    SharedDialogs& shared_;
};
