/*
 * Collects the values for an image element: file name, alternative text, text position, border,
 * size and spacing. The widgets are built once and hold the state between calls; Execute clears
 * them except for the file name, and fields converts their contents after OK. The browse button
 * asks the shared file chooser for a file and fills in the name and, where the file can be
 * measured, its width and height. Closing with OK goes through accept, which holds the dialog open
 * until a file name is given.
 */
#include "ui/dialogs/TdlgImage.h"

#include "dialogs/ImageSize.h"
#include "text/Common.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The width of the number fields.
constexpr int kNumberWidth = 64;

} // namespace

TdlgImage::TdlgImage(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QStringLiteral("イメージの挿入"), 0, 0);
    auto* top = new QVBoxLayout(this);

    cmbImage = dialogs::EditableCombo(this, 36);
    btnImage = dialogs::AddBrowseButton(this, "btnImage");
    connect(btnImage, &QPushButton::clicked, this, &TdlgImage::btnImageClick);
    top->addWidget(dialogs::BuddyLabel(QStringLiteral("画像ファイル名(&G)"), cmbImage, this));
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(cmbImage, 1);
    imageRow->addWidget(btnImage);
    top->addLayout(imageRow);

    edtAltText = new QLineEdit(this);
    top->addWidget(dialogs::BuddyLabel(QStringLiteral("イメージの代りに表示する文字列(&T):"),
                                       edtAltText, this));
    top->addWidget(edtAltText);

    auto* row = new QHBoxLayout;
    top->addLayout(row);
    GroupBox1 = dialogs::MakeRadioGroup(this, QStringLiteral("テキストの位置(&P)"),
                                        {{&optAlignNon, "指定しない"},
                                         {&optAlignTop, "画像の上辺に合わせる"},
                                         {&optAlignMiddle, "画像の中央に合わせる"},
                                         {&optAlignBottom, "画像の底辺に合わせる"},
                                         {&optAlignRight, "画像を右寄せする"},
                                         {&optAlignLeft, "画像を左寄せする"}});
    row->addWidget(GroupBox1);

    auto* right = new QVBoxLayout;
    row->addLayout(right);
    auto* sizes = new QGridLayout;
    right->addLayout(sizes);
    dialogs::AddEditRows(sizes, this, 0,
                         {{&edtBorder, "枠線の幅(&B)", kNumberWidth},
                          {&edtImageWidth, "画像の幅(&W)", kNumberWidth},
                          {&edtImageHeight, "画像の高さ(&H)", kNumberWidth}});
    GroupBox2 = new QGroupBox(QStringLiteral("画像とテキストの間隔(&S)"), this);
    auto* spacing = new QGridLayout(GroupBox2);
    dialogs::AddEditRows(
        spacing, GroupBox2, 0,
        {{&edtVSpace, "縦(&V)", kNumberWidth}, {&edtHSpace, "横(&H)", kNumberWidth}});
    right->addWidget(GroupBox2);
    right->addStretch(1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

// The position in this array is the enum value: fields casts the checked index straight to
// pcorn::ImageAlign. Reordering the buttons here without the enum would give another alignment
// with no compile error.
std::array<QRadioButton*, 6> TdlgImage::alignButtons() const {
    return {optAlignNon, optAlignTop, optAlignMiddle, optAlignBottom, optAlignRight, optAlignLeft};
}

bool TdlgImage::Execute() {
    for (QLineEdit* edit :
         {edtAltText, edtBorder, edtImageWidth, edtImageHeight, edtVSpace, edtHSpace})
        edit->clear();
    optAlignNon->setChecked(true);
    cmbImage->setFocus(Qt::ActiveWindowFocusReason);
    // Cancel leaves before the history is touched, but the text in the file name box stays as the
    // user left it.
    if (!dialogs::ExecCentred(this)) return false;
    // The name is copied first because inserting an item and changing the current index can both
    // rewrite the combo box's edit text.
    const QString name = cmbImage->currentText();
    // The name heads the history and is its current item, so that the
    // arrow keys go on from it to the older names.
    cmbImage->insertItem(0, name);
    cmbImage->setCurrentIndex(0);
    cmbImage->setEditText(name);
    return true;
}

// Returning without calling QDialog::accept keeps the modal loop of Execute running. Only an empty
// name is refused; a name of blanks passes, and whether the file exists is not checked.
void TdlgImage::accept() {
    // An image needs its file: say so and let the user fill it in, keeping
    // everything typed so far.
    if (cmbImage->currentText().isEmpty()) {
        pcorn::ShowMessageBox("画像ファイルを指定してください", "イメージ",
                              pcorn::MB_OK | pcorn::MB_ICONWARNING);
        cmbImage->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

pcorn::ImageFields TdlgImage::fields() const {
    pcorn::ImageFields f;
    // The text fields are handed over as typed, numbers included: nothing is parsed or
    // range-checked here, and a field left empty yields empty text.
    f.src = toSjis(cmbImage->currentText());
    f.alt = toSjis(edtAltText->text());
    f.border = toSjis(edtBorder->text());
    // With "画像の中央に合わせる" checked the index is 2, so the result is the enumerator with value 2.
    f.align = static_cast<pcorn::ImageAlign>(dialogs::CheckedIndex(alignButtons()));
    f.width = toSjis(edtImageWidth->text());
    f.height = toSjis(edtImageHeight->text());
    f.vSpace = toSjis(edtVSpace->text());
    f.hSpace = toSjis(edtHSpace->text());
    return f;
}

// Uses both forms of the chosen path: the relative one goes into the field for the document, and
// the full one is used to open the file, since the relative one need not resolve from the working
// directory. A cancelled choice changes nothing.
void TdlgImage::btnImageClick() {
    auto chosen = shared_.chooseFileForDocument(QString::fromUtf8(pcorn::kImageFileFilter));
    if (!chosen) return;
    cmbImage->setEditText(chosen->relative);
    // The size comes from the file's header, whatever its name; a file that
    // gives none leaves the size fields as they are.
    const std::string path = toUtf8(chosen->fullPath);
    // On failure the chosen name stays in the field and only the message appears, so the user can
    // still type a size by hand.
    const pcorn::ImageSizeResult size = pcorn::ReadImageSize(path);
    if (size.ok) {
        edtImageWidth->setText(QString::number(size.width));
        edtImageHeight->setText(QString::number(size.height));
        return;
    }
    pcorn::ShowMessageBox(path + " の画像サイズを読み込めません: " + size.reason, "イメージ",
                          pcorn::MB_OK | pcorn::MB_ICONERROR);
}
