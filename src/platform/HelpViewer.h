// The help window: shows the program's HTML help page in a window of its
// own beside the editor.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace pcorn {

// A top-level, non-modal window captioned "Pennacorn ヘルプ" holding a
// text browser. It is created once, usually with the main window as
// parent, and shown again for each request. Esc closes it, as it closes a
// dialog.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads the UTF-8 HTML page in file, shows the window and raises it.
    // A file that cannot be read leaves the window as it was and says so in
    // a message box naming the file and the reason.
    void showContents(const QString& file);

    // Closes the window when it is shown; does nothing otherwise.
    void closeHelp();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
};

} // namespace pcorn
