#include "links/LinkScanner.h"

#include "links/LinkCandidates.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

constexpr std::size_t PrefixCount() {
    std::size_t n = 0;
    for (const LinkRule& r : kLinkRules)
        if (r.test == LinkTest::Prefix) n += r.words.size();
    return n;
}

struct PrefixTable {
    PrefixWord words[PrefixCount()];
    // For each small letter, the prefixes starting with it: [first, end).
    unsigned char first[26] = {};
    unsigned char end[26] = {};
};

constexpr PrefixTable MakePrefixTable() {
    PrefixTable t;
    std::size_t n = 0;
    for (unsigned letter = 0; letter < 26; ++letter) {
        t.first[letter] = static_cast<unsigned char>(n);
        for (int r = 0; r < kRuleCount; ++r) {
            if (kLinkRules[r].test != LinkTest::Prefix) continue;
            for (std::string_view w : kLinkRules[r].words) {
                if (w.empty() || w.size() > 8) throw "a prefix is compared as one word";
                if (w[0] < 'a' || w[0] > 'z') throw "a prefix starts with a small letter";
                if (static_cast<unsigned>(w[0] - 'a') != letter) continue;
                t.words[n++] = {MakeRuleWord(w), LowBytes(w.size()), RuleSet(1u << r)};
            }
        }
        t.end[letter] = static_cast<unsigned char>(n);
    }
    return t;
}
constexpr PrefixTable kPrefixes = MakePrefixTable();

inline __attribute__((always_inline)) RuleSet PrefixRules(std::uint64_t head) {
    unsigned letter = ((head & 0xFF) | 0x20) - 'a'; // below 26 only for a letter
    if (letter >= 26) return 0;
    RuleSet rules = 0;
    for (unsigned i = kPrefixes.first[letter]; i < kPrefixes.end[letter]; ++i) {
        const PrefixWord& p = kPrefixes.words[i];
        if (((head | p.word.letters) & p.used) == p.word.bytes) rules |= p.rule;
    }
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
// changed: two different kana must not become equal. Text of bytes below
// 0x80 only (nearly every link) holds single characters alone, so it is
// folded a word at a time; other text is walked character by character.
// ---------------------------------------------------------------------------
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

// Hash of the folded text s, which lies inside the buffer of words.
std::uint64_t FoldedHash(const BufferWords& words, std::string_view s, std::string& scratch) {
    std::uint64_t h;
    if (HashWords<true>(words, s, h)) return h;
    // Bytes from 0x80 on: fold character by character in scratch.
    scratch.assign(s);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = static_cast<unsigned char>(s[i]) < 0x81 ? 1 : CharLengthAt(s, i);
        if (n == 1) scratch[i] = AsciiLower(s[i]);
        i += n;
    }
    HashWords<false>(BufferWords(scratch.data(), scratch.data() + scratch.size()), scratch, h);
    return h;
}

// Equality without case of two texts of the document, both n bytes long, a
// word at a time while both are below 0x80.
bool FoldedEqual(const BufferWords& words, const char* a, const char* b, std::size_t n) {
    std::uint64_t differ = 0, high = 0;
    for (std::size_t i = 0; i < n; i += 8) {
        std::size_t k = n - i < 8 ? n - i : 8;
        std::uint64_t wa = words.first(a + i, k), wb = words.first(b + i, k);
        high |= wa | wb;
        differ |= LowerWord(wa & kLowBits) ^ LowerWord(wb & kLowBits);
    }
    if (high & kHighBits) return EqualIgnoringAsciiCase({a, n}, {b, n});
    return differ == 0;
}

// ---------------------------------------------------------------------------
// Lists.
// ---------------------------------------------------------------------------

// The category lists during a scan: the places of each list's entries, and
// one open-addressing index over the entries of all lists, whose slots hold
// (part of the hash with the category in its low bits, place). The
// duplicate test is one hash and, on a hit, one comparison with the entry
// where it stands in the document. Nothing is copied. Offsets and sizes are
// 32-bit: ScanLinks reads larger texts plainly.
class EntrySets {
public:
    // Starts with about one slot for every 128 bytes of the text (a page
    // of links has a quoted text every 30 to 60 bytes, of which a part is
    // listed), so that the index of a typical page never grows.
    explicit EntrySets(std::size_t textSize)
        : slots_(std::bit_ceil(std::max<std::size_t>(kFirstSlots, textSize / 128))) {}

    // Where the duplicate test of an entry of category c with this hash
    // starts: for prefetching.
    const void* home(int c, std::uint64_t hash) const {
        return &slots_[Tag(c, hash) & (slots_.size() - 1)];
    }
    // The held entry the first slot of (c, hash) names, if its tag matches.
    const char* likelyHeld(const char* document, int c, std::uint64_t hash) const {
        const std::uint32_t tag = Tag(c, hash);
        const Slot& s = slots_[tag & (slots_.size() - 1)];
        return s.size1 != 0 && s.tag == tag ? document + s.offset : nullptr;
    }

