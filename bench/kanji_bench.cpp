// Throughput of the kanji code routines on 100 MB texts, beside the nkf and
// iconv tools on the same bytes (and the JIS and EUC converters beside their
// own slower paths), and of code detection beside one memchr pass, each
// comparison interleaved (five runs of the tools, fifteen of detection; min
// and median). Prints a report; with the argument "detect", only the
// detection part. Run it pinned to one processor, e.g.
// `taskset -c 2 build/bin/kanji_bench`: the tools it starts run there too.
//
// The texts are made from a Shift-JIS text of kanji, kana, symbols, ASCII
// tags and words and CR LF line ends, turned into JIS and EUC with the
// inverse of the JIS-to-Shift-JIS arithmetic; converting them back must give
// that Shift-JIS text again.
#include "kanji/Kanji.h"

#include "kanji/ConvertPaths.h"
#include "kanji/DetectBlocks.h"

#include <fcntl.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;
using pcorn::DetectKanjiCode;
using pcorn::EucToSjis;
using pcorn::JisToSjis;

constexpr std::size_t kTargetBytes = 100'000'000;

// Small fast generator, so that every run makes the same texts.
struct XorShift {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 16);
    }
    std::uint32_t below(std::uint32_t n) { return next() % n; }
};

// Double-byte Shift-JIS characters whose JIS X 0208 codes every converter
// knows: hiragana, katakana, a few punctuation marks, and kanji of both
// levels (lead bytes 0x89..0x97, 0x99..0x9F, 0xE0..0xE9 are fully assigned).
void PutDoubleByte(std::string& out, XorShift& rng) {
    unsigned s1, s2;
    switch (rng.below(8)) {
    case 0:
    case 1:
        s1 = 0x82, s2 = 0x9F + rng.below(0xF1 - 0x9F + 1); // hiragana
        break;
    case 2:
        s1 = 0x83, s2 = 0x40 + rng.below(0x96 - 0x40 + 1); // katakana
        if (s2 == 0x7F) s2 = 0x80;
        break;
    case 3: {
        static const unsigned marks[] = {0x41, 0x42, 0x45, 0x5B};
        s1 = 0x81, s2 = marks[rng.below(4)];
        break;
    }
    default: {
        static const unsigned leads[] = {0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
                                         0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x99,
                                         0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xE0, 0xE1,
                                         0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9};
        s1 = leads[rng.below(sizeof leads / sizeof leads[0])];
        s2 = 0x40 + rng.below(0xFC - 0x40 + 1);
        if (s2 == 0x7F) s2 = 0x80;
    }
    }
    out += static_cast<char>(s1);
    out += static_cast<char>(s2);
}

// One line of an HTML page in Shift-JIS, CR LF at its end.
std::string MakeLine(XorShift& rng, bool halfWidthKana) {
    static const char* const words[] = {
        "<P>",  "</P>", "<A HREF=\"index.htm\">", "</A>", "<BR>", "HTML", "Pennacorn", " ",
        "2024", "<B>"};
    std::string line;
    const unsigned pieces = 2 + rng.below(6);
    for (unsigned k = 0; k < pieces; ++k) {
        const unsigned kind = rng.below(10);
        if (kind < 3) {
            line += words[rng.below(10)];
        } else if (kind == 3 && halfWidthKana) {
            for (unsigned n = 1 + rng.below(6); n > 0; --n) {
                line += static_cast<char>(0xA1 + rng.below(0xDF - 0xA1 + 1));
            }
        } else {
            for (unsigned n = 2 + rng.below(12); n > 0; --n)
                PutDoubleByte(line, rng);
        }
    }
    line += "\r\n";
    return line;
}

// Shift-JIS pair to JIS X 0208 code: the inverse of the conversion under test.
std::pair<unsigned, unsigned> SjisToJis(unsigned s1, unsigned s2) {
    if (s1 >= 0xE0) s1 -= 0x40;
    unsigned j1 = (s1 - 0x70) * 2 - 1;
    unsigned j2;
    if (s2 >= 0x9F) {
        ++j1;
        j2 = s2 - 0x7E;
    } else {
        j2 = s2 - 0x1F - (s2 > 0x7F ? 1 : 0);
    }
    return {j1, j2};
}

bool IsLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

void AppendJis(std::string& out, std::string_view sjis, bool& kanji) {
    for (std::size_t i = 0; i < sjis.size();) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        if (IsLead(b)) {
            if (!kanji) out += "\x1B$B", kanji = true;
            const auto [j1, j2] = SjisToJis(b, static_cast<unsigned char>(sjis[i + 1]));
            out += static_cast<char>(j1);
            out += static_cast<char>(j2);
            i += 2;
        } else {
            if (kanji) out += "\x1B(B", kanji = false;
            out += static_cast<char>(b);
            ++i;
        }
    }
}

