/*
 * Builds dialogs in two manners: at fixed pixel places, or in layouts that decide the size
 * themselves. For the first, SetUpFixedDialog sets frame and size, and AddOkCancel puts the
 * buttons at given coordinates. For the second, AddEditRows and AddColorRows fill a grid and hand
 * on the next free row, AddOkCancelRow ends the layout, and ExecCentred settles the size before
 * centring and running the dialog. Widgets belong to their Qt parent, so the pointers handed back
 * are borrowed and must not outlive it.
 */
#include "ui/dialogs/DialogCommon.h"

#include "ui/SharedDialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <limits>
#include <vector>

namespace dialogs {

QFont DialogFont() {
    // The families listed are tried in turn when the Windows face is not
    // installed, ending with this system's Japanese faces.
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("VL PGothic")});
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points: the text keeps its proportion to the pixel coordinates of the fixed
    // dialogs at any screen resolution.
    font.setPixelSize(12);
    return font;
}

QFont FixedFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("VL Gothic")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    return font;
}

void SetUpFixedDialog(QDialog* dialog, const QString& caption, int clientWidth, int clientHeight) {
    // CustomizeWindowHint drops the default title bar buttons, leaving those listed here. Changing
    // window flags hides a visible widget, so this belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setModal(true);
    dialog->setFont(DialogFont());
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(clientWidth, clientHeight);
}

// Needs the final size, as half of it is taken off the screen's centre. A 400 x 300 dialog on a
// free area of 1920 x 1040 at 0, 0 goes to 959 - 199 = 760, 519 - 149 = 370. Without a primary
// screen the dialog stays where it is.
void CenterOnScreen(QDialog* dialog) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

