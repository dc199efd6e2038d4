// The attribute popup and the attribute rewrite on a 1 KB and a 20 MB
// document, the caret inside an image tag in the middle: finding the tag's
// name (what the popup does when it opens) and rewriting one attribute
// (what an item does), each by reading the whole text, as the popup did
// before, and by reading only the caret's neighbourhood through
// EditorControl::textRange. The four ways run interleaved, seven rounds;
// the report gives the minimum and the median time per call.
//
// Run: QT_QPA_PLATFORM=offscreen attribute_bench
#include "attributes/TagLocator.h"
#include "attributes/TagRewrite.h"
#include "editing/Insertion.h"
#include "platform/MemoEdit.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A page of the given size: paragraphs of Japanese text and tags, one
// image tag in the middle.
std::string Page(std::size_t bytes, std::size_t& caret) {
    const std::string paragraph = "<P>\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD "
                                  "<A HREF=\"a.html\">link</A></P>\r\n";
    std::string page;
    while (page.size() < bytes / 2)
        page += paragraph;
    caret = page.size() + 12;
    page += "<IMG SRC=\"picture.gif\" ALT=\"a>b\">\r\n";
    while (page.size() < bytes)
        page += paragraph;
    return page;
}

// The rewrite as it was: the whole text encoded, searched, and the tag
// replaced.
void WholeTextRewrite(pcorn::EditorControl& editor, std::string_view attribute) {
    const std::string text = editor.text();
    const std::size_t caret = editor.selStart();
    if (pcorn::TagNameAt(text, caret).empty()) return;
    const pcorn::TagSearch tag = pcorn::FindTagAt(text, caret);
    if (!tag.found) return;
    const std::string rewritten =
        pcorn::RewriteTag(std::string_view(text).substr(tag.start, tag.length), attribute);
    editor.setSelection(tag.start, tag.length);
    pcorn::InsertText(editor, rewritten);
    editor.setSelection(editor.caretPos() - 1, 0);
}

struct Way {
    const char* name;
    std::function<void(pcorn::MemoEdit&, int)> call;
    int calls;
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    struct Document {
        const char* label;
        std::size_t caret = 0;
        std::unique_ptr<pcorn::MemoEdit> editor;
    };
    std::vector<Document> documents;
    for (auto [label, bytes] :
         {std::pair{"1 KB", std::size_t{1000}}, std::pair{"20 MB", std::size_t{20'000'000}}}) {
        Document d{label, 0, nullptr};
        d.editor = std::make_unique<pcorn::MemoEdit>();
        d.editor->resize(800, 600);
        const std::string page = Page(bytes, d.caret);
        d.editor->setText(page);
        d.editor->setSelection(d.caret, 0);
        documents.push_back(std::move(d));
    }
    QApplication::processEvents();

    long sink = 0;
    const char* borders[] = {"BORDER=\"1\"", "BORDER=\"2\""};
    const std::vector<Way> ways = {
        {"popup, whole text",
         [&](pcorn::MemoEdit& e, int) {
             sink += long(pcorn::TagNameAt(e.text(), e.selStart()).size());
         },
         10},
        {"popup, neighbourhood",
         [&](pcorn::MemoEdit& e, int) { sink += long(pcorn::TagNameAtCaret(e).size()); }, 10},
        {"rewrite, whole text",
         [&](pcorn::MemoEdit& e, int i) { WholeTextRewrite(e, borders[i % 2]); }, 10},
        {"rewrite, neighbourhood",
         [&](pcorn::MemoEdit& e, int i) { sink += pcorn::SetTagAttribute(e, borders[i % 2]); }, 10},
    };
    constexpr int kRounds = 7;
    // times[document][way] in milliseconds per call, one per round.
    std::vector<std::vector<std::vector<double>>> times(
        documents.size(), std::vector<std::vector<double>>(ways.size()));
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t d = 0; d < documents.size(); ++d)
            for (std::size_t w = 0; w < ways.size(); ++w) {
                pcorn::MemoEdit& editor = *documents[d].editor;
                editor.setSelection(documents[d].caret, 0);
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < ways[w].calls; ++i)
                    ways[w].call(editor, i);
                times[d][w].push_back(double(t.nsecsElapsed()) / 1e6 / ways[w].calls);
            }

    std::printf("%d rounds, interleaved; ms per call (checksum %ld)\n", kRounds, sink);
    std::printf("%-8s %-24s %10s %10s\n", "document", "way", "min", "median");
    for (std::size_t d = 0; d < documents.size(); ++d)
        for (std::size_t w = 0; w < ways.size(); ++w) {
            std::vector<double> v = times[d][w];
            std::sort(v.begin(), v.end());
            std::printf("%-8s %-24s %10.3f %10.3f\n", documents[d].label, ways[w].name, v.front(),
                        v[v.size() / 2]);
        }
    return 0;
}
