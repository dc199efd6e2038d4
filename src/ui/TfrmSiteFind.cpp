#include "ui/TfrmSiteFind.h"

#include "site/SiteFind.h"
#include "ui/QtText.h"

#include <QDir>

TfrmSiteFind::TfrmSiteFind(QWidget* parent)
    : SiteResultWindow({"サイト内検索", "検索中:"},
                       {
                           {"ページ", Field::Page, 220},
                           {"行", Field::Line, 50},
                           {"内容", Field::Text, 0},
                       },
                       parent) {
    setObjectName(QStringLiteral("frmSiteFind"));
}

void TfrmSiteFind::start(const QString& word, const QString& folder, const QString& pattern) {
    // The word is searched as the pages hold it: in Shift-JIS (pages in JIS
    // and EUC are converted before they are searched).
    const std::string sjisWord = toSjis(word);
    run(std::make_unique<pcorn::SiteFind>(sjisWord), folder, pattern.toStdString(),
        QStringLiteral("「%1」 - %2").arg(word, QDir::toNativeSeparators(folder)), sjisWord);
}
