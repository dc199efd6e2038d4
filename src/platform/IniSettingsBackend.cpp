#include "platform/IniSettingsBackend.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace pcorn {

namespace {
QString configHome() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home)) home = QDir::homePath() + "/.config";
    return home;
}

QString key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}
} // namespace

IniSettingsBackend::IniSettingsBackend(std::string productKey)
    : SettingsBackend(std::move(productKey)) {}

QString IniSettingsBackend::filePath() const {
    return configHome() + "/Wendmoor/" + QString::fromStdString(productKey()) + ".ini";
}

std::optional<std::string> IniSettingsBackend::read(const std::string& section,
                                                    const std::string& name) {
    QSettings file(filePath(), QSettings::IniFormat);
    QVariant value = file.value(key(section, name));
    if (!value.isValid()) return std::nullopt;
    // We always write strings, which Qt quotes when they hold a comma; an
    // unquoted list written by hand comes back as its items.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(", ").toStdString();
    // A value that is not UTF-8 (a file name in Shift-JIS bytes) was kept
    // as bytes.
    if (value.metaType().id() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void IniSettingsBackend::write(const std::string& section, const std::string& name,
                               const std::string& value) {
    QSettings file(filePath(), QSettings::IniFormat);
    // Text is written as text; other bytes (a file name that is not UTF-8)
    // as bytes, which the toolkit's text would turn into U+FFFD.
    if (IsUtf8(value))
        file.setValue(key(section, name), QString::fromStdString(value));
    else
        file.setValue(key(section, name), QByteArray::fromStdString(value));
    file.sync();
}

} // namespace pcorn
