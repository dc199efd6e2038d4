/*
 * Builds the version box wholly in its constructor: the widgets first, then a row nested in a
 * column, and the fixed size last.
 */
#include "ui/TdlgAbout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgAbout::TdlgAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/app/pcorn.svg")).pixmap(48, 48));
    auto* lines = new QLabel(this);
    // The label's default automatic format detects the tags and shows rich text, so whatever
    // replaces %1 is read as markup too.
    lines->setText(QStringLiteral("<b>Pennacorn</b> バージョン %1<br>"
                                  "Shift-JIS の HTML 文書のためのエディタ<br>"
                                  "Copyright &copy; Wendmoor")
                       .arg(QStringLiteral(PCORN_VERSION)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Has no parent yet; addLayout below gives it to the column.
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(lines, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(14);
    column->addLayout(row);
    column->addWidget(buttons);
    // Must stay last: the hint depends on the texts, margins and spacing set above.
    setFixedSize(sizeHint());
}
