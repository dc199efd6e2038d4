#include "text/ErrorReason.h"

#include <cerrno>
#include <cstring>

namespace pcorn {

namespace {

struct KnownReason {
    int error;
    const char* text;
};

constexpr KnownReason kKnownReasons[] = {
    {ENOENT, "ファイルまたはフォルダが見つかりません"},
    {EACCES, "アクセスが拒否されました"},
    {EPERM, "アクセスが拒否されました"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {ENOSPC, "ディスクの空き容量が足りません"},
    {EDQUOT, "ディスクの使用量の制限を超えています"},
    {EISDIR, "フォルダです"},
    {ENOTDIR, "パスの途中にフォルダではないものがあります"},
    {EEXIST, "同じ名前のファイルがすでにあります"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {EIO, "入出力エラーが発生しました"},
};

} // namespace

std::string ErrorReason(int error) {
    for (const KnownReason& known : kKnownReasons)
        if (known.error == error) return known.text;
    // strerror_r (not strerror) since the recovery writer reports from a
    // thread of its own.
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

} // namespace pcorn
