#include "links/LinkScanner.h"
#include "text/Ascii.h"

#include "text/Sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcorn {

namespace {

const LinkCategoryInfo kCategories[kLinkCategoryCount] = {
    {"HTMLﾄﾞｷｭﾒﾝﾄ", kPicHtml, true}, {"ｲﾒｰｼﾞ", kPicImage, true},
    {"URL", kPicUrl, false},         {"圧縮/実行", kPicArchive, true},
    {"ﾒｰﾙｱﾄﾞﾚｽ", kPicMail, false},   {"Javaｱﾌﾟﾚｯﾄ", kPicApplet, true},
    {"ﾑｰﾋﾞｰ", kPicVideo, true},      {"ｻｳﾝﾄﾞ", kPicSound, true},
    {"その他", kPicApplet, true},
};

// Prefixes of the URL rules (the first two rules; both add to URL). Pages
// served over TLS ("https:") are URLs as much as "http:" ones. Prefixes
// with the same first letter stand next to each other (see
// kUrlPrefixByLetter).
constexpr std::string_view kUrlPrefixes[] = {
    "http:", "https:", "ftp:", "telnet:", "gopher:", "wais:", "news:"};
constexpr std::string_view kMailPrefix = "mailto:";

// Listed extensions and their categories. Each extension belongs to one
// category, so the order of the extension rules matters only around the
// mail rule: HTML, image and applet extensions are tested before it,
// movies, sounds, archives and others after it.
struct ExtensionRule {
    std::string_view ext;
    LinkCategory category;
};
constexpr ExtensionRule kExtensions[] = {
    {".htm", LinkCategory::Html},    {".html", LinkCategory::Html},
    {".gif", LinkCategory::Image},   {".jpg", LinkCategory::Image},
    {".jpeg", LinkCategory::Image},  {".tif", LinkCategory::Image},
    {".tiff", LinkCategory::Image},  {".class", LinkCategory::Applet},
    {".avi", LinkCategory::Video},   {".qt", LinkCategory::Video},
    {".mov", LinkCategory::Video},   {".mpeg", LinkCategory::Video},
    {".mpg", LinkCategory::Video},   {".dcr", LinkCategory::Video},
    {".dir", LinkCategory::Video},   {".dxr", LinkCategory::Video},
    {".wav", LinkCategory::Sound},   {".au", LinkCategory::Sound},
    {".aiff", LinkCategory::Sound},  {".aifc", LinkCategory::Sound},
    {".mid", LinkCategory::Sound},   {".kar", LinkCategory::Sound},
    {".ra", LinkCategory::Sound},    {".zip", LinkCategory::Execute},
    {".lzh", LinkCategory::Execute}, {".exe", LinkCategory::Execute},
    {".ocx", LinkCategory::Other},   {".txt", LinkCategory::Other},
    {".wrl", LinkCategory::Other},   {".wrz", LinkCategory::Other},
};

constexpr bool TestedBeforeMail(LinkCategory c) {
    return c == LinkCategory::Html || c == LinkCategory::Image || c == LinkCategory::Applet;
}

constexpr char LowerAscii(char c) {
    return AsciiLower(c);
}

// ---------------------------------------------------------------------------
// Words. Candidates are read eight bytes at a time, as 64-bit words whose
// lowest byte is the text's first; the prefix, extension, case and hash
// tests below work on such words.
// ---------------------------------------------------------------------------
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

std::uint64_t LoadWord(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The mask of the lowest n (0 to 8) bytes of a word.
constexpr std::uint64_t LowBytes(std::size_t n) {
    return n >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1;
}

// Reads words of texts that lie inside one buffer (the document). A word
// that reaches past a text but not past the buffer is read whole and the
// bytes outside the text are masked off, so a short text costs no copy
// byte by byte.
class BufferWords {
public:
    BufferWords(const char* begin, const char* end) : begin_(begin), end_(end) {}

    // The n (at most 8) bytes at p, padded with zero bytes above.
    std::uint64_t first(const char* p, std::size_t n) const {
        if (end_ - p >= 8) return LoadWord(p) & LowBytes(n);
        std::uint64_t w = 0;
        for (std::size_t i = n; i-- > 0;)
            w = (w << 8) | static_cast<unsigned char>(p[i]);
        return w;
    }

    // The n (1 to 8) bytes before end, the last one in the top byte,
    // padded with zero bytes below.
    std::uint64_t last(const char* end, std::size_t n) const {
        if (end - begin_ >= 8) return LoadWord(end - 8) & ~LowBytes(8 - n);
        return first(end - n, n) << (8 * (8 - n));
    }

    std::uint64_t head(std::string_view t) const {
        return first(t.data(), t.size() < 8 ? t.size() : 8);
    }
    std::uint64_t tail(std::string_view t) const {
        return last(t.data() + t.size(), t.size() < 8 ? t.size() : 8);
    }

private:
    const char* begin_;
    const char* end_;
};

// The high bit of every zero byte of x, and nothing else.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) {
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// The eight bytes of w in lower case; every byte of w must be below 0x80,
// so that no addition carries into the next byte.
constexpr std::uint64_t LowerWord(std::uint64_t w) {
    std::uint64_t atLeastA = w + 0x3F3F3F3F3F3F3F3Full; // high bit: byte >= 'A'
    std::uint64_t aboveZ = w + 0x2525252525252525ull;   // high bit: byte > 'Z'
    return w | ((atLeastA & ~aboveZ & kHighBits) >> 2); // adds 0x20 to capitals
}

// ---------------------------------------------------------------------------
// Prefixes. A prefix is compared as one word without ASCII case: setting
// bit 0x20 turns a capital into its small letter and never turns any other
// byte into a letter, so (head | letterCase) masked to the prefix's length
// equals the prefix, written in small letters, exactly when the text
// starts with it in any case. Other bytes (":") compare exactly. A text
// shorter than the prefix is padded with zero bytes, which never match.
// Every prefix is plain ASCII and starts at byte 0, so no byte compared can
// be a second byte.
// ---------------------------------------------------------------------------
struct PrefixWord {
    std::uint64_t bytes = 0;
    std::uint64_t letterCase = 0;
    std::uint64_t used = 0;
};

constexpr PrefixWord MakePrefixWord(std::string_view prefix) {
    PrefixWord w;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        w.bytes |= std::uint64_t(static_cast<unsigned char>(prefix[i])) << (8 * i);
        if (prefix[i] >= 'a' && prefix[i] <= 'z') w.letterCase |= std::uint64_t(0x20) << (8 * i);
        w.used |= std::uint64_t(0xFF) << (8 * i);
    }
    return w;
}

constexpr bool StartsWith(std::uint64_t head, const PrefixWord& p) {
    return ((head | p.letterCase) & p.used) == p.bytes;
}

constexpr bool PrefixesFitWords() {
    for (std::string_view p : kUrlPrefixes)
        if (p.size() > 8) return false;
    return kMailPrefix.size() <= 8;
}
static_assert(PrefixesFitWords(), "a prefix is compared as one word");

struct UrlPrefixWords {
    PrefixWord words[std::size(kUrlPrefixes)];
};
constexpr UrlPrefixWords MakeUrlPrefixWords() {
    UrlPrefixWords w;
    for (std::size_t i = 0; i < std::size(kUrlPrefixes); ++i)
        w.words[i] = MakePrefixWord(kUrlPrefixes[i]);
    return w;
}
constexpr UrlPrefixWords kUrlPrefixWords = MakeUrlPrefixWords();
constexpr PrefixWord kMailPrefixWord = MakePrefixWord(kMailPrefix);

// The first byte picks the prefixes to compare: kUrlPrefixByLetter holds,
// for each small letter, the range [first, end) of the prefixes starting
// with it (empty for most letters), so a text costs at most the compares
// of the prefixes sharing its first letter ("http:" and "https:").
struct UrlPrefixByLetter {
    unsigned char first[26] = {};
    unsigned char end[26] = {};
};
constexpr UrlPrefixByLetter MakeUrlPrefixByLetter() {
    UrlPrefixByLetter t;
    for (std::size_t i = std::size(kUrlPrefixes); i-- > 0;) {
        unsigned letter = static_cast<unsigned>(kUrlPrefixes[i][0] - 'a');
        if (t.end[letter] == 0) t.end[letter] = static_cast<unsigned char>(i + 1);
        t.first[letter] = static_cast<unsigned char>(i);
    }
    return t;
}
constexpr UrlPrefixByLetter kUrlPrefixByLetter = MakeUrlPrefixByLetter();
constexpr bool UrlPrefixLettersGrouped() {
    for (std::size_t i = 0; i < std::size(kUrlPrefixes); ++i) {
        unsigned letter = static_cast<unsigned>(kUrlPrefixes[i][0] - 'a');
        if (letter >= 26) return false;
        for (std::size_t j = kUrlPrefixByLetter.first[letter]; j < kUrlPrefixByLetter.end[letter];
             ++j)
            if (kUrlPrefixes[j][0] != kUrlPrefixes[i][0]) return false;
    }
    return true;
}
static_assert(UrlPrefixLettersGrouped(),
              "URL prefixes start with a small letter and share first letters only side by side");

bool HasUrlPrefix(std::uint64_t head) {
    unsigned letter = ((head & 0xFF) | 0x20) - 'a'; // below 26 only for a letter
    if (letter >= 26) return false;
    for (unsigned i = kUrlPrefixByLetter.first[letter]; i < kUrlPrefixByLetter.end[letter]; ++i)
        if (StartsWith(head, kUrlPrefixWords.words[i])) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Extensions.
// ---------------------------------------------------------------------------

// The extension as written (see LinkExtension).
std::string_view RawExtension(std::string_view text) {
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view ext = text.substr(dot);
    if (ext.find_first_of("\\:") != std::string_view::npos) return {};
    return ext;
}

// Extension lookup without string compares: the letters after the dot,
// each with bit 0x20 set, packed into one integer, and that integer looked
// up in a small collision-free table. As with PrefixWord, a packed key
// matches a listed one exactly when the extension is that one in any case.
// "\" and ":" are not letters, so an extension holding them never matches,
// as RawExtension requires.
constexpr std::uint64_t PackExtension(std::string_view letters) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < letters.size(); ++i)
        key |= std::uint64_t(static_cast<unsigned char>(letters[i] | 0x20)) << (8 * i);
    return key;
}

