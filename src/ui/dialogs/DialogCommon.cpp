#include "ui/dialogs/DialogCommon.h"

#include "ui/SharedDialogs.h"
#include <QDialog>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace dialogs {

QFont DialogFont() {
    // The families listed are tried in turn when the Windows face is not
    // installed, ending with this system's Japanese faces.
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("VL PGothic")});
    font.setStyleHint(QFont::SansSerif);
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
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setModal(true);
    dialog->setFont(DialogFont());
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(clientWidth, clientHeight);
}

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
    b.btnCancel->setAutoDefault(false);
    // Esc and the close box reject the dialog as ｷｬﾝｾﾙ does.
    QObject::connect(b.btnOK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

QPushButton* AddColorBrowse(QWidget* parent, QLineEdit* edit, SharedDialogs& shared, int left,
                            int top, int width, int height) {
    auto* button = new QPushButton(QStringLiteral("参照..."), parent);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, edit, [edit, &shared] {
        if (auto value = shared.chooseColorValueText())
            edit->setText(QString::fromStdString(*value));
    });
    return button;
}

} // namespace dialogs
