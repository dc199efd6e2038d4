// Whether this build has the kanji units' AVX2 (and wider) code: on x86-64
// with GCC or clang, which compile it for that target function by function.
// The code is taken only when the processor running it has the features.
// Used by the detection and the converters alike, so that they agree.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PCORN_KANJI_AVX2 1
#endif
