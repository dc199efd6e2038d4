// The site tools on a generated site against the Linux tools a user would
// otherwise take: the site link check against linkchecker (file:// URL,
// local links only) and the site find against ripgrep reading Shift-JIS,
// with LC_ALL=C grep's false matches counted. Runs are interleaved (ours,
// theirs, ours, ...) and each side's best and median are reported, with the
// machine's processor count and load.
//
// Make the site first: bench/gen_site.py /tmp/pcorn-site 10000
// The memory a find holds when nearly every line matches ("<", in every
// line of the generated pages) is reported as the heap in use: the hits as
// the find's window keeps them, and the same rows with their text.
//
// Usage: site_bench [FOLDER] [RUNS] [check|find|memory|all]
#include "links/LinkPath.h"
#include "site/SiteFind.h"
#include "site/SiteLinkCheck.h"
#include "site/SitePage.h"
#include "site/SiteWalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace pcorn;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& f) {
    auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Figures {
    std::vector<double> runs;
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    double median() const {
        std::vector<double> s = runs;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Runs a program with an argument list (no shell), its output into outFile
// (or nowhere), with extra environment entries; returns its exit status.
int Run(const std::vector<std::string>& args, const std::string& outFile,
        const std::vector<std::string>& extraEnv = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.empty() ? "/dev/null" : outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e != nullptr; ++e)
        envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveProgram(const char* name) {
    return Run({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::vector<std::string> SplitLine(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep))
        out.push_back(field);
    return out;
}

// The broken local files linkchecker's CSV report names (its "url" column
// of invalid file:// rows), as paths.
std::set<std::string> LinkcheckerBroken(const std::string& csv) {
    std::set<std::string> out;
    std::ifstream in(csv);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitLine(line, ';');
        if (header.empty()) {
            header = f;
            continue;
        }
        auto col = [&](const char* name) -> std::string {
            for (std::size_t i = 0; i < header.size() && i < f.size(); ++i)
                if (header[i] == name) return f[i];
            return {};
        };
        std::string url = col("url");
        if (col("valid") != "False" || url.rfind("file://", 0) != 0) continue;
        std::string path = PercentDecoded(url.substr(7));
        std::size_t hash = path.find('#');
        if (hash != std::string::npos) path.erase(hash);
        out.insert(NormalPath(path));
    }
    return out;
}

// Lines with a match per file from "file:count" lines (grep -c, rg -c).
std::map<std::string, long> CountsPerFile(const std::string& file) {
    std::map<std::string, long> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t colon = line.rfind(':');
        if (colon == std::string::npos) continue;
        long n = std::stol(line.substr(colon + 1));
        if (n > 0) out[NormalPath(line.substr(0, colon))] = n;
    }
    return out;
}

long Sum(const std::map<std::string, long>& m) {
    long s = 0;
    for (auto& [k, v] : m)
        s += v;
    return s;
}

void Report(const char* what, const Figures& ours, const char* name, const Figures& theirs) {
    std::printf("%-28s ours  best %8.3f s  median %8.3f s\n", what, ours.best(), ours.median());
    std::printf("%-28s %-5s best %8.3f s  median %8.3f s\n", "", name, theirs.best(),
                theirs.median());
    std::printf("%-28s ratio (theirs / ours): best %.1fx, median %.1fx\n", "",
                theirs.best() / ours.best(), theirs.median() / ours.median());
}

} // namespace