constexpr int kExtensionTableBits = 8;
constexpr std::size_t kExtensionTableSize = std::size_t(1) << kExtensionTableBits;

constexpr std::size_t ExtensionSlot(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - kExtensionTableBits));
}

struct ExtensionTable {
    std::uint64_t multiplier = 0;
    std::uint64_t keys[kExtensionTableSize] = {}; // 0: empty (a key is never 0)
    signed char categories[kExtensionTableSize] = {};
};

// Tries multipliers until every listed extension has a slot of its own.
constexpr ExtensionTable BuildExtensionTable() {
    for (std::uint64_t m = 0x9E3779B97F4A7C15ull;; m += 0x5851F42D4C957F2Eull) {
        ExtensionTable table;
        table.multiplier = m;
        bool clash = false;
        for (const ExtensionRule& r : kExtensions) {
            std::uint64_t key = PackExtension(r.ext.substr(1));
            std::size_t slot = ExtensionSlot(key, m);
            if (table.keys[slot] != 0) {
                clash = true;
                break;
            }
            table.keys[slot] = key;
            table.categories[slot] = static_cast<signed char>(r.category);
        }
        if (!clash) return table;
    }
}
constexpr ExtensionTable kExtensionTable = BuildExtensionTable();

// Listed extensions, dot included, are 3 to 6 bytes long (".qt", ".class").
constexpr std::size_t kShortestExtension = 3, kLongestExtension = 6;
constexpr bool ExtensionsFitWords() {
    for (const ExtensionRule& r : kExtensions)
        if (r.ext.size() < kShortestExtension || r.ext.size() > kLongestExtension) return false;
    return kLongestExtension < 8;
}
static_assert(ExtensionsFitWords(), "a listed extension's dot lies in the last eight bytes");

