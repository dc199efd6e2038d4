#!/usr/bin/env python3
"""Generates a test site for site_bench: PAGES pages (default 10,000) of about
20 KB each in folders of 100, in a mix of kanji codes (Shift-JIS, JIS, EUC,
UTF-8), each with about 40 local links (pages, pictures, markers in the page
and in other pages) of which about 5% name a file or marker that does not
exist. The text is full of characters whose second Shift-JIS byte equals an
ASCII letter or symbol (ツ 0x8363, ソ 0x835C, 表 0x955C, ポ 0x837C).

Writes the site into the folder given (default /tmp/pcorn-site) and, beside
it, <folder>.broken: the broken local links as "page<TAB>link", one a line,
in the page's own path relative to the folder.

Usage: gen_site.py [FOLDER] [PAGES]
"""
import os
import random
import shutil
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/pcorn-site"
pages = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
per_folder = 100
rng = random.Random(20261220)

# Codes by share of pages; the charset named in each page's meta tag.
CODES = [("shift_jis", "Shift_JIS", 70), ("iso2022_jp", "ISO-2022-JP", 10),
         ("euc_jp", "EUC-JP", 10), ("utf-8", "UTF-8", 10)]
WORDS = ["表示", "ソフト", "ポイント", "ツール", "イベント", "データ", "検索", "リンク",
         "ページ", "会社案内", "お知らせ", "製品情報", "サポート", "ダウンロード", "表計算",
         "予定表", "ソース", "ポスター", "ツアー", "イラスト", "の", "は", "を", "と",
         "です。", "ます。", "、", "Web", "HTML", "site"]
IMAGES = ["img/logo.gif", "img/photo.jpg", "img/banner.gif", "img/icon.gif"]


def page_path(n):
    return "d%03d/p%05d.htm" % (n // per_folder, n)


def rel(from_page, to_page):
    fd, td = from_page.split("/")[0], to_page.split("/")[0]
    name = to_page.split("/")[1]
    return name if fd == td else "../%s/%s" % (td, name)


def sentence():
    return "".join(rng.choice(WORDS) for _ in range(rng.randint(8, 20)))


def make_page(n, charset):
    me = page_path(n)
    markers = ["sec%d" % i for i in range(5)]
    broken = []
    out = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=%s">'
           % charset, "<title>%s %d</title></head><body>" % (rng.choice(WORDS), n)]
    size = 0
    block = 0
    while size < 23500:
        if block < len(markers):
            out.append('<h2><a name="%s">%s</a></h2>' % (markers[block], sentence()))
        block += 1
        for _ in range(8):
            kind = rng.random()
            bad = rng.random() < 0.05
            if kind < 0.55:
                other = rng.randrange(pages)
                link = rel(me, page_path(other))
                if bad:
                    link = link.replace(".htm", "x.htm")
            elif kind < 0.7:
                link = "../" + rng.choice(IMAGES)
                if bad:
                    stem, ext = link.rsplit(".", 1)
                    link = stem + "_missing." + ext
            elif kind < 0.85:
                link = "#" + rng.choice(markers)
                if bad:
                    link = "#nosuch%d" % rng.randrange(100)
            else:
                other = rng.randrange(pages)
                link = rel(me, page_path(other)) + "#" + rng.choice(markers)
                if bad:
                    link = link.split("#")[0] + "#gone"
            if bad:
                broken.append(link)
            tag = ('<img src="%s" alt="">' % link) if link.endswith((".gif", ".jpg")) \
                else '<a href="%s">%s</a>' % (link, rng.choice(WORDS))
            line = "<p>%s%s%s</p>" % (sentence(), tag, sentence())
            out.append(line)
            size += len(line.encode("utf-8"))
    out.append("</body></html>")
    return "\r\n".join(out) + "\r\n", broken


def main():
    if os.path.exists(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "img"))
    for image in IMAGES:
        with open(os.path.join(folder, image), "wb") as f:
            f.write(b"GIF89a")
    weights = [w for _, _, w in CODES]
    total = 0
    with open(folder.rstrip("/") + ".broken", "w", encoding="utf-8") as listing:
        for n in range(pages):
            codec, charset, _ = rng.choices(CODES, weights)[0]
            text, broken = make_page(n, charset)
            data = text.encode(codec)
            path = os.path.join(folder, page_path(n))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            total += len(data)
            for link in broken:
                listing.write("%s\t%s\n" % (page_path(n), link))
    print("%d pages, %.1f MB in %s" % (pages, total / 1e6, folder))


main()
