#include "platform/IniSettingsBackend.h"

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
    return value.toString().toStdString();
}

void IniSettingsBackend::write(const std::string& section, const std::string& name,
                               const std::string& value) {
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(key(section, name), QString::fromStdString(value));
    file.sync();
}

} // namespace pcorn