// The category of the listed extension of the text whose last (up to)
// eight bytes are tail, or -1: the same result as looking RawExtension, in
// lower case, up in kExtensions. The highest "." of tail is the text's
// last one; any farther from the end gives an extension too long to be
// listed.
inline int ListedExtensionCategory(std::uint64_t tail) {
    std::uint64_t dots = ZeroBytes(tail ^ 0x2E2E2E2E2E2E2E2Eull);
    if (dots == 0) return -1;
    int dotByte = (63 - std::countl_zero(dots)) / 8;
    std::size_t size = 8 - dotByte; // of the extension, dot included
    if (size < kShortestExtension || size > kLongestExtension) return -1;
    int shift = 8 * (dotByte + 1);
    std::uint64_t key = (tail >> shift) | (0x2020202020202020ull >> shift);
    std::size_t slot = ExtensionSlot(key, kExtensionTable.multiplier);
    return kExtensionTable.keys[slot] == key ? kExtensionTable.categories[slot] : -1;
}

// ---------------------------------------------------------------------------
// Entries are compared without regard to ASCII case, folding character by
// character so that the second byte of a double-byte character is never
// changed: two different kana must not become equal. Text of bytes below
// 0x80 only (nearly every link) holds single characters alone, so it is
// folded a word at a time; other text is walked character by character.
// ---------------------------------------------------------------------------

