// File names as the system gives them (any bytes) for the toolkit, and
// back. Linux names are bytes; the toolkit's own decoding (QFile::decodeName)
// turns bytes that are not UTF-8 into U+FFFD, so a file named in Shift-JIS
// from an old archive could not be opened, saved or kept in the history.
// Used wherever the window, its dialogs and the settings file hand a file
// name between core (bytes) and the toolkit (QString).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pcorn {

// UTF-8 sequences become their characters; every other byte b becomes the
// lone surrogate U+DC00 + b, which no decoded text holds.
QString FileNameToQt(std::string_view bytes);
// The bytes again: lone surrogates U+DC80..U+DCFF give their byte, all else
// its UTF-8 form.
std::string FileNameFromQt(const QString& name);
// True when bytes are UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

} // namespace pcorn
