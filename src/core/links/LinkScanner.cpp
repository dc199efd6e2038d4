#include "links/LinkScanner.h"

#include "links/LinkCandidates.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The category lists during a scan: the accepted entries of all lists in
// document order, each with its category, and one open-addressing index
// over them. The lists are dealt out of the one order when the scan ends,
// each allocated once at its final size (the scan counts them), rather than
// nine vectors growing while the index is probed. A slot is eight
// bytes: the entry's key (32 bits of its hash, the category in the low
// four) and where it starts in the document. Its size is not kept: a held
// entry equal to a candidate for the candidate's n bytes is the same entry
// when it ends there (EntryEndsAt), and a held entry always starts before
// the candidate, so those n bytes lie inside the document. The duplicate
// test is one probe and, on a key hit, one comparison with the entry where
// it stands. Nothing is copied. Offsets are 32-bit: ScanLinks reads larger
// texts plainly.
class EntrySets {
public:
    // Starts with about one slot for every 64 bytes of the text (a page of
    // links has a quoted text every 30 to 60 bytes, of which a part is
    // listed), so that the index of a typical page never grows and most
    // probes end at the first slot. The program takes every block of 2 MB
    // and more fresh from the system (GiveLargeBlocksBack), where the first
    // touch of each page costs more than the larger index saves: an index
    // that would reach that size starts at half of it.
    explicit EntrySets(std::size_t textSize) {
        std::size_t slots = std::bit_ceil(std::max<std::size_t>(kFirstSlots, textSize / 64));
        if (slots * sizeof(Slot) >= kLargeBlock) slots /= 2;
        resize(slots);
    }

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

