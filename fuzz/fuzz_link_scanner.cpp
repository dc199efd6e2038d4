// The link scanner on any document and any list filter: no crash, no read
// outside the input (the scanner reads eight bytes at a time), and the same
// nine lists with the vector and the plain candidate search, in one pass
// and in pieces, as the plain, candidate-by-candidate reading of the rule
// table (ScanLinksByRules). The document title, when there is one, is a
// trimmed piece of the document.
#include "links/LinkScanner.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

using namespace pcorn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes switch the nine categories (the low nine bits)
    // and give the number of pieces (the next four); the rest is the text.
    const unsigned bits = data[0] | (data[1] << 8);
    LinkFilter filter;
    bool* shows[] = {&filter.ShowList_HTML,    &filter.ShowList_Image, &filter.ShowList_URL,
                     &filter.ShowList_Execute, &filter.ShowList_Mail,  &filter.ShowList_Applet,
                     &filter.ShowList_Video,   &filter.ShowList_Sound, &filter.ShowList_Other};
    for (int i = 0; i < kLinkCategoryCount; ++i)
        *shows[i] = (bits >> i) & 1;
    // The fuzzer's own buffer, exactly as long as the input: the sanitizer
    // sees any read past its end.
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const LinkList byRules = ScanLinksByRules(text, filter);
    const LinkList fast = ScanLinks(text, filter, CandidateSearch::Fast);
    const LinkList plain = ScanLinks(text, filter, CandidateSearch::Plain);
    const unsigned pieces = 2 + ((bits >> kLinkCategoryCount) & 15);
    const LinkList inPieces = ScanLinks(text, filter, CandidateSearch::Fast, pieces);
    for (int c = 0; c < kLinkCategoryCount; ++c) {
        FUZZ_CHECK(fast.entries[c] == byRules.entries[c]);
        FUZZ_CHECK(plain.entries[c] == byRules.entries[c]);
        FUZZ_CHECK(inPieces.entries[c] == byRules.entries[c]);
    }

    if (std::optional<std::string> title = DocumentTitle(text)) {
        FUZZ_CHECK(text.find(*title) != std::string_view::npos);
        FUZZ_CHECK(TrimLow(*title) == *title);
    }
    return 0;
}
