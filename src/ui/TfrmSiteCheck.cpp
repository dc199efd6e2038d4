/*
 * Shows the results of a site link check: the constructor gives the base window its captions and
 * columns, and start hands it a new checker to run over the folder with the default pattern.
 */
#include "ui/TfrmSiteCheck.h"

#include "site/SiteLinkCheck.h"

#include <QDir>

TfrmSiteCheck::TfrmSiteCheck(QWidget* parent)
    : SiteResultWindow({"サイトのリンク検査", "検査中:"},
                       {
                           {"ページ", Field::Page, 220},
                           {"行", Field::Line, 50},
                           {"リンク", Field::Text, 300},
                           {"理由", Field::Reason, 0},
                       },
                       parent) {
    setObjectName(QStringLiteral("frmSiteCheck"));
}

void TfrmSiteCheck::start(const QString& folder) {
    run(std::make_unique<pcorn::SiteLinkCheck>(), folder, pcorn::kDefaultSitePattern,
        QDir::toNativeSeparators(folder));
}
