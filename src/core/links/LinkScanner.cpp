#include "links/LinkScanner.h"

#include "editing/PieceCrew.h"
#include "editing/Pieces.h"
#include "links/LinkCandidates.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <span>
#include <vector>

namespace pcorn {

namespace {

const LinkCategoryInfo kCategories[kLinkCategoryCount] = {
    {"HTMLﾄﾞｷｭﾒﾝﾄ", kPicHtml, true}, {"ｲﾒｰｼﾞ", kPicImage, true},
    {"URL", kPicUrl, false},         {"圧縮/実行", kPicArchive, true},
    {"ﾒｰﾙｱﾄﾞﾚｽ", kPicMail, false},   {"Javaｱﾌﾟﾚｯﾄ", kPicApplet, true},
    {"ﾑｰﾋﾞｰ", kPicVideo, true},      {"ｻｳﾝﾄﾞ", kPicSound, true},
    {"その他", kPicApplet, true},
};

// The scanner tests every candidate against all rules at once, giving a set
// of rule numbers (bit r: kLinkRules[r] recognises it), and then tries the
// recognised rules in their order as ScanLinksByRules does. The tests below
// are built at compile time from kLinkRules.
constexpr int kRuleCount = static_cast<int>(std::size(kLinkRules));
static_assert(kRuleCount <= 16, "the recognised rules are a 16-bit set");
using RuleSet = std::uint16_t;

// ---------------------------------------------------------------------------
// Words. Candidates are read eight bytes at a time, as 64-bit words whose
// lowest byte is the text's first.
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

    std::uint64_t head(const char* p, std::size_t n) const { return first(p, n < 8 ? n : 8); }
    std::uint64_t tail(const char* end, std::size_t n) const { return last(end, n < 8 ? n : 8); }

