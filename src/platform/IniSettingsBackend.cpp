#include "platform/IniSettingsBackend.h"

#include "text/Common.h"
#include "text/ErrorReason.h"
#include "text/FileIO.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether the file may be opened by QSettings: missing, or a regular file.
// Anything else (a named pipe, a device, a folder) could block the start or
// never end reading, and is left alone.
bool usable(const std::string& file, IoResult& why) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return true;
    why = CheckRegularFile(file);
    return why.ok;
}

// Why writing file failed, found by trying what the write needs: its
// folder, write access, and room for a file of its size beside it.
std::string writeFailureReason(const std::string& file) {
    IoResult why;
    if (!usable(file, why)) return why.reason;
    std::string folder = file.substr(0, file.rfind('/'));
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return ErrorReason(errno);
    if (!S_ISDIR(st.st_mode)) return ErrorReason(ENOTDIR);
    if (::access(folder.c_str(), W_OK) != 0) return ErrorReason(errno);
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0)
        return ErrorReason(errno);
    std::int64_t size = StampOf(file).size;
    std::string probe = folder + "/" + SideFilePrefix(static_cast<long>(::getpid())) + "probe";
    IoResult room = WriteFileAtomic(probe, std::string(static_cast<std::size_t>(size) + 4096, ' '));
    ::unlink(probe.c_str());
    if (!room.ok) return room.reason;
    return "書き込んだ値を読み戻せません";
}
} // namespace

IniSettingsBackend::IniSettingsBackend(std::string productKey)
    : SettingsBackend(std::move(productKey)) {}

QString IniSettingsBackend::filePath() const {
    return configHome() + "/Wendmoor/" + QString::fromStdString(productKey()) + ".ini";
}

std::optional<std::string> IniSettingsBackend::read(const std::string& section,
                                                    const std::string& name) {
    QString path = filePath();
    IoResult why;
    if (!usable(QFile::encodeName(path).toStdString(), why)) return std::nullopt;
    QSettings file(path, QSettings::IniFormat);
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
    QString path = filePath();
    std::string file = QFile::encodeName(path).toStdString();
    IoResult why;
    bool written = false;
    if (usable(file, why)) {
        QSettings settings(path, QSettings::IniFormat);
        // Text is written as text; other bytes (a file name that is not
        // UTF-8) as bytes, which the toolkit's text would turn into U+FFFD.
        if (IsUtf8(value))
            settings.setValue(key(section, name), QString::fromStdString(value));
        else
            settings.setValue(key(section, name), QByteArray::fromStdString(value));
        settings.sync();
        // Qt reports some failures only through its status, and none with a
        // reason: the value is read back from the file to be sure.
        written = settings.status() == QSettings::NoError && read(section, name) == value;
    }
    if (written) {
        reported_ = false;
        return;
    }
    // Said once while writes keep failing, not for every value of a group.
    if (reported_) return;
    reported_ = true;
    ShowMessageBox("設定を " + file + " に保存できません: " + writeFailureReason(file) +
                       "\n\n変更した設定は次回の起動時には元に戻ります。",
                   "Pennacorn", MB_OK | MB_ICONERROR);
}

} // namespace pcorn
