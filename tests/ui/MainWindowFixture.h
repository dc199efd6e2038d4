// A main window in a world of its own for the window tests: a temporary
// program folder and settings, scripted answers to its questions and file
// dialogs, and helpers that type and press keys.
#pragma once

#include "platform/MemoEdit.h"
#include "settings/Settings.h"
#include "settings/SettingsBackend.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/LinkPane.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

inline const char kTemplate[] = "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";

// A main window in a world of its own: program folder, settings and the
// answers to every question it asks.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("PCORN_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
        pcorn::WriteFileAtomic(path("PCORN.TPL"), kTemplate);
        previousHandler = pcorn::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned) {
                messages.push_back(caption + "|" + text);
                if (answers.empty()) return int(pcorn::IDCANCEL);
                int answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }
    void TearDown() override {
        window.reset();
        pcorn::SetMessageBoxHandler(previousHandler);
    }

    std::string path(const std::string& name) const {
        return home.path().toStdString() + "/" + name;
    }

    TfrmMain& start(const QStringList& arguments = {}) {
        window = std::make_unique<TfrmMain>(settings);
        window->setFileDialogHook([this](bool save, const QString&, const QString&) {
            dialogs.push_back(save ? "save" : "open");
            if (dialogAnswers.empty()) return QString();
            QString answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer;
        });
        window->show();
        QApplication::processEvents();
        window->FormCreate(arguments);
        // The link tree of a document opened at the start is filled once
        // the text is shown.
        while (window->linkPane()->building())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return *window;
    }

    void type(const QString& text) {
        window->editor()->setFocus();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(window->editor(), &press);
    }

    // A key press and release in the editor, as the keyboard sends them.
    void press(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
        QApplication::sendEvent(window->editor(), &override);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(window->editor(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(window->editor(), &up);
    }

    QTemporaryDir home;
    pcorn::MemorySettingsBackend settings;
    std::unique_ptr<TfrmMain> window;
    pcorn::MessageBoxHandler previousHandler;
    std::deque<int> answers;
    std::vector<std::string> messages;
    std::deque<QString> dialogAnswers;
    std::vector<std::string> dialogs;
};