// Length of the character at i: ASCII bytes stand alone; only from 0x81 on
// can a byte start a double-byte character.
std::size_t CharLen(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) < 0x81 ? 1 : CharLengthAt(s, i);
}

std::uint64_t MixWord(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Spreads the bits so that the low ones, which pick the slot, depend on
// every byte.
std::uint64_t FinishHash(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

constexpr std::uint64_t kHashSeed = 1469598103934665603ull;

// With Fold, the hash of text in lower case, for text of bytes below 0x80
// (false for other text); without, the hash of the bytes as they are.
template <bool Fold>
inline bool HashWords(const BufferWords& words, std::string_view s, std::uint64_t& hash) {
    std::uint64_t h = MixWord(kHashSeed, s.size());
    std::size_t i = 0, n = s.size();
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w = LoadWord(s.data() + i);
        if constexpr (Fold) {
            if (w & kHighBits) return false;
            w = LowerWord(w);
        }
        h = MixWord(h, w);
    }
    if (i < n) {
        std::uint64_t w = words.first(s.data() + i, n - i);
        if constexpr (Fold) {
            if (w & kHighBits) return false;
            w = LowerWord(w);
        }
        h = MixWord(h, w);
    }
    hash = FinishHash(h);
    return true;
}

// Hash of the folded text s, which lies inside the buffer of words;
// scratch receives the folded bytes of text with bytes from 0x80 on.
std::uint64_t FoldedHashByCharacter(std::string_view s, std::string& scratch) {
    scratch.assign(s);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = CharLen(s, i);
        if (n == 1) scratch[i] = LowerAscii(s[i]);
        i += n;
    }
    std::uint64_t h;
    HashWords<false>(BufferWords(scratch.data(), scratch.data() + scratch.size()), scratch, h);
    return h;
}
inline std::uint64_t FoldedHash(const BufferWords& words, std::string_view s,
                                std::string& scratch) {
    std::uint64_t h;
    return HashWords<true>(words, s, h) ? h : FoldedHashByCharacter(s, scratch);
}

// Equality without case of a held entry and an entry of the document, both
// n bytes long, a word at a time while both are below 0x80. At least eight
// readable bytes follow every held entry (see EntrySet).
bool FoldedEqual(const BufferWords& words, const char* held, const char* entry, std::size_t n) {
    std::size_t i = 0;
    std::uint64_t differ = 0, high = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa = LoadWord(held + i), wb = LoadWord(entry + i);
        high |= wa | wb;
        differ |= LowerWord(wa & kLowBits) ^ LowerWord(wb & kLowBits);
    }
    if (i < n) {
        std::uint64_t wa = LoadWord(held + i) & LowBytes(n - i), wb = words.first(entry + i, n - i);
        high |= wa | wb;
        differ |= LowerWord(wa & kLowBits) ^ LowerWord(wb & kLowBits);
    }
    if (high & kHighBits) return EqualIgnoringAsciiCase({held, n}, {entry, n});
    return differ == 0;
}

