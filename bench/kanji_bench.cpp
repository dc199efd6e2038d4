// Throughput of the kanji code routines on 100 MB texts, beside the nkf and
// iconv tools on the same bytes, and of code detection beside one memchr
// pass. Prints a report; takes no arguments.
//
// The texts are made from a Shift-JIS text of kanji, kana, symbols, ASCII
// tags and words and CR LF line ends, turned into JIS and EUC with the
// inverse of the JIS-to-Shift-JIS arithmetic; converting them back must give
// that Shift-JIS text again.
#include "kanji/Kanji.h"

#include <unistd.h>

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

double Seconds(const std::function<void()>& f, int runs) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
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

bool HaveTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Runs one outside tool on the file and prints its time beside ours. The
// command is built only from fixed words and our own temporary file name.
void RunTool(const char* label, const char* tool, const std::string& args, const std::string& file,
             std::size_t bytes, double oursSeconds) {
    if (!HaveTool(tool)) {
        std::printf("  %-34s not installed, skipped\n", label);
        return;
    }
    const std::string cmd = std::string(tool) + " " + args + " < '" + file + "' > /dev/null";
    int status = 0;
    const double s = Seconds([&] { status = std::system(cmd.c_str()); }, 1);
    std::printf("  %-34s %8.3f s %8.1f MB/s   ours is %.1fx faster%s\n", label, s, MBps(bytes, s),
                s / oursSeconds, status == 0 ? "" : "  (tool reported an error)");
}

void BenchConverter(const char* name, const std::string& input, const std::string& expected,
                    const std::function<std::string(std::string_view)>& convert,
                    const char* iconvFrom) {
    std::printf("%s: %.1f MB in\n", name, static_cast<double>(input.size()) / 1e6);
    std::string out;
    const double ours = Seconds([&] { out = convert(input); }, 3);
    std::printf("  %-34s %8.3f s %8.1f MB/s   %s\n", "ours", ours, MBps(input.size(), ours),
                out == expected ? "result matches the Shift-JIS source"
                                : "RESULT DIFFERS FROM THE SHIFT-JIS SOURCE");
    const std::string file = WriteTemp(input);
    if (file.empty()) {
        std::printf("  could not write a temporary file; tools skipped\n");
        return;
    }
    RunTool("nkf -s", "nkf", "-s", file, input.size(), ours);
    RunTool((std::string("iconv -f ") + iconvFrom + " -t CP932").c_str(), "iconv",
            std::string("-f ") + iconvFrom + " -t CP932", file, input.size(), ours);
    unlink(file.c_str());
}

void BenchDetect(const char* name, const std::string& text) {
    volatile int sink = 0;
    const double detect = Seconds([&] { sink = DetectKanjiCode(text); }, 5);
    const int code = sink;
    const double scan =
        Seconds([&] { sink = std::memchr(text.data(), 0x1B, text.size()) != nullptr ? 1 : 0; }, 5);
    std::printf("  %-12s detect %7.1f ms (%s, %6.0f MB/s)  memchr %7.1f ms (%6.0f MB/s)  "
                "ratio %.2f\n",
                name, detect * 1e3, pcorn::KanjiCodeName(code), MBps(text.size(), detect),
                scan * 1e3, MBps(text.size(), scan), detect / scan);
}

} // namespace

int main() {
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

    BenchConverter("JIS -> Shift-JIS", jis, sjisForJis, JisToSjis, "ISO-2022-JP");
    BenchConverter("EUC -> Shift-JIS", euc, sjisForEuc, EucToSjis, "EUC-JP");

    std::printf("Detection over the whole text (no early answer):\n");
    BenchDetect("EUC text", euc);
    std::string ascii;
    while (ascii.size() < kTargetBytes)
        ascii += "<P>Plain ASCII line of an HTML page.</P>\r\n";
    BenchDetect("ASCII text", ascii);
    return 0;
}