OkCancel AddOkCancel(QDialog* dialog, int okLeft, int cancelLeft, int top) {
    constexpr int kWidth = 73, kHeight = 25;
    OkCancel b;
    b.btnOK = new QPushButton(QStringLiteral("OK"), dialog);
    b.btnOK->setObjectName(QStringLiteral("btnOK"));
    b.btnOK->setGeometry(okLeft, top, kWidth, kHeight);
    b.btnOK->setDefault(true);
    b.btnOK->setAutoDefault(true);
    b.btnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
    b.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    b.btnCancel->setGeometry(cancelLeft, top, kWidth, kHeight);
    b.btnCancel->setAutoDefault(true);
    // Esc and the close box reject the dialog as ｷｬﾝｾﾙ does.
    QObject::connect(b.btnOK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

QPushButton* AddColorBrowse(QWidget* parent, QLineEdit* edit, SharedDialogs& shared, int left,
                            int top, int width, int height) {
    QPushButton* button = AddBrowseButton(parent, "");
    button->setGeometry(left, top, width, height);
    // The edit is the connection's context, so the slot goes away with it. shared is held by
    // reference and must outlive the button.
    QObject::connect(button, &QPushButton::clicked, edit, [edit, &shared] {
        if (auto value = shared.chooseColorValueText())
            edit->setText(QString::fromStdString(*value));
    });
    return button;
}

OkCancel AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    // The zeros are placeholders: the row layout places both buttons.
    OkCancel b = AddOkCancel(dialog, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    layout->addSpacing(8); // a little air between the fields and the buttons
    for (QPushButton* button : {b.btnOK, b.btnCancel}) {
        // The designed 73 x 25, wider only where a caption needs it.
        button->setMinimumSize(73, 25);
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Ties the dialog to its layout's size hint, also when that changes later, so the user cannot
    // resize it. This takes effect on a top-level layout, so layout should be the dialog's own.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return b;
}

QPushButton* AddBrowseButton(QWidget* parent, const char* objectName) {
    auto* button = new QPushButton(QStringLiteral("参照..."), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(true);
    return button;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The first checked button wins. Callers must handle -1 before using the result as an index.
int CheckedIndex(std::span<QRadioButton* const> buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

QComboBox* EditableCombo(QWidget* parent, int chars) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable(true), which creates the line edit that the default completer
    // belongs to.
    combo->setCompleter(nullptr);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(chars);
    return combo;
}

bool RadioGroupBox::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // Direct children only, so radio buttons of a box nested inside are not taken for this
        // group's.
        const QList<QRadioButton*> buttons =
            findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        QRadioButton* target = nullptr;
        for (QRadioButton* b : buttons)
            if (b->isChecked() && b->isEnabled()) target = b;
        // With no enabled checked button and the first one disabled, target stays null and
        // QGroupBox handles the shortcut.
        if (!target && !buttons.isEmpty() && buttons.first()->isEnabled()) target = buttons.first();
        if (target) {
            target->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QGroupBox::event(event);
}

QGroupBox* MakeRadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<RadioChoice> choices, bool sideBySide) {
    auto* box = new RadioGroupBox(title, parent);
    QBoxLayout* layout = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    layout->setSpacing(sideBySide ? 16 : 4);
    std::vector<QRadioButton*> buttons;
    for (const RadioChoice& choice : choices) {
        *choice.button = new QRadioButton(QString::fromUtf8(choice.caption), box);
        layout->addWidget(*choice.button);
        buttons.push_back(*choice.button);
    }
    if (sideBySide) layout->addStretch();
    // Checked before MakeOneTabStop reads the states, so the first button starts as the tab stop.
    if (!buttons.empty()) buttons.front()->setChecked(true);
    MakeOneTabStop(buttons);
    return box;
}

void MakeOneTabStop(const std::vector<QRadioButton*>& buttons) {
    // The pointers are copied, as the lambda runs long after this call; the buttons must therefore
    // live equally long. A change of choice from button 0 to button 2 toggles both, and each run
    // resets the whole group, so the last one leaves StrongFocus on button 2 alone. Tab reaches
    // the group only while a button is checked.
    auto tabStops = [buttons] {
        for (QRadioButton* b : buttons)
            b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* b : buttons)
        QObject::connect(b, &QRadioButton::toggled, b, tabStops);
    tabStops();
}

QLineEdit* UnlimitedEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QLineEdit* SizedEdit(QWidget* parent, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(width);
    return edit;
}

namespace {

// The label and the edit of one form row; unit, when given, stands right
// after the edit, however wide the column is.
void AddLabelledEdit(QGridLayout* grid, int row, const char* caption, QLineEdit* edit,
                     QWidget* unit = nullptr) {
    // The label joins the edit's parent, so the edit must already have one.
    QWidget* parent = edit->parentWidget();
    grid->addWidget(BuddyLabel(QString::fromUtf8(caption), edit, parent), row, 0);
    if (!unit) {
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        return;
    }
    auto* field = new QHBoxLayout;
    field->addWidget(edit);
    field->addWidget(unit);
    // The stretch takes the column's spare width, which would otherwise part the unit from the
    // edit.
    field->addStretch(1);
    grid->addLayout(field, row, 1);
}

} // namespace

// Three rows from first = 2 fill grid rows 2, 3 and 4 and return 5, which can be passed as first
// to the next AddEditRows or AddColorRows call.
int AddEditRows(QGridLayout* grid, QWidget* parent, int first,
                std::initializer_list<EditRow> rows) {
    int r = first;
    for (const EditRow& row : rows) {
        *row.edit = SizedEdit(parent, row.width);
        AddLabelledEdit(grid, r, row.caption, *row.edit,
                        row.percent ? new QLabel(QStringLiteral("％"), parent) : nullptr);
        ++r;
    }
    return r;
}

int AddColorRows(QGridLayout* grid, QWidget* parent, SharedDialogs& shared, int first,
                 std::initializer_list<ColorRow> rows) {
    int r = first;
    for (const ColorRow& row : rows) {
        QLineEdit* edit = *row.edit = SizedEdit(parent, 64);
        edit->setFont(FixedFont());
        AddLabelledEdit(grid, r, row.caption, edit);
        *row.button = AddColorBrowse(parent, edit, shared, 0, 0);
        (*row.button)->setFixedSize(57, 22);
        // The grid replaces the position 0, 0 given to AddColorBrowse, while the fixed size of 57
        // x 22 holds in any column width.
        grid->addWidget(*row.button, r, 2);
        ++r;
    }
    return r;
}

bool ExecCentred(QDialog* dialog) {
    // The layout sets the size before the dialog is centred by it.
    dialog->ensurePolished();
    // Runs the layout now instead of at the first show; otherwise CenterOnScreen would measure a
    // provisional size. A dialog without a layout keeps the size it was given.
    if (QLayout* layout = dialog->layout()) layout->activate();
    CenterOnScreen(dialog);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace dialogs