// ---------------------------------------------------------------------------
// Lists.
// ---------------------------------------------------------------------------

// One category's entries during a scan, without an allocation per entry:
// the bytes of each new entry go, after their size, into one growing
// buffer (compact, so that the comparisons of the duplicate test stay in
// the cache, unlike the whole document), and an open-addressing index of
// (part of the hash, position) over that buffer answers the duplicate test
// with one hash and, on a hit, one comparison. The strings of the list are
// made once, at the end. Position is the integer type of positions and
// sizes in the buffer: 32 bits keeps the index small for every document
// of normal size.
template <typename Position> class EntrySet {
public:
    EntrySet() : slots_(kFirstSlots) {}

    // Adds entry, a text of the document (whose FoldedHash is hash), unless
    // an equal one without case is held.
    bool add(const BufferWords& words, std::string_view entry, std::uint64_t hash) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        auto tag = static_cast<std::uint32_t>(hash);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.position == 0) {
                slot = {tag, append(entry)};
                ++count_;
                return true;
            }
            if (slot.tag == tag && heldSize(slot.position) == entry.size() &&
                FoldedEqual(words, bytes_.data() + slot.position, entry.data(), entry.size()))
                return false;
        }
    }

    // Moves the entries, in the order they were added, into out.
    void moveTo(std::vector<std::string>& out) {
        out.reserve(count_);
        for (std::size_t record = 0; record < used_;) {
            std::size_t at = record + sizeof(Position), size = heldSize(at);
            out.emplace_back(bytes_.data() + at, size);
            record = at + size;
        }
        bytes_ = {};
        used_ = 0;
        slots_.assign(kFirstSlots, Slot{});
        count_ = 0;
    }

private:
    static constexpr std::size_t kFirstSlots = 1024;
    static constexpr std::size_t kSlack = 8; // readable bytes after the last entry

    struct Slot {
        std::uint32_t tag = 0; // low half of the entry's hash: picks the slot
        Position position = 0; // of the entry's bytes in bytes_; 0: empty
    };

    std::size_t heldSize(std::size_t position) const {
        Position size;
        std::memcpy(&size, bytes_.data() + position - sizeof size, sizeof size);
        return size;
    }

    // Appends the size and the bytes; returns where the bytes start (never 0).
    Position append(std::string_view entry) {
        auto size = static_cast<Position>(entry.size());
        std::size_t need = used_ + sizeof size + entry.size() + kSlack;
        if (need > bytes_.size()) bytes_.resize(std::max(need, 2 * bytes_.size()));
        char* at = bytes_.data() + used_;
        std::memcpy(at, &size, sizeof size);
        std::memcpy(at + sizeof size, entry.data(), entry.size());
        used_ += sizeof size + entry.size();
        return static_cast<Position>(used_ - entry.size());
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.position == 0) continue;
            std::size_t i = s.tag & mask;
            while (slots_[i].position != 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::vector<char> bytes_; // used_ bytes of entries, then at least kSlack more
    std::size_t used_ = 0;
    std::size_t count_ = 0;
};

// ---------------------------------------------------------------------------
// The scan.
// ---------------------------------------------------------------------------

