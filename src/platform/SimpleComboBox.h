// The simple combo box: an edit above a list that is always shown. Picking
// an item (a click, or the arrow keys in the edit) puts its text into the
// edit; any text may be typed. The edit holds the focus for the whole
// control. Used by dialogs that offer names to pick or type.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace pcorn {

class SimpleComboBox : public QWidget {
    Q_OBJECT

public:
    explicit SimpleComboBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setItems(const QStringList& items);
    QStringList items() const;

    QLineEdit* edit;
    QListWidget* list;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pcorn
