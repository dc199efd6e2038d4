#include "ui/dialogs/InputBox.h"

#include "attributes/AttributeActions.h"
#include "ui/dialogs/DialogCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 304;
constexpr int kClientHeight = 96;
constexpr int kButtonTop = 62;

// text with each line break (CR LF, CR or LF) made one blank.
QString OnOneLine(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

InputBox::InputBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InputBox"));
    dialogs::SetUpFixedDialog(this, QString::fromUtf8(pcorn::kInputBoxCaption), kClientWidth,
                              kClientHeight);
    lblPrompt = new QLabel(this);
    lblPrompt->setTextFormat(Qt::PlainText); // a prompt is shown as it is written
    lblPrompt->setGeometry(10, 10, kClientWidth - 20, 17);
    edtValue = new QLineEdit(this);
    edtValue->setGeometry(10, 30, kClientWidth - 20, 21);
    edtValue->setMaxLength(pcorn::kInputBoxMaxLength);
    // The edit keeps line breaks that come in with pasted text but shows
    // them as blanks; blanks are what the value gets, so that no line break
    // the user cannot see reaches the tag.
    connect(edtValue, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return;
        const int cursor =
            static_cast<int>(OnOneLine(text.left(edtValue->cursorPosition())).size());
        edtValue->setText(OnOneLine(text));
        edtValue->setCursorPosition(cursor);
    });
    auto buttons = dialogs::AddOkCancel(this, kClientWidth - 163, kClientWidth - 83, kButtonTop);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    setTabOrder(edtValue, btnOK);
    setTabOrder(btnOK, btnCancel);
}

QString InputBox::Execute(const QString& prompt) {
    if (hook_) return hook_(windowTitle(), prompt);
    lblPrompt->setText(prompt);
    edtValue->clear();
    dialogs::CenterOnScreen(this);
    if (exec() != QDialog::Accepted) return QString();
    return edtValue->text();
}

void InputBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtValue->setFocus(Qt::ActiveWindowFocusReason);
}
