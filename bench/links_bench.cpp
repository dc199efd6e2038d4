// Link browser speed on a large document: the scan and classification
// against one memchr pass for '"' over the same bytes, and the filling of
// the link tree against filling a bare QTreeWidget with the same nodes.
#include "links/LinkPath.h"
#include "links/LinkScanner.h"
#include "ui/LinkPane.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

using namespace pcorn;

namespace {

double BestMs(int runs, const std::function<void()>& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

// Best and median of runs timings (the machine may be shared: the best is
// the figure compared, the median shows the spread).
struct Timing {
    double best = 0;
    double median = 0;
};

// About 20 MB with 200,000 quoted values: every fourth a new link (50,000
// distinct, spread over all nine categories), the others repeats in another
// case, ALIGN values and https pages, between lines of Japanese text.
std::string MakeDocument() {
    const char* forms[] = {"page%d.htm",
                           "img/p%d.gif",
                           "http://www.example.jp/%d/",
                           "arc%d.lzh",
                           "mailto:user%d@example.jp",
                           "App%d.class",
                           "mov/m%d.mpg",
                           "snd/s%d.mid",
                           "doc/readme%d.txt"};
    // 今日は良い天気です。 in Shift-JIS, as filler.
    const std::string filler = "\x8D\xA1\x93\xFA\x82\xCD\x97\xC7\x82\xA2\x93\x56\x8B\x43\x82\xC5"
                               "\x82\xB7\x81\x42";
    std::string text = "<HTML><HEAD><TITLE>bench</TITLE></HEAD><BODY>\r\n";
    text.reserve(21u << 20);
    char buf[128];
    std::vector<std::string> links;
    links.reserve(50000);
    for (int i = 0; i < 200000; ++i) {
        std::string value;
        switch (i % 4) {
        case 0:
            std::snprintf(buf, sizeof buf, forms[(i / 4) % 9], i / 4);
            links.emplace_back(buf);
            value = links.back();
            break;
        case 1: {
            value = links[(i * 7919u) % links.size()];
            for (char& c : value)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
        case 2:
            value = "center";
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "https://secure.example.jp/%d", i);
            value = buf;
        }
        text += "<A HREF=\"" + value + "\">";
        text += filler;
        text += filler;
        text += filler;
        text += "\r\n";
    }
    // Pad to 20 MB with text that holds no quote.
    while (text.size() < (20u << 20))
        text += filler + "\r\n";
    text += "</BODY></HTML>\r\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string text = MakeDocument();

    // The scan alone, without the window parts: "links_bench --scan".
    const bool scanOnly = argc > 1 && std::strcmp(argv[1], "--scan") == 0;
    constexpr int kRuns = 21;

    // The measured works, run in turn in every round (interleaved, so that
    // a busy moment of a shared machine falls on all of them alike).
    std::size_t quotes = 0;
    auto memchrPass = [&] {
        quotes = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while ((p = static_cast<const char*>(std::memchr(p, '"', end - p)))) {
            ++quotes;
            ++p;
        }
    };
    // Each timed scan also frees the previous result, as a rescan does.
    LinkList list;
    auto scan = [&] { list = ScanLinks(text, LinkFilter{}); };
    // Parts of the scan: with every category off, candidates are found,
    // trimmed and tested against the rules, but nothing is hashed, looked
    // up or stored.
    LinkFilter none;
    none.ShowList_HTML = none.ShowList_Image = none.ShowList_URL = none.ShowList_Execute =
        none.ShowList_Mail = none.ShowList_Applet = none.ShowList_Video = none.ShowList_Sound =
            none.ShowList_Other = false;
    auto rulesOnly = [&] { ScanLinks(text, none); };
    // With the URL list off, no quoted text is listed by its prefix.
    LinkFilter noUrl;
    noUrl.ShowList_URL = false;
    auto scanNoUrl = [&] { ScanLinks(text, noUrl); };
    // The scan on this thread alone, in one pass, as on a machine of one
    // processor.
    auto scanOneThread = [&] { ScanLinks(text, LinkFilter{}, CandidateSearch::Fast, 1); };
    const std::function<void()> works[] = {memchrPass, scan, rulesOnly, scanNoUrl, scanOneThread};
    constexpr int kWorks = static_cast<int>(std::size(works));
    std::vector<double> ms[kWorks];
    for (int round = 0; round < kRuns; ++round)
        for (int w = 0; w < kWorks; ++w) {
            auto t0 = std::chrono::steady_clock::now();
            works[w]();
            auto t1 = std::chrono::steady_clock::now();
            ms[w].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    auto timing = [&](int w) {
        std::sort(ms[w].begin(), ms[w].end());
        return Timing{ms[w].front(), ms[w][ms[w].size() / 2]};
    };
    const Timing memchrMs = timing(0), scanMs = timing(1), rulesMs = timing(2), noUrlMs = timing(3),
                 oneMs = timing(4);
    double freeBest = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        LinkList copy = list;
        auto t0 = std::chrono::steady_clock::now();
        copy = LinkList{};
        auto t1 = std::chrono::steady_clock::now();
        freeBest = std::min(freeBest, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::size_t entries = 0;
    for (const auto& e : list.entries)
        entries += e.size();

    std::printf("document: %.1f MB, %zu quotes, %zu entries listed\n", text.size() / 1048576.0,
                quotes, entries);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%d rounds, interleaved; load average %.2f %.2f %.2f\n", kRuns, load[0], load[1],
                load[2]);
    std::printf("the scan takes up to %u threads here (memchr: one)\n",
                LinkScanThreads(text.size()));
    std::printf("scan+classify %.1f ms, memchr pass %.1f ms: ratio %.2f (goal <= 2)\n", scanMs.best,
                memchrMs.best, scanMs.best / memchrMs.best);
    std::printf("  medians: scan %.1f ms, memchr %.1f ms: ratio %.2f\n", scanMs.median,
                memchrMs.median, scanMs.median / memchrMs.median);
    std::printf("  parts: rules only (every category off) %.1f ms (median %.1f ms), freeing a "
                "result %.1f ms\n",
                rulesMs.best, rulesMs.median, freeBest);
    std::printf("  with the URL list off %.1f ms (median %.1f ms)\n", noUrlMs.best, noUrlMs.median);
    std::printf("  on one thread %.1f ms (median %.1f ms): ratio %.2f (median %.2f)\n", oneMs.best,
                oneMs.median, oneMs.best / memchrMs.best, oneMs.median / memchrMs.median);
    if (scanOnly) return 0;

    std::string folder = (std::filesystem::temp_directory_path() / "pcorn_links_bench").string();
    std::array<std::vector<int>, kLinkCategoryCount> pictures;
    double pictureMs = BestMs(1, [&] {
        for (int c = 0; c < kLinkCategoryCount; ++c) {
            pictures[c].clear();
            for (LinkPlace e : list.entries[c])
                pictures[c].push_back(EntryPictureInFolder(LinkCategory(c), e.in(text), folder));
        }
    });

    LinkPane pane;
    double fillMs = BestMs(3, [&] { pane.fillLinkTree("bench", text, list, pictures); });
    QTreeWidget bare;
    double bareMs = BestMs(3, [&] {
        bare.setUpdatesEnabled(false);
        bare.clear();
        auto* doc = new QTreeWidgetItem(QStringList(fromSjis("bench")));
        for (int c = 0; c < kLinkCategoryCount; ++c) {
            if (list.entries[c].empty()) continue;
            auto* cat = new QTreeWidgetItem(
                doc, QStringList(QString::fromUtf8(CategoryInfo(LinkCategory(c)).nodeText)));
            QList<QTreeWidgetItem*> children;
            for (LinkPlace e : list.entries[c])
                children.append(new QTreeWidgetItem(QStringList(fromSjis(e.in(text)))));
            cat->addChildren(children);
        }
        bare.addTopLevelItem(doc);
        bare.expandAll();
        bare.setUpdatesEnabled(true);
    });
    double buildMs =
        BestMs(1, [&] { pane.buildLinkList(text, folder + "/index.htm", LinkFilter{}); });

    std::printf("tree fill %.1f ms, bare QTreeWidget %.1f ms: ratio %.2f (goal <= 1.5)\n", fillMs,
                bareMs, fillMs / bareMs);
    std::printf("file tests for pictures %.1f ms; whole buildLinkList %.1f ms\n", pictureMs,
                buildMs);
    return 0;
}
