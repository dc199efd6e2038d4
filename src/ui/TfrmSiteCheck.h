// The result window of the site link check "サイトのリンク検査": page, line,
// link and reason of every broken local link and marker link of a site.
#pragma once

#include "ui/SiteResultWindow.h"

class TfrmSiteCheck : public SiteResultWindow {
    Q_OBJECT

public:
    explicit TfrmSiteCheck(QWidget* parent);

    // Checks every page below folder (UTF-8 path in Qt's string).
    void start(const QString& folder);
};