void AppendEuc(std::string& out, std::string_view sjis) {
    for (std::size_t i = 0; i < sjis.size();) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        if (IsLead(b)) {
            const auto [j1, j2] = SjisToJis(b, static_cast<unsigned char>(sjis[i + 1]));
            out += static_cast<char>(j1 + 0x80);
            out += static_cast<char>(j2 + 0x80);
            i += 2;
        } else if (b >= 0xA1 && b <= 0xDF) {
            out += '\x8E';
            out += static_cast<char>(b);
            ++i;
        } else {
            out += static_cast<char>(b);
            ++i;
        }
    }
}

constexpr int kRuns = 5;
// Detection takes milliseconds where a tool takes a second: more rounds, so
// that a burst of the machine's other work stays out of min and median.
constexpr int kDetectRuns = 15;

double Once(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Timing {
    double min = 0, median = 0;
};

Timing Summary(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2]};
}

// Runs every subject once per round, `runs` rounds, interleaved so that the
// machine's load falls on all of them alike; returns min and median.
std::vector<Timing> Interleaved(const std::vector<std::function<void()>>& subjects,
                                int runs = kRuns) {
    std::vector<std::vector<double>> times(subjects.size());
    for (int r = 0; r < runs; ++r)
        for (std::size_t k = 0; k < subjects.size(); ++k)
            times[k].push_back(Once(subjects[k]));
    std::vector<Timing> out;
    for (auto& t : times)
        out.push_back(Summary(t));
    return out;
}

double MBps(std::size_t bytes, double seconds) {
    return static_cast<double>(bytes) / 1e6 / seconds;
}

std::string WriteTemp(const std::string& bytes) {
    char path[] = "/tmp/pcorn_kanji_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return done == bytes.size() ? std::string(path) : std::string();
}

