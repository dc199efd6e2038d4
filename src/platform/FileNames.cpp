#include "platform/FileNames.h"

#include "text/Utf8Sequence.h"

namespace pcorn {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the well-formed UTF-8 sequence at bytes[i] (ASCII included),
// or 0, by the codec's reading.
std::size_t Utf8Length(std::string_view bytes, std::size_t i, char32_t& cp) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (p[i] < 0x80) {
        cp = p[i];
        return 1;
    }
    return codec::SequenceAt(p + i, p + bytes.size(), cp);
}

} // namespace

QString FileNameToQt(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        std::size_t n = Utf8Length(bytes, i, cp);
        if (n == 0) {
            out += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += n;
    }
    return out;
}

std::string FileNameFromQt(const QString& name) {
    std::string out;
    out.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        // An escaped byte: a lone low surrogate in the range of the high
        // bytes (a real pair is taken whole at its high half below).
        if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += static_cast<char>(c - kEscapeBase);
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode()))
            cp = QChar::surrogateToUcs4(c, name[++i].unicode());
        QByteArray utf8 = QString::fromUcs4(&cp, 1).toUtf8();
        out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return out;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        std::size_t n = Utf8Length(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

} // namespace pcorn