    // Adds entry to the list of category c, entry being a text of the
    // document with this key, unless an equal one without case is held in
    // that list.
    inline __attribute__((always_inline)) bool add(const BufferWords& words, const char* document,
                                                   int c, std::string_view entry,
                                                   std::uint32_t key) {
        if (count_ >= limit_) [[unlikely]]
            grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.offset1 == 0) {
                auto offset = static_cast<std::uint32_t>(entry.data() - document);
                slot = {key, offset + 1};
                order_[count_] = {offset, static_cast<std::uint32_t>(entry.size()), c};
                ++counts_[c];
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

    // The nine lists, each in document order of first occurrence.
    LinkList lists() const {
        LinkList list;
        for (int c = 0; c < kLinkCategoryCount; ++c)
            list.entries[c].reserve(counts_[c]);
        for (const Accepted& a : std::span(order_.get(), count_))
            list.entries[a.category].push_back({a.offset, a.size});
        return list;
    }

private:
    static constexpr std::size_t kFirstSlots = 256;
    static constexpr std::size_t kLargeBlock = std::size_t(2) << 20;

    struct Slot {
        std::uint32_t key = 0;
        std::uint32_t offset1 = 0; // of the held entry in the document, + 1; 0: no entry
    };
    static_assert(kLinkCategoryCount <= 16, "the category is four bits of the key");

    // An entry of a list, in the order the scan accepted it.
    struct Accepted {
        std::uint32_t offset, size;
        int category;
    };

    // The category bits are turned to the top, so that the entries of one
    // category spread over the whole index.
    std::size_t Home(std::uint32_t key) const { return std::rotr(key, 4) & mask_; }

    void resize(std::size_t size) {
        store_.assign(size, Slot{});
        slots_ = store_.data();
        mask_ = size - 1;
        limit_ = size / 2;
        // The index never holds more than limit_ entries, nor the order.
        auto order = std::make_unique_for_overwrite<Accepted[]>(limit_);
        if (order_) std::copy_n(order_.get(), count_, order.get());
        order_ = std::move(order);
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
    std::unique_ptr<Accepted[]> order_;
    std::size_t counts_[kLinkCategoryCount] = {};
};

// ---------------------------------------------------------------------------
// The scan, as a pipeline over the recognised candidates kept in a ring:
// when a candidate is recognised, the key of its first list's entry is
// computed and the slot it will probe is fetched into the cache; the
// candidate kFetchDistance places back reads its slot and fetches the held
// entry it names, if any; the candidate kClassifyDistance places back is
// classified. The index and the held entries lie far apart in memory, and
// fetching them ahead hides most of the waiting. The classification itself
// runs candidate after candidate, so the result is that of the rule read in
// document order.
// ---------------------------------------------------------------------------
template <typename Candidates> class Scanner {
public:
    Scanner(std::string_view text, const LinkFilter& filter)
        : words_(text.data(), text.data() + text.size()), text_(text), sets_(text.size()) {
        for (int r = 0; r < kRuleCount; ++r)
            if (filter.shows(kLinkRules[r].category)) shown_ |= RuleSet(1u << r);
    }

    LinkList run() {
        Candidates candidates(text_);
        LinkCandidate c;
        std::size_t n = 0;
        while (candidates.next(c)) {
            if (!recognise(c, ring_[n % kRing])) continue;
            if (n >= kFetchDistance) fetchHeld(ring_[(n - kFetchDistance) % kRing]);
            if (n >= kClassifyDistance) classify(ring_[(n - kClassifyDistance) % kRing]);
            ++n;
        }
        for (std::size_t i = n > kFetchDistance ? n - kFetchDistance : 0; i < n; ++i)
            fetchHeld(ring_[i % kRing]);
        for (std::size_t i = n > kClassifyDistance ? n - kClassifyDistance : 0; i < n; ++i)
            classify(ring_[i % kRing]);
        return sets_.lists();
    }

private:
    // A candidate that some shown rule recognises.
    struct Pending {
        const char* text;
        std::uint32_t size;
        std::uint32_t key; // of the first rule's entry
        RuleSet rules;     // shown rules that recognise it, in rule order
    };

    static std::string_view Entry(const LinkRule& rule, std::string_view t) {
        return rule.takesRest ? t.substr(rule.words.front().size()) : t;
    }

    std::uint32_t key(const LinkRule& rule, std::string_view entry) const {
        return EntrySets::Key(static_cast<int>(rule.category),
                              EntryHash(words_, entry.data(), entry.size()));
    }

    bool recognise(const LinkCandidate& c, Pending& p) {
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
        const std::uint32_t k = first.takesRest ? key(first, Entry(first, {b, size}))
                                                : EntrySets::Key(static_cast<int>(first.category),
                                                                 EntryHash(head, tail, b, size));
        p = {b, static_cast<std::uint32_t>(size), k, rules};
        __builtin_prefetch(sets_.home(p.key));
        return true;
    }

    // Inlined by force: a function whose only effect is a prefetch counts as
    // having none, and the compiler drops the call.
    __attribute__((always_inline)) void fetchHeld(const Pending& p) {
        __builtin_prefetch(sets_.likelyHeld(text_.data(), p.key));
    }

    // Tries the recognised rules in order, as ScanLinksByRules does. The
    // entries of the rules without a prefix to drop are the whole text, and
    // share its hash.
    inline __attribute__((always_inline)) void classify(const Pending& p) {
        const std::string_view t(p.text, p.size);
        std::uint64_t textHash = 0;
        bool textHashed = false;
        RuleSet rules = p.rules;
        const LinkRule* rule = &kLinkRules[std::countr_zero(rules)];
        std::uint32_t k = p.key;
        for (;;) {
            const int c = static_cast<int>(rule->category);
            if (sets_.add(words_, text_.data(), c, Entry(*rule, t), k) || rule->takesRest) return;
            rules &= rules - 1;
            if (rules == 0) return;
            rule = &kLinkRules[std::countr_zero(rules)];
            if (rule->takesRest) {
                k = key(*rule, Entry(*rule, t));
            } else {
                if (!textHashed)
                    textHash = EntryHash(words_, t.data(), t.size()), textHashed = true;
                k = EntrySets::Key(static_cast<int>(rule->category), textHash);
            }
        }
    }

    static constexpr std::size_t kRing = 64; // holds kClassifyDistance and more
    static constexpr std::size_t kFetchDistance = 16;
    static constexpr std::size_t kClassifyDistance = 32;

    BufferWords words_;
    std::string_view text_;
    RuleSet shown_ = 0;
    EntrySets sets_;
    Pending ring_[kRing];
};

constexpr bool RestRulesHaveOnePrefix() {
    for (const LinkRule& r : kLinkRules)
        if (r.takesRest && (r.test != LinkTest::Prefix || r.words.size() != 1)) return false;
    return true;
}
static_assert(RestRulesHaveOnePrefix(), "the rest after the one prefix is the entry");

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

LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter, CandidateSearch search) {
    // The index numbers entries with 32 bits: far more than the entries of
    // any text below 4 GB. A larger text is read plainly.
    if (sjisText.size() > 0xFFFFFFFFu) return ScanLinksByRules(sjisText, filter);
    if (search == CandidateSearch::Plain) return Scanner<PlainCandidates>(sjisText, filter).run();
    return Scanner<FastCandidates>(sjisText, filter).run();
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
