#include "app/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace pcorn {

CommandLineRequest ClassifyCommandLine(const std::vector<std::string>& arguments,
                                       const std::function<bool(const std::string&)>& fileExists) {
    if (arguments.size() != 1) return CommandLineRequest::Edit;
    const std::string& only = arguments.front();
    if (only != "--help" && only != "--version") return CommandLineRequest::Edit;
    if (fileExists(only)) return CommandLineRequest::Edit;
    return only == "--help" ? CommandLineRequest::Help : CommandLineRequest::Version;
}

std::string UsageText() {
    return "使い方: pcorn [ファイル名]\n"
           "Shift-JIS の HTML ファイルを編集します。ファイル名を省くと新規作成で始まります。\n"
           "空白を含むファイル名は引用符で囲まなくても一つの名前になります。\n"
           "\n"
           "  --help     この説明を表示して終了します\n"
           "  --version  バージョンを表示して終了します\n";
}

std::string VersionText(const std::string& version) {
    return "Pennacorn " + version + "\n";
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return {};
    std::string joined;
    for (const auto& argument : arguments)
        joined += " " + argument;
    joined.erase(0, 1);
    // A name in quotes loses only the pair around it: a quote inside a
    // name is part of it.
    if (joined.size() >= 2 && joined.front() == '"' && joined.back() == '"')
        joined = joined.substr(1, joined.size() - 2);
    return joined;
}

std::string MakeAbsolutePath(const std::string& name, const std::string& currentFolder) {
    bool absolute = !name.empty() && name.front() == '/';
    if (name.empty() || (!absolute && currentFolder.empty())) return name;
    std::string joined;
    bool climbs = false;
    // "/" never is the second byte of a Shift-JIS character, so the name
    // splits at it whatever its encoding.
    std::string rest = absolute ? name : currentFolder + "/" + name;
    std::string::size_type start = 0;
    while (start <= rest.size()) {
        std::string::size_type slash = rest.find('/', start);
        if (slash == std::string::npos) slash = rest.size();
        std::string part = rest.substr(start, slash - start);
        if (!part.empty() && part != ".") {
            climbs = climbs || part == "..";
            joined += "/" + part;
        }
        start = slash + 1;
    }
    if (!climbs) return joined;
    std::string::size_type last = joined.rfind('/');
    std::string folder = joined.substr(0, last);
    char real[PATH_MAX];
    if (folder.empty() || ::realpath(folder.c_str(), real) == nullptr) return joined;
    std::string result = real;
    if (result.back() != '/') result += '/';
    return result + joined.substr(last + 1);
}

std::string CurrentFolder() {
    // get_current_dir_name gives PWD when it names the current folder, so a
    // folder entered through a symbolic link keeps the name the user knows.
    char* folder = ::get_current_dir_name();
    if (!folder) return {};
    std::string result = folder;
    std::free(folder);
    return result;
}

} // namespace pcorn
