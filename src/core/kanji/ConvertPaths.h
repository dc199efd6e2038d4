// Internal to the kanji unit: the ways the JIS and EUC converters can run.
// JisToSjis and EucToSjis take the fastest path the processor has; the
// others stay callable so that tests and fuzz targets hold every path to
// the plain one, which converts a unit at a time with no vector code.
#pragma once

#include "kanji/VectorTarget.h"

#include <string>
#include <string_view>

namespace pcorn::kanji_detail {

enum class ConvertPath { Plain, Sse2, Avx2 };

// Whether the path can run on this build and processor.
bool HaveConvertPath(ConvertPath path);

// The fastest path that HaveConvertPath allows.
ConvertPath FastestConvertPath();

// JisToSjis and EucToSjis by the path named; a path this processor lacks
// falls back to the next slower one.
std::string JisToSjisBy(std::string_view text, ConvertPath path);
std::string EucToSjisBy(std::string_view text, ConvertPath path);

} // namespace pcorn::kanji_detail

// The AVX2 runs (ConvertAvx2.cpp), on x86-64 with GCC or clang; called by
// the converters' AVX2 path only when the processor has AVX2.
#if defined(PCORN_KANJI_AVX2)
namespace pcorn::kanji_detail {

bool HaveConvertAvx2();

// JIS text in ASCII mode (kanji false) or JIS X 0208 kanji mode (kanji
// true), with the escape sequences between the two: converts from p, in
// blocks of 64 bytes that start before limit, for as long as every byte is
// what the common case expects (in kanji mode whole pairs of 0x21..0x7E up
// to each escape; in ASCII mode any byte, lone CR and lone LF written as CR
// LF; escapes ESC "$B", ESC "$@", ESC "(B", ESC "(J" only). Stops at the
// start of the first run or escape it leaves to the caller, with p, w and
// kanji as they stand there. Reads up to 96 bytes past p (it runs only while
// end leaves them); writes up to 64 bytes past the output it gives, which is
// at most twice the input it takes.
void JisRunsAvx2(const unsigned char*& p, char*& w, bool& kanji, const unsigned char* limit,
                 const unsigned char* end);

// EUC text of ASCII, JIS X 0208 pairs and half-width katakana, 64 bytes at
// a time, converted in place as the SSE2 chunks do (the katakana sixteen at
// a time, lone CR and LF repaired between chunks); p at the start of a unit. Stops at the
// first unit it leaves to the caller, or when fewer than 64 bytes lie
// before limit. Reads up to 65 bytes past p (it runs only while end leaves
// them); writes up to 64 bytes past the output it gives.
void EucRunsAvx2(const unsigned char*& p, char*& w, const unsigned char* limit,
                 const unsigned char* end);

} // namespace pcorn::kanji_detail
#endif