// Finds the candidates of a text in order: the bytes between each pair of
// double quotes, and where in each the first "#" or "?" stands, which ends
// the part of a local link that names its file ("page.htm#top",
// "find.htm?q=a"; see LinkFilePart). None of the three bytes can be the
// second byte of a double-byte character, so a byte search is exact. With
// SSE2, each block of 64 bytes is compared at once into a bit mask of
// these bytes, so that one costs a few instructions rather than a call, and
// the marks come with the quotes in the same pass over the text; elsewhere
// memchr finds the quotes and the marks are looked for in each candidate.
class CandidateFinder {
public:
    explicit CandidateFinder(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // The next candidate and the size of its part before its first mark
    // (its whole size when it has none); false when no pair of quotes is
    // left (an unclosed quote gives no candidate).
    bool next(std::string_view& candidate, std::size_t& fileSize) {
#if defined(__SSE2__)
        const char* open;
        do {
            open = nextSpecial();
            if (!open) return false;
        } while (*open != '"');
        const char* mark = nullptr;
        const char* close;
        for (;;) {
            close = nextSpecial();
            if (!close) return false;
            if (*close == '"') break;
            if (!mark) mark = close;
        }
        candidate = std::string_view(open + 1, static_cast<std::size_t>(close - open - 1));
        fileSize = static_cast<std::size_t>((mark ? mark : close) - (open + 1));
        return true;
#else
        auto open = static_cast<const char*>(std::memchr(at_, '"', end_ - at_));
        if (!open) return false;
        auto close = static_cast<const char*>(std::memchr(open + 1, '"', end_ - open - 1));
        if (!close) return false;
        at_ = close + 1;
        const char* mark = open + 1;
        while (mark < close && *mark != '#' && *mark != '?')
            ++mark;
        candidate = std::string_view(open + 1, static_cast<std::size_t>(close - open - 1));
        fileSize = static_cast<std::size_t>(mark - (open + 1));
        return true;
#endif
    }

private:
#if defined(__SSE2__)
    // The next quote, "#" or "?", or nullptr.
    const char* nextSpecial() {
        while (mask_ == 0) {
            if (at_ == end_) return nullptr;
            block_ = at_;
            if (end_ - at_ >= 64) {
                mask_ = SpecialMask(at_);
                at_ += 64;
            } else {
                for (std::size_t i = 0; at_ + i < end_; ++i)
                    if (at_[i] == '"' || at_[i] == '#' || at_[i] == '?')
                        mask_ |= std::uint64_t(1) << i;
                at_ = end_;
            }
        }
        const char* special = block_ + std::countr_zero(mask_);
        mask_ &= mask_ - 1;
        return special;
    }

    // Bit i set when p[i] is a quote, "#" or "?", for the 64 bytes at p.
    static std::uint64_t SpecialMask(const char* p) {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i hash = _mm_set1_epi8('#');
        const __m128i query = _mm_set1_epi8('?');
        std::uint64_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            __m128i hits = _mm_or_si128(
                _mm_cmpeq_epi8(bytes, quote),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, hash), _mm_cmpeq_epi8(bytes, query)));
            auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
            mask |= std::uint64_t(bits) << (16 * i);
        }
        return mask;
    }

    const char* block_ = nullptr; // start of the block that mask_ covers
    std::uint64_t mask_ = 0;      // special bytes of that block not yet returned
#endif
    const char* at_;
    const char* end_;
};