int main(int argc, char** argv) {
    const std::string site = NormalPath(argc > 1 ? argv[1] : "/tmp/pcorn-site");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string part = argc > 3 ? argv[3] : "all";
    if (!std::filesystem::is_directory(site)) {
        std::fprintf(stderr, "%s is missing: make it with bench/gen_site.py %s 10000\n",
                     site.c_str(), site.c_str());
        return 1;
    }
    SiteFiles files = WalkSite(site, FilePattern(kDefaultSitePattern));
    std::uintmax_t bytes = 0;
    std::map<int, int> codes;
    std::map<std::string, int> codeOf;
    for (const std::string& p : files.pages) {
        bytes += std::filesystem::file_size(p);
        SitePage page;
        page.load(p);
        ++codes[page.code()];
        codeOf[NormalPath(p)] = page.code();
    }
    std::printf("site %s: %zu pages, %.1f MB; detected codes: SJIS %d, JIS %d, EUC %d, UTF-8 %d\n",
                site.c_str(), files.pages.size(), bytes / 1e6, codes[0], codes[1], codes[2],
                codes[3]);
    std::printf("processors: %u; load before: %s\n", std::thread::hardware_concurrency(),
                LoadAverage().c_str());
    std::printf("%d interleaved runs of each side after a warm-up\n\n", runs);

    const std::string tmp = "/tmp/site_bench." + std::to_string(::getpid());
    std::filesystem::create_directories(tmp);

    // --- Link check ---------------------------------------------------------
    if (part == "all" || part == "check") {
        std::vector<SiteRow> checkRows;
        auto ourCheck = [&] {
            SiteLinkCheck check;
            check.start(site, kDefaultSitePattern);
            check.wait();
            checkRows = check.takeRows();
        };
        const std::string lcCsv = tmp + "/linkchecker.csv";
        const bool haveLinkchecker = HaveProgram("linkchecker");
        auto theirCheck = [&] {
            Run({"linkchecker", "--no-status", "--no-warnings", "-t",
                 std::to_string(std::thread::hardware_concurrency()), "-o", "csv",
                 "file://" + site + "/"},
                lcCsv);
        };
        Figures oursCheck, lcCheck;
        // linkchecker takes minutes a run: its warm-up is the page cache
        // that our warm-up fills.
        ourCheck();
        for (int i = 0; i < runs; ++i) {
            checkRows = {}; // the last run's rows are freed outside the timing
            oursCheck.runs.push_back(Seconds(ourCheck));
            if (haveLinkchecker) lcCheck.runs.push_back(Seconds(theirCheck));
        }
        std::set<std::string> oursBroken;
        std::size_t markerRows = 0;
        for (const SiteRow& r : checkRows) {
            if (r.reason == kReasonMissingFile)
                oursBroken.insert(NormalPath(ResolveLinkPath(FolderOfFile(r.page), r.target)));
            else if (r.reason == kReasonMissingMarker)
                ++markerRows;
        }
        std::printf("link check: %zu rows (%zu distinct missing files, %zu missing markers)\n",
                    checkRows.size(), oursBroken.size(), markerRows);
        if (haveLinkchecker) {
            Report("link check", oursCheck, "lc", lcCheck);
            std::set<std::string> theirs = LinkcheckerBroken(lcCsv);
            std::vector<std::string> onlyOurs, onlyTheirs;
            std::set_difference(oursBroken.begin(), oursBroken.end(), theirs.begin(), theirs.end(),
                                std::back_inserter(onlyOurs));
            std::set_difference(theirs.begin(), theirs.end(), oursBroken.begin(), oursBroken.end(),
                                std::back_inserter(onlyTheirs));
            std::printf("broken local files: ours %zu, linkchecker %zu, only ours %zu, only "
                        "linkchecker %zu\n",
                        oursBroken.size(), theirs.size(), onlyOurs.size(), onlyTheirs.size());
            for (std::size_t i = 0; i < onlyOurs.size() && i < 10; ++i)
                std::printf("  only ours: %s\n", onlyOurs[i].c_str());
            for (std::size_t i = 0; i < onlyTheirs.size() && i < 10; ++i)
                std::printf("  only linkchecker: %s\n", onlyTheirs[i].c_str());
        } else {
            std::printf("link check: ours best %.3f s, median %.3f s (linkchecker not installed)\n",
                        oursCheck.best(), oursCheck.median());
        }
    }

    // --- Site find ----------------------------------------------------------
    if (part == "all" || part == "find") {
        // イ (0x8343), case-blind as the document's find: its second byte is "C",
        // so a byte-wise case-blind grep also takes ツ (0x8363) for it.
        const std::string word = "\x83\x43";
        // The window takes rows every tenth of a second while the job runs;
        // here they are taken once, in the batches the workers handed over.
        std::vector<SiteBatch> findRows;
        auto ourFind = [&] {
            SiteFind find(word);
            find.start(site, kDefaultSitePattern);
            find.wait();
            findRows = find.takeBatches();
        };
        const std::string rgOut = tmp + "/rg.txt";
        const bool haveRg = HaveProgram("rg");
        // Timed: rg listing the matching lines with their numbers, as the
        // window lists them; its counts per file come from one more run. Its
        // output goes to /dev/null, where rg runs about as fast as with -l
        // (writing the lines to a file takes it over twice as long): the
        // stricter comparison.
        auto theirFind = [&] {
            Run({"rg", "--encoding", "shift_jis", "-i", "-n", "--no-messages", "-g", "*.htm", "-g",
                 "*.html", "\xE3\x82\xA4", site},
                "");
        };
        Figures oursFind, rgFind;
        ourFind();
        if (haveRg) theirFind();
        for (int i = 0; i < runs; ++i) {
            findRows = {}; // the last run's rows are freed outside the timing
            oursFind.runs.push_back(Seconds(ourFind));
            if (haveRg) rgFind.runs.push_back(Seconds(theirFind));
        }
        std::map<std::string, long> ours;
        for (const SiteBatch& batch : findRows)
            if (!batch.hits.empty()) ours[NormalPath(batch.page)] += long(batch.hits.size());
        std::printf("\nsite find of a single-byte-case-blind イ: %ld lines in %zu pages\n",
                    Sum(ours), ours.size());
        if (haveRg) {
            Report("site find", oursFind, "rg", rgFind);
            std::printf("%-28s (ours also searches the %d JIS, %d EUC and %d UTF-8 pages in their "
                        "own characters; rg reads them as Shift-JIS and finds nothing there)\n",
                        "", codes[1], codes[2], codes[3]);
            Run({"rg", "--encoding", "shift_jis", "-i", "-c", "--no-messages", "-g", "*.htm", "-g",
                 "*.html", "\xE3\x82\xA4", site},
                rgOut);
            std::map<std::string, long> rg = CountsPerFile(rgOut);
            // Shift-JIS pages must agree; rg reads every page as Shift-JIS, so
            // pages in other codes are compared for the record only.
            long sjisDiff = 0, otherOurs = 0, otherRg = 0;
            for (auto& [page, code] : codeOf) {
                long a = ours.count(page) ? ours[page] : 0;
                long b = rg.count(page) ? rg[page] : 0;
                if (code == 0)
                    sjisDiff += a != b;
                else
                    otherOurs += a, otherRg += b;
            }
            std::printf("rg: %ld lines; Shift-JIS pages with a different count: %ld; pages in "
                        "JIS/EUC/UTF-8: ours %ld lines, rg %ld\n",
                        Sum(rg), sjisDiff, otherOurs, otherRg);
        }
        // A word that no page holds (漢字): the pages are read and searched,
        // and UTF-8 pages need no conversion.
        {
            const std::string rare = "\x8A\xBF\x8E\x9A";
            std::size_t rareRows = 0;
            auto ourRare = [&] {
                SiteFind find(rare);
                find.start(site, kDefaultSitePattern);
                find.wait();
                rareRows = find.takeRows().size();
            };
            auto theirRare = [&] {
                Run({"rg", "--encoding", "shift_jis", "-n", "--no-messages", "-g", "*.htm", "-g",
                     "*.html", "\xE6\xBC\xA2\xE5\xAD\x97", site},
                    "");
            };
            Figures oursRare, rgRare;
            ourRare();
            for (int i = 0; i < runs; ++i) {
                oursRare.runs.push_back(Seconds(ourRare));
                if (haveRg) rgRare.runs.push_back(Seconds(theirRare));
            }
            std::printf("\nsite find of a word in no page (漢字): %zu rows\n", rareRows);
            if (haveRg) Report("site find, no match", oursRare, "rg", rgRare);
        }

        const std::string grepOut = tmp + "/grep.txt";
        Run({"grep", "-r", "-i", "-c", "--include=*.htm", "--include=*.html", word, site}, grepOut,
            {"LC_ALL=C"});
        std::map<std::string, long> grep = CountsPerFile(grepOut);
        long falseLines = 0;
        for (auto& [page, n] : grep) {
            long a = ours.count(page) ? ours[page] : 0;
            if (codeOf[page] == 0 && n > a) falseLines += n - a;
        }
        std::printf(
            "LC_ALL=C grep -i: %ld lines; in Shift-JIS pages %ld lines more than ours (false "
            "matches such as ツ); ours: no match outside whole characters by construction\n",
            Sum(grep), falseLines);
    }

    // --- Memory of a find matching nearly every line ------------------------
    if (part == "all" || part == "memory") {
        auto heap = [] {
            struct mallinfo2 m = mallinfo2();
            return static_cast<double>(m.uordblks + m.hblkhd);
        };
        const double before = heap();
        SiteFind find("<");
        find.start(site, kDefaultSitePattern);
        find.wait();
        std::vector<SiteBatch> batches = find.takeBatches();
        const double compact = heap() - before;
        std::size_t hits = 0;
        for (const SiteBatch& b : batches)
            hits += b.hits.size();
        std::vector<SiteRow> rows;
        rows.reserve(hits);
        for (const SiteBatch& b : batches)
            find.hitRows(b, rows);
        const double full = heap() - before - compact;
        std::printf("\nfind of \"<\" (every line): %zu rows; heap held: hits %.1f MB (%.0f bytes "
                    "a row); as rows with their text %.1f MB (%.0f bytes a row): %.1fx less\n",
                    hits, compact / 1e6, compact / double(std::max<std::size_t>(hits, 1)),
                    full / 1e6, full / double(std::max<std::size_t>(hits, 1)), full / compact);
    }

    std::printf("\nload after: %s\n", LoadAverage().c_str());
    std::filesystem::remove_all(tmp);
    return 0;
}