    // Adds entry to the list of category c, entry being a text of the
    // document whose FoldedHash is hash, unless an equal one without case
    // is held in that list.
    bool add(const BufferWords& words, const char* document, int c, std::string_view entry,
             std::uint64_t hash) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::uint32_t tag = Tag(c, hash);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.size1 == 0) {
                auto offset = static_cast<std::uint32_t>(entry.data() - document);
                slot = {tag, offset, static_cast<std::uint32_t>(entry.size() + 1)};
                places_[c].push_back({offset, entry.size()});
                ++count_;
                return true;
            }
            if (slot.tag == tag && slot.size1 == entry.size() + 1 &&
                FoldedEqual(words, document + slot.offset, entry.data(), entry.size()))
                return false;
        }
    }

    std::vector<LinkPlace> take(int c) { return std::move(places_[c]); }

private:
    static constexpr std::size_t kFirstSlots = 256;

    struct Slot {
        // The entry's category in the low four bits, above them the low
        // half of its hash; picks the slot.
        std::uint32_t tag = 0;
        std::uint32_t offset = 0; // of the held entry in the document
        // The held entry's size + 1 (a mail address may be empty); 0: no entry.
        std::uint32_t size1 = 0;
    };
    static_assert(kLinkCategoryCount <= 16, "the category is four bits of the tag");

    static std::uint32_t Tag(int c, std::uint64_t hash) {
        return (static_cast<std::uint32_t>(hash) & ~0xFu) | static_cast<std::uint32_t>(c);
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.size1 == 0) continue;
            std::size_t i = s.tag & mask;
            while (slots_[i].size1 != 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::vector<LinkPlace> places_[kLinkCategoryCount];
};

// ---------------------------------------------------------------------------
// The scan. Candidates are taken in batches: for each candidate of a batch
// the rules are tested and the hash of its first list's entry is computed,
// and the slot it will probe is fetched into the cache; then for each the
// held entry that slot names, if any, is fetched; then the batch is
// classified in order. The lists' indexes and the held entries lie far
// apart in memory, and fetching them ahead hides most of the waiting. The
// classification itself runs candidate after candidate, so the result is
// that of the rule read in document order.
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
            if (recognise(c, batch_[n]) && ++n == kBatch) {
                classifyBatch(n);
                n = 0;
            }
        }
        classifyBatch(n);
        LinkList list;
        for (int i = 0; i < kLinkCategoryCount; ++i)
            list.entries[i] = sets_.take(i);
        return list;
    }

private:
    // A candidate that some shown rule recognises.
    struct Pending {
        const char* text;
        std::size_t size;
        RuleSet rules;      // shown rules that recognise it, in rule order
        std::uint64_t hash; // FoldedHash of the first rule's entry
    };

    static std::string_view Entry(const LinkRule& rule, std::string_view t) {
        return rule.takesRest ? t.substr(rule.words.front().size()) : t;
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
        RuleSet rules = PrefixRules(words_.head(b, size));
        if (fileEnd > b) rules |= ExtensionRule(words_.tail(fileEnd, fileEnd - b));
        rules &= shown_;
        if (rules == 0) return false;
        const LinkRule& first = kLinkRules[std::countr_zero(rules)];
        p = {b, size, rules, FoldedHash(words_, Entry(first, {b, size}), scratch_)};
        __builtin_prefetch(sets_.home(static_cast<int>(first.category), p.hash));
        return true;
    }

    void classifyBatch(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const Pending& p = batch_[i];
            const int c = static_cast<int>(kLinkRules[std::countr_zero(p.rules)].category);
            if (const char* held = sets_.likelyHeld(text_.data(), c, p.hash))
                __builtin_prefetch(held);
        }
        for (std::size_t i = 0; i < n; ++i)
            classify(batch_[i]);
    }

    // Tries the recognised rules in order, as ScanLinksByRules does.
    void classify(const Pending& p) {
        const std::string_view t(p.text, p.size);
        bool firstRule = true;
        std::uint64_t textHash = 0;
        bool textHashed = false;
        for (RuleSet rules = p.rules; rules != 0; rules &= rules - 1, firstRule = false) {
            const LinkRule& rule = kLinkRules[std::countr_zero(rules)];
            std::uint64_t hash;
            if (firstRule) {
                hash = p.hash;
                if (!rule.takesRest) textHash = hash, textHashed = true;
            } else if (rule.takesRest) {
                hash = FoldedHash(words_, Entry(rule, t), scratch_);
            } else {
                if (!textHashed) textHash = FoldedHash(words_, t, scratch_), textHashed = true;
                hash = textHash;
            }
            if (sets_.add(words_, text_.data(), static_cast<int>(rule.category), Entry(rule, t),
                          hash) ||
                rule.takesRest)
                return;
        }
    }

    static constexpr std::size_t kBatch = 32;

    BufferWords words_;
    std::string_view text_;
    RuleSet shown_ = 0;
    EntrySets sets_;
    Pending batch_[kBatch];
    std::string scratch_;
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
