#include "platform/SimpleComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pcorn {

SimpleComboBox::SimpleComboBox(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    edit = new QLineEdit(this);
    list = new QListWidget(this);
    list->setFocusPolicy(Qt::NoFocus); // the edit keeps the focus, as in one control
    column->addWidget(edit);
    column->addWidget(list);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        edit->setText(item->text());
        edit->selectAll();
        edit->setFocus(Qt::MouseFocusReason);
    });
}

QString SimpleComboBox::text() const {
    return edit->text();
}

void SimpleComboBox::setText(const QString& text) {
    edit->setText(text);
}

void SimpleComboBox::setItems(const QStringList& items) {
    list->clear();
    list->addItems(items);
}

QStringList SimpleComboBox::items() const {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

bool SimpleComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && event->type() == QEvent::KeyPress && list->count() > 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
        if (step != 0 && key->modifiers() == Qt::NoModifier) {
            int row = list->currentRow() < 0
                          ? (step > 0 ? 0 : list->count() - 1)
                          : std::clamp(list->currentRow() + step, 0, list->count() - 1);
            list->setCurrentRow(row);
            edit->setText(list->item(row)->text());
            edit->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pcorn
