#include "platform/SimpleComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace pcorn {

namespace {

// A row shows at most this many characters of its name; longer names are
// shown cut, with "…", since drawing a name of hundreds of kilobytes in a
// row of 260 pixels lays out the whole name at every paint. The item keeps
// the whole name, which is what picking it puts into the edit.
constexpr qsizetype kShownChars = 256;

QString FullText(const QListWidgetItem* item) {
    const QVariant full = item->data(Qt::UserRole);
    return full.isValid() ? full.toString() : item->text();
}

} // namespace

SimpleComboBox::SimpleComboBox(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    edit = new QLineEdit(this);
    // A name picked from the list comes whole, however long (the edit would
    // cut it at 32,767 characters by default).
    edit->setMaxLength(std::numeric_limits<int>::max());
    list = new QListWidget(this);
    list->setFocusPolicy(Qt::NoFocus); // the edit keeps the focus, as in one control
    column->addWidget(edit);
    column->addWidget(list);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        edit->setText(FullText(item));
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
    for (const QString& name : items) {
        if (name.size() <= kShownChars) {
            list->addItem(name);
            continue;
        }
        // Cut between characters, never inside a surrogate pair.
        qsizetype cut = kShownChars;
        if (name.at(cut - 1).isHighSurrogate()) --cut;
        auto* item = new QListWidgetItem(name.left(cut) + QChar(0x2026), list);
        item->setData(Qt::UserRole, name);
    }
}

QStringList SimpleComboBox::items() const {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << FullText(list->item(i));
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
            edit->setText(FullText(list->item(row)));
            edit->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pcorn
