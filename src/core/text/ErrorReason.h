// The reason shown in a message when a file operation fails, in the
// language of the program's messages.
//
// Every file routine of core takes its reasons from here, so a message
// never mixes Japanese with the system's English error text where a
// Japanese reason exists.
#pragma once

#include <string>

namespace pcorn {

// The reason for a system error number: the common ones (not found, access
// denied, read-only file system, disk full, quota, a folder, a path through
// a file, a name taken, a name too long, an input/output error) in Japanese,
// any other the system's text.
std::string ErrorReason(int error);

// Reasons that no system error number carries.
inline constexpr const char* kReasonReadOnlyFile = "読み取り専用のファイルです";
inline constexpr const char* kReasonNotRegularFile = "通常のファイルではありません";

} // namespace pcorn