// Finds the candidates of a document and runs the rules on them in two
// steps, so that each list's index and held entries stay in the cache
// while they are used, instead of nine lists' worth being looked up at
// random while the whole document streams through the cache.
//
// First the document is read once: each candidate's prefixes and
// extension are tested, it is hashed, and a record of it is queued for
// the first list its rules try. Then the lists are filled one at a time,
// in rule order, each from its queue in document order; a candidate that a
// list already holds is passed on to the queue of the list its next rule
// tries. The passing on follows the rules: a URL passes on to the list of
// its extension (a URL never has the mail prefix); an HTML, image or
// applet link to the mail addresses when it has the mail prefix; mail and
// the later extension lists pass nothing on. Every list is filled after
// the lists that pass candidates to it, and a list holds entries in
// document order of first occurrence as the rules met them, which is
// exactly what running every rule on one candidate after another gives.
template <typename Position> class Scanner {
public:
    Scanner(std::string_view text, const LinkFilter& filter)
        : words_(text.data(), text.data() + text.size()), text_(text),
          showMail_(filter.ShowList_Mail) {
        for (int c = 0; c < kLinkCategoryCount; ++c)
            shows_[c] = filter.shows(LinkCategory(c));
    }

    LinkList run() {
        // Quotes pair up from the start of the text.
        CandidateFinder candidates(text_);
        std::string_view candidate;
        std::size_t fileSize;
        while (candidates.next(candidate, fileSize))
            queue(candidate, fileSize);
        LinkList list;
        for (LinkCategory c : kFillOrder) {
            fill(static_cast<int>(c));
            sets_[static_cast<int>(c)].moveTo(list.entries[static_cast<int>(c)]);
        }
        return list;
    }

private:
    static constexpr auto kUrl = static_cast<int>(LinkCategory::Url);
    static constexpr auto kMail = static_cast<int>(LinkCategory::Mail);
    static constexpr LinkCategory kFillOrder[kLinkCategoryCount] = {
        LinkCategory::Url,    LinkCategory::Html,  LinkCategory::Image,
        LinkCategory::Applet, LinkCategory::Mail,  LinkCategory::Execute,
        LinkCategory::Video,  LinkCategory::Sound, LinkCategory::Other,
    };

    // A trimmed candidate that a list may take.
    struct Record {
        const char* text;
        Position size;
        signed char ext;           // category of its listed extension, when shown; else -1
        bool mail;                 // has the mail prefix, and addresses are shown
        std::uint64_t hash;        // FoldedHash of the text (when a list takes the text)
        std::uint64_t addressHash; // FoldedHash of the mail address (when mail)

        std::string_view view() const { return {text, size}; }
    };

    // Tests a quoted text, whose file part is its first fileSize bytes, and
    // queues it for the first list its rules try.
    void queue(std::string_view quoted, std::size_t fileSize) {
        std::string_view t = quoted;
        if (t.empty()) return;
        if (static_cast<unsigned char>(t.front()) <= 32 ||
            static_cast<unsigned char>(t.back()) <= 32) {
            t = TrimLow(t);
            if (t.empty()) return;
        }
        std::uint64_t head = words_.head(t);
        bool url = shows_[kUrl] && HasUrlPrefix(head);
        // Trimming removes no mark: both marks are above code 32.
        std::string_view file = t.substr(0, quoted.data() + fileSize - t.data());
        int ext = file.empty() ? -1 : ListedExtensionCategory(words_.tail(file));
        if (ext >= 0 && !shows_[ext]) ext = -1;
        bool mail = showMail_ && StartsWith(head, kMailPrefixWord);
        if (!url && ext < 0 && !mail) return;
        Record r{t.data(), static_cast<Position>(t.size()), static_cast<signed char>(ext), mail, 0,
                 0};
        if (url || ext >= 0) r.hash = FoldedHash(words_, t, scratch_);
        if (mail) r.addressHash = FoldedHash(words_, address(r), scratch_);
        int first = url                                                          ? kUrl
                    : ext >= 0 && (TestedBeforeMail(LinkCategory(ext)) || !mail) ? ext
                                                                                 : kMail;
        queues_[first].push_back(r);
    }

    // Fills one list from its queue and what earlier lists passed on.
    void fill(int c) {
        std::vector<Record>& in = queues_[c];
        std::vector<Record>& passed = passed_[c];
        if (!passed.empty()) {
            // Each earlier list passed records on in document order; the
            // mail list may have received from three of them.
            auto byPosition = [](const Record& a, const Record& b) { return a.text < b.text; };
            std::sort(passed.begin(), passed.end(), byPosition);
            std::vector<Record> merged;
            merged.reserve(in.size() + passed.size());
            std::merge(in.begin(), in.end(), passed.begin(), passed.end(),
                       std::back_inserter(merged), byPosition);
            in = std::move(merged);
            passed = {};
        }
        EntrySet<Position>& set = sets_[c];
        const std::size_t n = in.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The candidates' bytes lie far apart in the document.
            if (i + kAhead < n) __builtin_prefetch(in[i + kAhead].text);
            const Record& r = in[i];
            bool added = c == kMail ? set.add(words_, address(r), r.addressHash)
                                    : set.add(words_, r.view(), r.hash);
            if (added) continue;
            int next = -1;
            if (c == kUrl)
                next = r.ext;
            else if (TestedBeforeMail(LinkCategory(c)) && r.mail)
                next = kMail;
            if (next >= 0) passed_[next].push_back(r);
        }
        in = {};
    }

    static std::string_view address(const Record& r) { return r.view().substr(kMailPrefix.size()); }

    static constexpr std::size_t kAhead = 8;

    BufferWords words_;
    std::string_view text_;
    bool shows_[kLinkCategoryCount];
    bool showMail_;
    std::vector<Record> queues_[kLinkCategoryCount];
    std::vector<Record> passed_[kLinkCategoryCount];
    EntrySet<Position> sets_[kLinkCategoryCount];
    std::string scratch_;
};

