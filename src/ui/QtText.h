// Conversions between Qt's strings and the program's two kinds of text:
// UTF-8 (captions, paths, settings) and Shift-JIS document bytes, which
// pass through the one codec.
#pragma once

#include "text/Codec.h"

#include <QString>

#include <string>
#include <string_view>

inline std::string toUtf8(const QString& s) {
    return s.toStdString();
}

inline QString fromSjis(std::string_view sjis) {
    std::u16string u = pcorn::codec::Decode(sjis);
    return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

inline std::string toSjis(const QString& s) {
    return pcorn::codec::Encode(
        std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), s.size()));
}

// UTF-8 text (a path, a message) as document bytes, and back.
inline std::string utf8ToSjis(const std::string& utf8) {
    return toSjis(QString::fromStdString(utf8));
}
inline std::string sjisToUtf8(std::string_view sjis) {
    return toUtf8(fromSjis(sjis));
}

// A name the user gave (a user tag's, a tool's) as part of a menu or button
// caption: each "&" doubled, so that it shows as itself instead of making
// the next letter an access key ("R&D" stays "R&D").
inline QString CaptionName(QString name) {
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
