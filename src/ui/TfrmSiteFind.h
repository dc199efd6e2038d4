// The result window of the site find "サイト内検索": page, line and the line's
// text with the matches marked, for every line of a site holding the word.
#pragma once

#include "ui/SiteResultWindow.h"

class TfrmSiteFind : public SiteResultWindow {
    Q_OBJECT

public:
    explicit TfrmSiteFind(QWidget* parent);

    // Searches word in the pages below folder whose names match pattern.
    void start(const QString& word, const QString& folder, const QString& pattern);
};