// Case-insensitive ASCII search for an ASCII pattern starting with "<",
// which is never a second byte.
std::size_t FindNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty() || text.size() < pattern.size()) return std::string_view::npos;
    const char* p = text.data();
    const char* end = text.data() + text.size() - pattern.size() + 1;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, pattern[0], end - p));
        if (!p) break;
        std::size_t i = 1;
        while (i < pattern.size() && LowerAscii(p[i]) == LowerAscii(pattern[i]))
            ++i;
        if (i == pattern.size()) return static_cast<std::size_t>(p - text.data());
        ++p;
    }
    return std::string_view::npos;
}

} // namespace

bool LinkFilter::shows(LinkCategory c) const {
    switch (c) {
    case LinkCategory::Html:
        return ShowList_HTML;
    case LinkCategory::Image:
        return ShowList_Image;
    case LinkCategory::Url:
        return ShowList_URL;
    case LinkCategory::Execute:
        return ShowList_Execute;
    case LinkCategory::Mail:
        return ShowList_Mail;
    case LinkCategory::Applet:
        return ShowList_Applet;
    case LinkCategory::Video:
        return ShowList_Video;
    case LinkCategory::Sound:
        return ShowList_Sound;
    case LinkCategory::Other:
        return ShowList_Other;
    }
    return false;
}

const LinkCategoryInfo& CategoryInfo(LinkCategory c) {
    return kCategories[static_cast<int>(c)];
}

std::string_view TrimLow(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

// Byte scan: "." and ":" are never second bytes of a double-byte character.
// A 0x5C second byte after the "." would cut the extension short, but an
// extension holding a double-byte character is never a listed one, so the
// result is the same either way.
std::string LinkExtension(std::string_view text) {
    std::string out(RawExtension(text));
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string_view LinkFilePart(std::string_view text) {
    // Neither mark can be the second byte of a double-byte character.
    return text.substr(0, text.find_first_of("#?"));
}

bool IsUrlLink(std::string_view text) {
    return HasUrlPrefix(BufferWords(text.data(), text.data() + text.size()).head(text));
}

LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter) {
    // The lists' buffers hold each listed entry once, with its size: at
    // most 7 bytes for every 5 of the document (the shortest entry, 3
    // bytes, takes 5 with its quotes), so 32-bit positions serve every
    // document below 2 GB.
    if (sjisText.size() <= 0x7FFFFFFFu) return Scanner<std::uint32_t>(sjisText, filter).run();
    return Scanner<std::uint64_t>(sjisText, filter).run();
}

std::optional<std::string> DocumentTitle(std::string_view sjisText) {
    constexpr std::string_view kOpen = "<TITLE>", kClose = "</TITLE>";
    std::size_t open = FindNoCase(sjisText, kOpen);
    std::size_t close = FindNoCase(sjisText, kClose);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    std::size_t start = open + kOpen.size();
    // "</TITLE>" right after "<TITLE>" counts as no title; "</TITLE>" before
    // "<TITLE>", or a title of blanks only, is an empty title.
    if (close == start) return std::nullopt;
    if (close < start) return std::string();
    return std::string(TrimLow(sjisText.substr(start, close - start)));
}

} // namespace pcorn
