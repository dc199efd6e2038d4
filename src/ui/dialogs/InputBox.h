// The input box: a small modal window that asks for one short text, with
// the product's name as caption, a prompt, one single-line edit (empty at
// the start, at most 255 characters) and OK / ｷｬﾝｾﾙ.
//
// The main window owns one and the attribute popup uses it for the values
// it asks for. Tests answer it through the hook instead of showing it.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class InputBox : public QDialog {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

    // Shows the box with prompt; the text typed after OK, the empty text
    // after ｷｬﾝｾﾙ or the close box.
    QString Execute(const QString& prompt);

    // Test hook: gets the caption and the prompt and returns the answer
    // (empty for ｷｬﾝｾﾙ).
    using Hook = std::function<QString(const QString& caption, const QString& prompt)>;
    void setHook(Hook hook) { hook_ = std::move(hook); }

    QLabel* lblPrompt;
    QLineEdit* edtValue;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Hook hook_;
};