// Runs the program args[0] (looked up in PATH) with its arguments, standard
// input read from the file `in` and standard output thrown away, started
// directly (no shell); true when it ran and exited with 0.
bool RunTool(const std::vector<std::string>& args, const std::string& in) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Our converter beside the outside tools on the same bytes (the tools read
// the text from a file in the page cache and write to /dev/null). With
// paths, the converter's paths other than the fastest are timed beside it
// too.
void BenchConverter(const char* name, const std::string& input, const std::string& expected,
                    const std::function<std::string(std::string_view)>& convert,
                    const char* iconvFrom,
                    std::string (*byPath)(std::string_view,
                                          pcorn::kanji_detail::ConvertPath) = nullptr) {
    std::printf("%s: %.1f MB in, %d interleaved runs (min / median)\n", name,
                static_cast<double>(input.size()) / 1e6, kRuns);
    const std::string out = convert(input);
    std::printf("  %s\n", out == expected ? "result matches the expected Shift-JIS"
                                          : "RESULT DIFFERS FROM THE EXPECTED SHIFT-JIS");
    const std::string file = WriteTemp(input);
    struct Tool {
        std::string label;
        std::vector<std::string> args;
    };
    std::vector<Tool> tools;
    if (!file.empty()) {
        const std::vector<Tool> wanted = {{"nkf -s", {"nkf", "-s"}},
                                          {std::string("iconv -f ") + iconvFrom + " -t CP932",
                                           {"iconv", "-f", iconvFrom, "-t", "CP932"}}};
        for (const Tool& t : wanted)
            if (RunTool(t.args, "/dev/null")) tools.push_back(t); // installed and working
    }
    // Our other paths, named and run the same way.
    using pcorn::kanji_detail::ConvertPath;
    struct Path {
        const char* label;
        ConvertPath path;
    };
    std::vector<Path> paths;
    if (byPath) {
        const Path all[] = {{"ours, SSE2 path", ConvertPath::Sse2},
                            {"ours, plain path", ConvertPath::Plain}};
        for (const Path& q : all)
            if (pcorn::kanji_detail::HaveConvertPath(q.path) &&
                q.path != pcorn::kanji_detail::FastestConvertPath())
                paths.push_back(q);
    }
    std::vector<std::function<void()>> subjects;
    volatile std::size_t sink = 0;
    subjects.push_back([&] { sink = convert(input).size(); });
    for (const Tool& t : tools)
        subjects.push_back([&t, &file] {
            if (!RunTool(t.args, file)) std::printf("  (%s reported an error)\n", t.label.c_str());
        });
    for (const Path& q : paths)
        subjects.push_back([&, q] { sink = byPath(input, q.path).size(); });
    const std::vector<Timing> times = Interleaved(subjects);
    std::printf("  %-30s %7.3f / %7.3f s  %7.1f MB/s\n", "ours", times[0].min, times[0].median,
                MBps(input.size(), times[0].min));
    const auto compare = [&](const std::string& label, const Timing& t) {
        std::printf(
            "  %-30s %7.3f / %7.3f s  %7.1f MB/s  ours faster: %.1fx (min) %.1fx (median)\n",
            label.c_str(), t.min, t.median, MBps(input.size(), t.min), t.min / times[0].min,
            t.median / times[0].median);
    };
    for (std::size_t k = 0; k < tools.size(); ++k)
        compare(tools[k].label, times[k + 1]);
    for (std::size_t k = 0; k < paths.size(); ++k)
        compare(paths[k].label, times[1 + tools.size() + k]);
    if (tools.size() < 2) std::printf("  (nkf or iconv not installed: skipped)\n");
    if (!file.empty()) unlink(file.c_str());
}

// The pass that DetectKanjiCode takes on this processor.
const char* DetectionPass() {
#if defined(PCORN_KANJI_AVX2)
    if (pcorn::kanji_detail::HaveAvx512()) return "AVX-512";
    if (pcorn::kanji_detail::HaveAvx2()) return "AVX2";
#endif
    return "portable";
}

// A byte that the text does not hold, so that memchr for it reads the whole
// text; -1 when the text holds every byte.
int AbsentByte(const std::string& text) {
    bool seen[256] = {};
    for (const char c : text)
        seen[static_cast<unsigned char>(c)] = true;
    for (int b = 255; b >= 0; --b)
        if (!seen[b]) return b;
    return -1;
}

// Detection beside one memchr pass over the whole of the same text (for a
// byte that it does not hold: detection may stop early, memchr never does).
void BenchDetect(const char* name, const std::string& text) {
    const int absent = AbsentByte(text);
    if (absent < 0) {
        std::printf("  %-16s (holds every byte value: no memchr pass to compare with)\n", name);
        return;
    }
    volatile int sink = 0;
    const std::vector<Timing> t = Interleaved(
        {[&] { sink = DetectKanjiCode(text); },
         [&] { sink = std::memchr(text.data(), absent, text.size()) != nullptr ? 1 : 0; }},
        kDetectRuns);
    const int code = DetectKanjiCode(text);
    std::printf("  %-16s %-5s detect %6.1f / %6.1f ms  memchr %6.1f / %6.1f ms  "
                "ratio %.2f (min) %.2f (median)\n",
                name, pcorn::KanjiCodeName(code), t[0].min * 1e3, t[0].median * 1e3, t[1].min * 1e3,
                t[1].median * 1e3, t[0].min / t[1].min, t[0].median / t[1].median);
}

// Shift-JIS text to UTF-8 by the C library's converter (the same texts in
// the code the UTF-8 converter reads).
std::string ToUtf8(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(sjis.size() * 4 + 16, '\0'); // half-width kana grow to three bytes
    char* src = const_cast<char*>(sjis.data());
    std::size_t srcLeft = sjis.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - dstLeft);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const bool detectOnly = argc > 1 && std::strcmp(argv[1], "detect") == 0;
    XorShift rng;
    std::string sjisForJis, jis;
    bool kanji = false;
    while (jis.size() < kTargetBytes) {
        const std::string line = MakeLine(rng, false);
        sjisForJis += line;
        AppendJis(jis, line, kanji);
    }
    std::string sjisForEuc, euc;
    while (euc.size() < kTargetBytes) {
        const std::string line = MakeLine(rng, true);
        sjisForEuc += line;
        AppendEuc(euc, line);
    }
    std::string sjisForUtf8;
    while (sjisForUtf8.size() < kTargetBytes * 2 / 3)
        sjisForUtf8 += MakeLine(rng, true);
    const std::string utf8 = ToUtf8(sjisForUtf8);

    std::printf("Load average at start: ");
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, f)) std::printf("%s", line);
        std::fclose(f);
    }
    std::printf("\n");

    if (!detectOnly) {
        BenchConverter("JIS -> Shift-JIS", jis, sjisForJis, JisToSjis, "ISO-2022-JP",
                       pcorn::kanji_detail::JisToSjisBy);
        BenchConverter("EUC -> Shift-JIS", euc, sjisForEuc, EucToSjis, "EUC-JP",
                       pcorn::kanji_detail::EucToSjisBy);
        BenchConverter("UTF-8 -> Shift-JIS", utf8, sjisForUtf8, pcorn::Utf8ToSjis, "UTF-8");
    }

    std::printf("Detection beside one memchr pass over the same text, %d interleaved runs "
                "(min / median), %s pass:\n",
                kDetectRuns, DetectionPass());
    BenchDetect("EUC", euc);
    // EUC with a JIS X 0212 character (0x8F 0xEC 0xBF, 鷗) on every line.
    std::string euc0212;
    for (std::size_t at = 0; at < euc.size();) {
        const std::size_t eol = euc.find('\n', at);
        const std::size_t stop = eol == std::string::npos ? euc.size() : eol + 1;
        euc0212.append(euc, at, stop - at);
        euc0212 += "\x8F\xEC\xBF";
        at = stop;
    }
    BenchDetect("EUC with 0212", euc0212);
    BenchDetect("UTF-8", utf8);
    std::string ascii;
    while (ascii.size() < kTargetBytes)
        ascii += "<P>Plain ASCII line of an HTML page.</P>\r\n";
    BenchDetect("ASCII", ascii);
    // Shift-JIS after a long ASCII head, so that the answer comes late.
    std::string lateSjis = ascii.substr(0, kTargetBytes - 4096) + sjisForEuc.substr(0, 4096);
    BenchDetect("ASCII + SJIS", lateSjis);
    BenchDetect("SJIS", sjisForEuc);
    BenchDetect("JIS", jis);
    return 0;
}