    // Whether the words at b and before e (b < e) lie inside the buffer, as
    // they do for all but the texts at its very ends; head and tail then
    // read them with no test.
    bool holds(const char* b, const char* e) const { return e - begin_ >= 8 && end_ - b >= 8; }
    static std::uint64_t HeadInside(const char* b, std::size_t n) {
        return LoadWord(b) & (~std::uint64_t(0) >> (8 * (8 - (n < 8 ? n : 8))));
    }
    static std::uint64_t TailInside(const char* e, std::size_t n) {
        return LoadWord(e - 8) & (~std::uint64_t(0) << (8 * (8 - (n < 8 ? n : 8))));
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

// A word of the rule (small letters, digits and symbols) as the bytes it
// stands for and the mask of its letters: a text's bytes b match it exactly
// when (b | letters) == bytes, since setting bit 0x20 turns a capital into
// its small letter and a small letter stays. Digits and symbols compare
// exactly.
struct RuleWord {
    std::uint64_t bytes = 0;
    std::uint64_t letters = 0;
};

constexpr RuleWord MakeRuleWord(std::string_view w) {
    RuleWord r;
    for (std::size_t i = 0; i < w.size(); ++i) {
        r.bytes |= std::uint64_t(static_cast<unsigned char>(w[i])) << (8 * i);
        if (w[i] >= 'a' && w[i] <= 'z') r.letters |= std::uint64_t(0x20) << (8 * i);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Prefixes. A prefix is compared as one word: the head of the text masked
// to the prefix's length. A text shorter than the prefix is padded with
// zero bytes, which never match. Every prefix is plain ASCII and starts at
// byte 0, so no byte compared can be a second byte. The first byte picks
// the prefixes to compare, so a text costs at most the compares of the
// prefixes sharing its first letter ("http:" and "https:").
// ---------------------------------------------------------------------------
struct PrefixWord {
    RuleWord word;
    std::uint64_t used = 0; // mask of its length
    RuleSet rule = 0;
};

// For each small letter, and for any other first byte (the last row), the
// prefixes starting with it, padded with words that match nothing (a
// compare of zero bytes to a non-zero word), so that every text costs the
// same two compares and no branch.
constexpr int kPrefixesPerLetter = 2;
struct PrefixTable {
    PrefixWord words[27][kPrefixesPerLetter] = {};
};

constexpr PrefixTable MakePrefixTable() {
    PrefixTable t;
    for (auto& row : t.words)
        for (PrefixWord& w : row)
            w.word.bytes = 1; // matches nothing: (head | 0) & 0 is 0
    for (unsigned letter = 0; letter < 26; ++letter) {
        int n = 0;
        for (int r = 0; r < kRuleCount; ++r) {
            if (kLinkRules[r].test != LinkTest::Prefix) continue;
            for (std::string_view w : kLinkRules[r].words) {
                if (w.empty() || w.size() > 8) throw "a prefix is compared as one word";
                if (w[0] < 'a' || w[0] > 'z') throw "a prefix starts with a small letter";
                if (static_cast<unsigned>(w[0] - 'a') != letter) continue;
                if (n == kPrefixesPerLetter) throw "too many prefixes share a first letter";
                t.words[letter][n++] = {MakeRuleWord(w), LowBytes(w.size()), RuleSet(1u << r)};
            }
        }
    }
    return t;
}
constexpr PrefixTable kPrefixes = MakePrefixTable();

inline __attribute__((always_inline)) RuleSet PrefixRules(std::uint64_t head) {
    unsigned letter = ((head & 0xFF) | 0x20) - 'a'; // below 26 only for a letter
    letter = letter < 26 ? letter : 26;
    RuleSet rules = 0;
    for (const PrefixWord& p : kPrefixes.words[letter])
        rules |= ((head | p.word.letters) & p.used) == p.word.bytes ? p.rule : RuleSet(0);
    return rules;
}

// ---------------------------------------------------------------------------
// Extensions: the bytes after the dot, each with bit 0x20 set, packed into
// one integer, pick a slot of a small collision-free table; the slot's word
// then decides exactly (RuleWord). "\" and ":" belong to no listed
// extension, so an extension holding them never matches, as
// RawLinkExtension requires.
// ---------------------------------------------------------------------------
constexpr int kExtensionTableBits = 9;
constexpr std::size_t kExtensionTableSize = std::size_t(1) << kExtensionTableBits;

constexpr std::size_t ExtensionSlot(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - kExtensionTableBits));
}

struct ExtensionTable {
    std::uint64_t multiplier = 0;
    RuleWord words[kExtensionTableSize] = {}; // bytes 0: empty
    RuleSet rules[kExtensionTableSize] = {};
    std::size_t shortest = 8, longest = 0; // sizes of the listed extensions, dot included
};

// Tries multipliers until every listed extension has a slot of its own.
constexpr ExtensionTable BuildExtensionTable() {
    for (std::uint64_t m = 0x9E3779B97F4A7C15ull;; m += 0x5851F42D4C957F2Eull) {
        ExtensionTable table;
        table.multiplier = m;
        bool clash = false;
        for (int r = 0; r < kRuleCount && !clash; ++r) {
            if (kLinkRules[r].test != LinkTest::Extension) continue;
            for (std::string_view ext : kLinkRules[r].words) {
                if (ext.size() < 2 || ext.size() > 7 || ext[0] != '.')
                    throw "a listed extension's dot lies in the last eight bytes";
                RuleWord w = MakeRuleWord(ext.substr(1));
                std::uint64_t key = w.bytes | (0x2020202020202020ull & LowBytes(ext.size() - 1));
                std::size_t slot = ExtensionSlot(key, m);
                if (table.words[slot].bytes == w.bytes) throw "an extension is listed twice";
                if (table.words[slot].bytes != 0) {
                    clash = true;
                    break;
                }
                table.words[slot] = w;
                table.rules[slot] = RuleSet(1u << r);
                if (ext.size() < table.shortest) table.shortest = ext.size();
                if (ext.size() > table.longest) table.longest = ext.size();
            }
        }
        if (!clash) return table;
    }
}
constexpr ExtensionTable kExtensions = BuildExtensionTable();

// The rule whose listed extension ends the text whose last (up to) eight
// bytes are tail, or 0. The highest "." of tail is the text's last one; any
// farther from the end gives an extension too long to be listed.
inline RuleSet ExtensionRule(std::uint64_t tail) {
    std::uint64_t dots = ZeroBytes(tail ^ 0x2E2E2E2E2E2E2E2Eull);
    if (dots == 0) return 0;
    int dotByte = (63 - std::countl_zero(dots)) / 8;
    std::size_t size = 8 - dotByte; // of the extension, dot included
    if (size < kExtensions.shortest || size > kExtensions.longest) return 0;
    int shift = 8 * (dotByte + 1);
    std::uint64_t raw = tail >> shift;
    std::uint64_t key = raw | (0x2020202020202020ull >> shift);
    std::size_t slot = ExtensionSlot(key, kExtensions.multiplier);
    const RuleWord& w = kExtensions.words[slot];
    return (raw | w.letters) == w.bytes ? kExtensions.rules[slot] : RuleSet(0);
}

// ---------------------------------------------------------------------------
// Entries are compared without regard to ASCII case, folding character by
// character so that the second byte of a double-byte character is never
// changed: two different kana must not become equal. Two entries equal in
// that sense differ at most in bit 0x20 of some bytes, so their hash is
// taken over the bytes with bit 0x20 set in every one: equal entries hash
// alike with no walk through the characters, and the few other pairs this
// merges ("@" and "`", two kana one bit apart) cost one compare.
// ---------------------------------------------------------------------------
constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;

// The hash of the entry of n bytes at b, given its first and last (up to)
// eight bytes as BufferWords reads them (last 0 for an empty entry), which
// the rule tests have just read, and the words between them.
inline __attribute__((always_inline)) std::uint64_t
EntryHash(std::uint64_t first, std::uint64_t last, const char* b, std::size_t n) {
    std::uint64_t h = ((first | kCaseBits) * 0x9E3779B97F4A7C15ull) ^
                      (((last | kCaseBits) + n) * 0xC2B2AE3D27D4EB4Full);
    for (std::size_t i = 8; i + 8 < n; i += 8)
        h = std::rotl(h, 23) ^ ((LoadWord(b + i) | kCaseBits) * 0x165667B19E3779F9ull);
    return h ^ (h >> 32);
}

inline std::uint64_t EntryHash(const BufferWords& words, const char* b, std::size_t n) {
    return EntryHash(words.head(b, n), n == 0 ? 0 : words.tail(b + n, n), b, n);
}

// Equality without case of two texts of the document, both n bytes long:
// the first and last words (the whole of a text up to 16 bytes) and the
// words between, while all bytes are below 0x80; character by character
// otherwise.
inline __attribute__((always_inline)) bool FoldedEqual(const BufferWords& words, const char* a,
                                                       const char* b, std::size_t n) {
    if (n == 0) return true;
    std::uint64_t ha = words.head(a, n), hb = words.head(b, n);
    std::uint64_t ta = words.tail(a + n, n), tb = words.tail(b + n, n);
    std::uint64_t high = ha | hb | ta | tb;
    std::uint64_t differ = (LowerWord(ha & kLowBits) ^ LowerWord(hb & kLowBits)) |
                           (LowerWord(ta & kLowBits) ^ LowerWord(tb & kLowBits));
    for (std::size_t i = 8; i + 8 < n; i += 8) {
        std::uint64_t wa = LoadWord(a + i), wb = LoadWord(b + i);
        high |= wa | wb;
        differ |= LowerWord(wa & kLowBits) ^ LowerWord(wb & kLowBits);
    }
    if (high & kHighBits) [[unlikely]]
        return EqualIgnoringAsciiCase({a, n}, {b, n});
    return differ == 0;
}

// True when a held entry ends at p: nothing but bytes of code 32 or less
// lies between p and the quote that closes it.
inline bool EntryEndsAt(const char* p) {
    for (; *p != '"'; ++p)
        if (static_cast<unsigned char>(*p) > 32) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Lists.
// ---------------------------------------------------------------------------

// One open-addressing index over the entries accepted so far, of all nine
// lists. A slot is eight bytes: the entry's key (32 bits of its hash, the
// category in the low four) and where it starts in the document. Its size
// is not kept: a held entry equal to a candidate for the candidate's n
// bytes is the same entry when it ends there (EntryEndsAt), and a held
// entry always starts before the candidate, so those n bytes lie inside
// the document. The duplicate test is one probe and, on a key hit, one
// comparison with the entry where it stands. Nothing is copied. Offsets
// are 32-bit: ScanLinks reads larger texts plainly.
class EntrySets {
public:
    // Starts with about one slot for every 64 bytes of the text it indexes
    // (a page of links has a quoted text every 30 to 60 bytes, of which a
    // part is listed), so that the index of a typical page never grows and
    // most probes end at the first slot. The program takes every block of
    // 2 MB and more fresh from the system (GiveLargeBlocksBack), where the
    // first touch of each page costs more than the larger index saves: an
    // index that would reach that size starts at half of it.
    static EntrySets ForText(std::size_t textSize) { return EntrySets(FirstSlots(textSize)); }
    // An index that holds this many entries without growing: for a share
    // of a scan in pieces, whose candidates are counted before.
    static EntrySets ForEntries(std::size_t entries) {
        return EntrySets(std::bit_ceil(std::max<std::size_t>(kFirstSlots, 2 * entries + 2)));
    }

    // How many entries an index for a text of this size holds before it
    // grows.
    static std::size_t FirstCapacity(std::size_t textSize) { return FirstSlots(textSize) / 2; }

    static std::uint32_t Key(int c, std::uint64_t hash) {
        return (static_cast<std::uint32_t>(hash) & ~0xFu) | static_cast<std::uint32_t>(c);
    }

    // The first slot a key probes: for prefetching.
    const void* home(std::uint32_t key) const { return &slots_[Home(key)]; }
    // The held entry the first slot of key names, or the start of the
    // document: for prefetching.
    const char* likelyHeld(const char* document, std::uint32_t key) const {
        const Slot& s = slots_[Home(key)];
        return document + (s.key == key ? s.offset1 - (s.offset1 != 0) : 0);
    }

    // Holds entry, a text of the document with this key, unless an equal
    // one without case is held under the key's category; true when it was
    // not held.
    inline __attribute__((always_inline)) bool add(const BufferWords& words, const char* document,
                                                   std::string_view entry, std::uint32_t key) {
        if (count_ >= limit_) [[unlikely]]
            grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.offset1 == 0) {
                auto offset = static_cast<std::uint32_t>(entry.data() - document);
                slot = {key, offset + 1};
                ++count_;
                return true;
            }
            if (slot.key == key) {
                const char* held = document + slot.offset1 - 1;
                if (FoldedEqual(words, held, entry.data(), entry.size()) &&
                    EntryEndsAt(held + entry.size()))
                    return false;
            }
        }
    }

private:
    static constexpr std::size_t kFirstSlots = 256;
    static constexpr std::size_t kLargeBlock = std::size_t(2) << 20;

    struct Slot {
        std::uint32_t key = 0;
        std::uint32_t offset1 = 0; // of the held entry in the document, + 1; 0: no entry
    };

    explicit EntrySets(std::size_t slots) { resize(slots); }

    static std::size_t FirstSlots(std::size_t textSize) {
        std::size_t slots = std::bit_ceil(std::max<std::size_t>(kFirstSlots, textSize / 64));
        return slots * sizeof(Slot) >= kLargeBlock ? slots / 2 : slots;
    }
    static_assert(kLinkCategoryCount <= 16, "the category is four bits of the key");

    // The category bits are turned to the top, so that the entries of one
    // category spread over the whole index.
    std::size_t Home(std::uint32_t key) const { return std::rotr(key, 4) & mask_; }

    void resize(std::size_t size) {
        store_.assign(size, Slot{});
        slots_ = store_.data();
        mask_ = size - 1;
        limit_ = size / 2;
    }

    void grow() {
        std::vector<Slot> old = std::move(store_);
        resize(old.size() * 2);
        for (const Slot& s : old) {
            if (s.offset1 == 0) continue;
            std::size_t i = Home(s.key);
            while (slots_[i].offset1 != 0)
                i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    std::size_t limit_ = 0;
    std::vector<Slot> store_;
};

// A candidate that some shown rule recognises: its trimmed text, the key of
// its first rule's entry, and the shown rules that recognise it.
struct Pending {
    std::uint32_t offset; // of the trimmed text in the document
    std::uint32_t size;
    std::uint32_t key;
    RuleSet rules; // in rule order
};

// The one rule of each category.
constexpr std::array<int, kLinkCategoryCount> MakeRuleOfCategory() {
    std::array<int, kLinkCategoryCount> rule{};
    rule.fill(-1);
    for (int r = 0; r < kRuleCount; ++r) {
        if (rule[static_cast<int>(kLinkRules[r].category)] != -1) throw "a category has one rule";
        rule[static_cast<int>(kLinkRules[r].category)] = r;
    }
    for (int r : rule)
        if (r == -1) throw "every category has a rule";
    return rule;
}
constexpr std::array<int, kLinkCategoryCount> kRuleOfCategory = MakeRuleOfCategory();

constexpr bool RestRulesHaveOnePrefix() {
    for (const LinkRule& r : kLinkRules)
        if (r.takesRest && (r.test != LinkTest::Prefix || r.words.size() != 1)) return false;
    return true;
}
static_assert(RestRulesHaveOnePrefix(), "the rest after the one prefix is the entry");

// The entry a rule lists for the trimmed text t.
inline std::string_view Entry(const LinkRule& rule, std::string_view t) {
    return rule.takesRest ? t.substr(rule.words.front().size()) : t;
}

// The place of the entry of category c for a recognised candidate.
inline LinkPlace EntryPlace(const Pending& p, int c) {
    const LinkRule& rule = kLinkRules[kRuleOfCategory[c]];
    const std::size_t skip = rule.takesRest ? rule.words.front().size() : 0;
    return {p.offset + skip, p.size - skip};
}

// Tests candidates against the shown rules. Read by the scan on one thread
// and by every piece of a scan in pieces; it only reads the document.
class Recogniser {
public:
    Recogniser(std::string_view text, const LinkFilter& filter)
        : words_(text.data(), text.data() + text.size()), text_(text) {
        for (int r = 0; r < kRuleCount; ++r)
            if (filter.shows(kLinkRules[r].category)) shown_ |= RuleSet(1u << r);
    }

    const BufferWords& words() const { return words_; }

    // The key of a rule's entry for the trimmed text t.
    std::uint32_t key(const LinkRule& rule, std::string_view t) const {
        const std::string_view entry = Entry(rule, t);
        return EntrySets::Key(static_cast<int>(rule.category),
                              EntryHash(words_, entry.data(), entry.size()));
    }

    bool recognise(const LinkCandidate& c, Pending& p) const {
        const char* b = c.begin;
        const char* e = c.end;
        if (b == e) return false;
        if (static_cast<unsigned char>(*b) <= 32 || static_cast<unsigned char>(e[-1]) <= 32) {
            std::string_view t = TrimLow({b, static_cast<std::size_t>(e - b)});
            if (t.empty()) return false;
            b = t.data();
            e = b + t.size();
        }
        const auto size = static_cast<std::size_t>(e - b);
        // Trimming removes no mark: both marks are above code 32.
        const char* fileEnd = c.fileEnd < e ? c.fileEnd : e;
        std::uint64_t head, tail;
        if (words_.holds(b, e)) [[likely]] {
            head = BufferWords::HeadInside(b, size);
            tail = BufferWords::TailInside(e, size);
        } else {
            head = words_.head(b, size);
            tail = words_.tail(e, size);
        }
        RuleSet rules = PrefixRules(head);
        if (fileEnd == e)
            rules |= ExtensionRule(tail);
        else if (fileEnd > b)
            rules |= ExtensionRule(words_.tail(fileEnd, fileEnd - b));
        rules &= shown_;
        if (rules == 0) return false;
        const LinkRule& first = kLinkRules[std::countr_zero(rules)];
        const std::uint32_t k = first.takesRest ? key(first, {b, size})
                                                : EntrySets::Key(static_cast<int>(first.category),
                                                                 EntryHash(head, tail, b, size));
        p = {static_cast<std::uint32_t>(b - text_.data()), static_cast<std::uint32_t>(size), k,
             rules};
        return true;
    }

private:
    BufferWords words_;
    std::string_view text_;
    RuleSet shown_ = 0;
};

// Classifies recognised candidates in the order they are pushed, as a
// pipeline over a ring: when a candidate is pushed, the slot its first
// entry will probe is fetched into the cache; the candidate kFetchDistance
// places back reads its slot and fetches the held entry it names, if any;
// the candidate kClassifyDistance places back is classified. The index and
// the held entries lie far apart in memory, and fetching them ahead hides
// most of the waiting. The classification itself runs candidate after
// candidate, so the result is that of the rule read in push order. Each
// accepted entry goes to sink.accept(tag, pending, category), tag being
// what was pushed with the candidate.
template <typename Sink> class Classifier {
public:
    Classifier(const Recogniser& recogniser, std::string_view text, EntrySets sets, Sink& sink)
        : recogniser_(recogniser), text_(text), sets_(std::move(sets)), sink_(sink) {}

    // prefetchText: whether the candidate's text may have left the cache
    // since it was recognised (read by another thread, or long ago).
    template <bool prefetchText = false>
    __attribute__((always_inline)) void push(const Pending& p, std::uint32_t tag) {
        __builtin_prefetch(sets_.home(p.key));
        if constexpr (prefetchText) {
            __builtin_prefetch(text_.data() + p.offset);
            __builtin_prefetch(text_.data() + p.offset + p.size - 1);
        }
        ring_[n_ % kRing] = {p, tag};
        if (n_ >= kFetchDistance) fetchHeld(ring_[(n_ - kFetchDistance) % kRing].pending);
        if (n_ >= kClassifyDistance) classify(ring_[(n_ - kClassifyDistance) % kRing]);
        ++n_;
    }

    // Classifies the candidates still in the ring.
    void finish() {
        for (std::size_t i = n_ > kFetchDistance ? n_ - kFetchDistance : 0; i < n_; ++i)
            fetchHeld(ring_[i % kRing].pending);
        for (std::size_t i = n_ > kClassifyDistance ? n_ - kClassifyDistance : 0; i < n_; ++i)
            classify(ring_[i % kRing]);
        n_ = 0;
    }

private:
    struct Queued {
        Pending pending;
        std::uint32_t tag;
    };

    // Inlined by force: a function whose only effect is a prefetch counts as
    // having none, and the compiler drops the call.
    __attribute__((always_inline)) void fetchHeld(const Pending& p) {
        __builtin_prefetch(sets_.likelyHeld(text_.data(), p.key));
    }

    // Tries the recognised rules in order, as ScanLinksByRules does. The
    // entries of the rules without a prefix to drop are the whole text, and
    // share its hash.
    inline __attribute__((always_inline)) void classify(const Queued& q) {
        const Pending& p = q.pending;
        const std::string_view t(text_.data() + p.offset, p.size);
        std::uint64_t textHash = 0;
        bool textHashed = false;
        RuleSet rules = p.rules;
        const LinkRule* rule = &kLinkRules[std::countr_zero(rules)];
        std::uint32_t k = p.key;
        for (;;) {
            const int c = static_cast<int>(rule->category);
            if (sets_.add(recogniser_.words(), text_.data(), Entry(*rule, t), k)) {
                sink_.accept(q.tag, p, c);
                return;
            }
            if (rule->takesRest) return;
            rules &= rules - 1;
            if (rules == 0) return;
            rule = &kLinkRules[std::countr_zero(rules)];
            if (rule->takesRest) {
                k = recogniser_.key(*rule, t);
            } else {
                if (!textHashed)
                    textHash = EntryHash(recogniser_.words(), t.data(), t.size()),
                    textHashed = true;
                k = EntrySets::Key(static_cast<int>(rule->category), textHash);
            }
        }
    }

    static constexpr std::size_t kRing = 64; // holds kClassifyDistance and more
    static constexpr std::size_t kFetchDistance = 16;
    static constexpr std::size_t kClassifyDistance = 32;

    const Recogniser& recogniser_;
    std::string_view text_;
    EntrySets sets_;
    Sink& sink_;
    Queued ring_[kRing];
    std::size_t n_ = 0;
};

// ---------------------------------------------------------------------------
// The scan on one thread: candidates are found, recognised and classified
// in one pass; the accepted entries of all lists are kept in one order,
// each with its category, and dealt into the nine lists when the scan
// ends, each list allocated once at its final size, rather than nine
// vectors growing while the index is probed.
// ---------------------------------------------------------------------------
class AcceptedOrder {
public:
    explicit AcceptedOrder(std::size_t expected) { order_.reserve(expected); }

    void accept(std::uint32_t, const Pending& p, int c) {
        const LinkPlace e = EntryPlace(p, c);
        order_.push_back(
            {static_cast<std::uint32_t>(e.offset), static_cast<std::uint32_t>(e.length), c});
        ++counts_[c];
    }

    LinkList lists() const {
        LinkList list;
        for (int c = 0; c < kLinkCategoryCount; ++c)
            list.entries[c].reserve(counts_[c]);
        for (const Accepted& a : order_)
            list.entries[a.category].push_back({a.offset, a.size});
        return list;
    }

private:
    struct Accepted {
        std::uint32_t offset, size;
        int category;
    };
    std::vector<Accepted> order_;
    std::size_t counts_[kLinkCategoryCount] = {};
};

template <typename Candidates>
LinkList ScanOnOneThread(std::string_view text, const LinkFilter& filter) {
    const Recogniser recogniser(text, filter);
    AcceptedOrder order(EntrySets::FirstCapacity(text.size()));
    Classifier<AcceptedOrder> classifier(recogniser, text, EntrySets::ForText(text.size()), order);
    Candidates candidates(text);
    LinkCandidate c;
    Pending p;
    while (candidates.next(c))
        if (recogniser.recognise(c, p)) classifier.push(p, 0);
    classifier.finish();
    return order.lists();
}

// ---------------------------------------------------------------------------
// The scan in pieces, in four phases, each shared out in items to whichever
// threads of the crew run the job (the caller alone, when no worker comes):
//  1. the candidates that open in each piece are found and recognised, and
//     its quotes counted. A piece starts just after a line feed and is read
//     as if it started outside any quoted text, as it does in a page whose
//     quotes close on the line they open;
//  2. a piece whose quotes before it are odd in number starts inside a
//     quoted text, which closes at its first quote: it is read again so;
//  3. the candidates of each share of the keys are classified, in document
//     order, into an index of the share's own. Candidates interact only
//     when their trimmed texts are equal without case: such texts are
//     recognised by the same rules, so their first rule's entries have the
//     same key, and every later entry of a candidate is its whole text or
//     the rest after the one prefix, equal again. The share is taken from
//     the first key's hash bits, so equal texts always meet in the same
//     index, and each index sees them in document order, as the rule does.
//     Each piece hands its candidates to the shares in groups, one a share;
//  4. each category's list is made from what the shares accepted into it,
//     in document order.
// The lists are those of the scan on one thread, however many pieces,
// shares and threads there are.
// ---------------------------------------------------------------------------
template <typename Candidates> class PieceScan {
public:
    // At least `wanted` pieces, and enough that none passes kPieceLimit.
    PieceScan(std::string_view text, const LinkFilter& filter, unsigned wanted)
        : PieceScan(text, filter, wanted,
                    static_cast<unsigned>(std::max<std::size_t>(
                        wanted, text.size() / (kPieceLimit - kLineSearch) + 1))) {}

    PieceScan(std::string_view text, const LinkFilter& filter, unsigned, unsigned pieces)
        : text_(text), recogniser_(text, filter), pieces_(pieces),
          shares_(std::min(pieces, PieceCrew::kMaxThreads)), read_(pieces), reread_(pieces),
          classify_(static_cast<unsigned>(shares_.size())), deal_(kLinkCategoryCount) {
        // Each piece but the first starts after the first line feed of the
        // kLineSearch bytes from its share of the text, or at that share
        // when the line is longer; a piece may start anywhere (quotes,
        // "#" and "?" are never second bytes).
        bounds_.push_back(0);
        for (unsigned i = 1; i < pieces; ++i) {
            const std::size_t at = std::max(text.size() / pieces * i, bounds_.back());
            const std::size_t look = std::min(kLineSearch, text.size() - at);
            const void* lf = std::memchr(text.data() + at, '\n', look);
            bounds_.push_back(lf ? static_cast<const char*>(lf) + 1 - text.data() : at);
        }
        bounds_.push_back(text.size());
        for (Piece& p : pieces_)
            p.groups.resize(shares_.size());
    }

    LinkList run() {
        PieceCrew::Shared().run([this] { work(); });
        if (failure_) std::rethrow_exception(failure_);
        return std::move(list_);
    }

    ~PieceScan() {
        // Each thread takes its blocks from an allocation pool of its own,
        // which keeps what the thread frees for its own later use: the
        // scratch of the workers would stay in the process, unused, beside
        // whatever the program allocates next. Given back to the system.
        pieces_.clear();
        pieces_.shrink_to_fit();
        shares_.clear();
        shares_.shrink_to_fit();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }

private:
    // A candidate in a share's group, in 16 bytes: its place, its first
    // key, and its recognised rules with its number among the candidates
    // of its piece in one word. A piece holds at most kPieceLimit bytes, so
    // that the number fits (every candidate takes at least three bytes).
    struct Numbered {
        std::uint32_t offset, size, key;
        std::uint32_t numberAndRules;
        std::uint32_t number() const { return numberAndRules >> kRuleCount; }
        Pending pending() const {
            return {offset, size, key, static_cast<RuleSet>(numberAndRules & kRuleMask)};
        }
    };
    static constexpr std::uint32_t kRuleMask = (1u << kRuleCount) - 1;
    static constexpr std::size_t kPieceLimit = std::size_t(3) << (32 - kRuleCount);
    static constexpr std::size_t kLineSearch = std::size_t(64) << 10;
    // Each piece and share is written by one thread only, on cache lines of
    // its own.
    struct alignas(64) Piece {
        std::size_t quotes = 0;
        std::uint32_t candidates = 0;
        std::vector<std::vector<Numbered>> groups; // one a share
    };
    // An accepted entry: its candidate's number in document order, over all
    // pieces, and its place.
    struct Accepted {
        std::uint32_t number;
        std::uint32_t offset, size;
    };
    struct alignas(64) Share {
        std::vector<Accepted> accepted[kLinkCategoryCount];
        void accept(std::uint32_t number, const Pending& p, int c) {
            const LinkPlace e = EntryPlace(p, c);
            accepted[c].push_back({number, static_cast<std::uint32_t>(e.offset),
                                   static_cast<std::uint32_t>(e.length)});
        }
    };

    // Which share the candidate of this first key belongs to.
    unsigned shareOf(std::uint32_t key) const {
        return static_cast<unsigned>((std::uint64_t(key >> 4) * shares_.size()) >> 28);
    }

    void keepFailure() {
        std::lock_guard lock(failureLock_);
        if (!failure_) failure_ = std::current_exception();
        failed_ = true;
    }

    // Runs f for one item unless a phase has failed; a failure is kept for
    // run to throw.
    template <typename F> void item(F&& f) {
        if (failed_.load(std::memory_order_relaxed)) return;
        try {
            f();
        } catch (...) {
            keepFailure();
        }
    }

    // Reads the candidates that open in piece i, from `from` on.
    void read(unsigned i, const char* from) {
        Piece& piece = pieces_[i];
        const std::size_t shares = shares_.size();
        for (auto& g : piece.groups) {
            g.clear();
            g.reserve(piece.quotes / 2 / shares + 16);
        }
        Candidates candidates(text_, from, text_.data() + bounds_[i + 1]);
        LinkCandidate c;
        Pending p;
        std::uint32_t number = 0;
        while (candidates.next(c))
            if (recogniser_.recognise(c, p))
                piece.groups[shareOf(p.key)].push_back(
                    {p.offset, p.size, p.key, number++ << kRuleCount | p.rules});
        piece.candidates = number;
    }

    void work() {
        read_.run([&](unsigned i) {
            item([&] {
                const char* begin = text_.data() + bounds_[i];
                pieces_[i].quotes = CountQuotes(begin, text_.data() + bounds_[i + 1]);
                read(i, begin);
            });
        });
        reread_.run([&](unsigned i) {
            item([&] {
                std::size_t before = 0;
                for (unsigned j = 0; j < i; ++j)
                    before += pieces_[j].quotes;
                if (before % 2 == 0) return;
                const char* end = text_.data() + text_.size();
                auto close = static_cast<const char*>(
                    std::memchr(text_.data() + bounds_[i], '"', end - text_.data() - bounds_[i]));
                read(i, close ? close + 1 : end);
            });
        });
        classify_.run([&](unsigned s) {
            item([&] {
                Share& share = shares_[s];
                std::size_t candidates = 0;
                for (const Piece& p : pieces_)
                    candidates += p.groups[s].size();
                Classifier<Share> classifier(recogniser_, text_, EntrySets::ForEntries(candidates),
                                             share);
                std::uint32_t base = 0; // number of the piece's first candidate
                for (Piece& p : pieces_) {
                    for (const Numbered& c : p.groups[s])
                        classifier.template push<true>(c.pending(), base + c.number());
                    base += p.candidates;
                    // The ring holds copies: the group can go, so that the
                    // groups shrink as the lists grow.
                    std::vector<Numbered>().swap(p.groups[s]);
                }
                classifier.finish();
            });
        });
        deal_.run([&](unsigned c) {
            item([&] {
                // The shares' lists of this category, merged by number:
                // each number marked with the share that accepted it, then
                // the entries taken from the shares in number order.
                std::size_t total = 0, candidates = 0;
                for (const Share& share : shares_)
                    total += share.accepted[c].size();
                if (total == 0) return;
                for (const Piece& p : pieces_)
                    candidates += p.candidates;
                std::vector<std::uint8_t> from(candidates, 0);
                for (std::size_t s = 0; s < shares_.size(); ++s)
                    for (const Accepted& a : shares_[s].accepted[c])
                        from[a.number] = static_cast<std::uint8_t>(s + 1);
                std::vector<const Accepted*> next;
                for (const Share& share : shares_)
                    next.push_back(share.accepted[c].data());
                std::vector<LinkPlace>& list = list_.entries[c];
                list.reserve(total);
                for (std::uint8_t s : from)
                    if (s != 0) {
                        const Accepted& a = *next[s - 1]++;
                        list.push_back({a.offset, a.size});
                    }
                for (Share& share : shares_)
                    std::vector<Accepted>().swap(share.accepted[c]);
            });
        });
    }

    std::string_view text_;
    Recogniser recogniser_;
    std::vector<std::size_t> bounds_;
    std::vector<Piece> pieces_;
    std::vector<Share> shares_;
    PieceCrew::Phase read_, reread_, classify_, deal_;
    LinkList list_;
    std::atomic<bool> failed_{false};
    std::mutex failureLock_;
    std::exception_ptr failure_;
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
        while (i < pattern.size() && AsciiLower(p[i]) == AsciiLower(pattern[i]))
            ++i;
        if (i == pattern.size()) return static_cast<std::size_t>(p - text.data());
        ++p;
    }
    return std::string_view::npos;
}

} // namespace

const LinkCategoryInfo& CategoryInfo(LinkCategory c) {
    return kCategories[static_cast<int>(c)];
}

unsigned LinkScanThreads(std::size_t textSize) {
    return static_cast<unsigned>(std::clamp<std::size_t>(
        textSize / kLinkScanThreadBytes, 1, std::min(UsableThreads(), PieceCrew::kMaxThreads)));
}

LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter, CandidateSearch search,
                   unsigned pieces) {
    // The index numbers entries with 32 bits: far more than the entries of
    // any text below 4 GB. A larger text is read plainly.
    if (sjisText.size() > 0xFFFFFFFFu) return ScanLinksByRules(sjisText, filter);
    // Four pieces a thread, so that a thread that comes late, or is held
    // up, leaves its share of pieces to the others.
    if (pieces == 0) {
        const unsigned threads = LinkScanThreads(sjisText.size());
        pieces = threads > 1 ? 4 * threads : 1;
    }
    const bool plain = search == CandidateSearch::Plain;
    if (pieces > 1)
        return plain ? PieceScan<PlainCandidates>(sjisText, filter, pieces).run()
                     : PieceScan<FastCandidates>(sjisText, filter, pieces).run();
    return plain ? ScanOnOneThread<PlainCandidates>(sjisText, filter)
                 : ScanOnOneThread<FastCandidates>(sjisText, filter);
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
