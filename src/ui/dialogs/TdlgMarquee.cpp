/*
 * Builds the scrolling-text dialog from small tables and turns its controls into a MarqueeFields
 * record. The three lists are handed on as row numbers, so the order of the item arrays that fill
 * them carries the meaning; the colour and the other edits go out as text, with no check of their
 * content here. fields() reads the controls live, so it has to be called after Execute returns
 * true and before the dialog is used again.
 */
#include "ui/dialogs/TdlgMarquee.h"

#include "ui/QtText.h"
#include "ui/dialogs/DialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace {

QComboBox* DropDownList(QWidget* parent, std::span<const char* const> items) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    return combo;
}

// Edits with their labels in rows of a group; the group's "&" letter
// focuses the first edit.
struct LabelledEdit {
    // UTF-8 text, decoded with fromUtf8 when the label is made.
    const char* label;
    // Address of the dialog's own pointer, which EditGroup fills in; the pointer has no usable
    // value before that.
    QLineEdit** edit;
};
// Creates each edit as a child of the group and hands it back through the row's address, so the
// table's order is the order on screen.
QGroupBox* EditGroup(QWidget* parent, const QString& title, std::span<const LabelledEdit> rows) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        *rows[i].edit = dialogs::SizedEdit(group, 64);
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].label), group), int(i), 0);
        grid->addWidget(*rows[i].edit, int(i), 1);
    }
    // The empty row below the last edit takes the spare height. The group with three edits
    // stretches row 3, so its edits stay at the top beside the taller group with four.
    grid->setRowStretch(int(rows.size()), 1);
    return group;
}

} // namespace

TdlgMarquee::TdlgMarquee(SharedDialogs& shared, QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("スクロール文字"), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    top->addLayout(lists);

    cmbBeha = DropDownList(this, pcorn::MarqueeBehaviorItems());
    cmbDir = DropDownList(this, pcorn::MarqueeDirectionItems());
    cmbAlign = DropDownList(this, pcorn::MarqueeAlignItems());
    edtBackColor = new QLineEdit(this);
    edtBackColor->setFont(dialogs::FixedFont());
    btnBackColor = dialogs::AddColorBrowse(this, edtBackColor, shared, 0, 0);
    btnBackColor->setObjectName(QStringLiteral("btnBackColor"));
    // This table copies the pointers themselves, so all four fields must exist before it. The
    // LabelledEdit tables below hold addresses of members instead and can be written before their
    // edits are made.
    const struct {
        const char* label;
        QWidget* field;
    } rows[] = {
        {"パターン(&B):", cmbBeha},
        {"方向(&D):", cmbDir},
        {"位置(&A):", cmbAlign},
        {"背景色(&C):", edtBackColor},
    };
    for (int i = 0; const auto& row : rows) {
        lists->addWidget(dialogs::BuddyLabel(QString::fromUtf8(row.label), row.field, this), i, 0);
        lists->addWidget(row.field, i, 1);
        ++i;
    }
    // Row 3 is the background colour's place in the table above; a row put in before it moves this
    // number too.
    lists->addWidget(btnBackColor, 3, 2);

    auto* groups = new QHBoxLayout;
    top->addLayout(groups);
    const LabelledEdit sizeRows[] = {
        {"幅:", &edtWidth},
        {"高さ:", &edtHeight},
        {"上下余白:", &edtVSpace},
        {"左右余白:", &edtHSpace},
    };
    gbxSize = EditGroup(this, QStringLiteral("サイズ(&S)"), sizeRows);
    groups->addWidget(gbxSize);
    const LabelledEdit attributeRows[] = {
        {"ループ回数:", &edtLoop},
        {"移動間隔(ﾄﾞｯﾄ):", &edtAmount},
        {"時間間隔(ms):", &edtDelay},
    };
    gbxAttribute = EditGroup(this, QStringLiteral("属性(&Q)"), attributeRows);
    groups->addWidget(gbxAttribute);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgMarquee::Execute() {
    for (QComboBox* list : {cmbBeha, cmbDir, cmbAlign})
        list->setCurrentIndex(0);
    return dialogs::ExecCentred(this);
}

pcorn::MarqueeFields TdlgMarquee::fields() const {
    pcorn::MarqueeFields f;
    // Rows count from 0, so a list left alone after Execute gives 0 and its third entry gives 2.
    f.behavior = cmbBeha->currentIndex();
    f.direction = cmbDir->currentIndex();
    f.align = cmbAlign->currentIndex();
    f.backColor = toSjis(edtBackColor->text());
    f.width = toSjis(edtWidth->text());
    f.height = toSjis(edtHeight->text());
    f.vSpace = toSjis(edtVSpace->text());
    f.hSpace = toSjis(edtHSpace->text());
    f.loop = toSjis(edtLoop->text());
    f.amount = toSjis(edtAmount->text());
    f.delay = toSjis(edtDelay->text());
    return f;
}
