// The attribute popup in the main window: the ways it opens, its items, and
// the rewrite of the tag at the caret through its input box and dialogs.
#include "MainWindowFixture.h"

#include "attributes/TagLocator.h"
#include "platform/MemoEdit.h"
#include "ui/MenuBuilder.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/InputBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives the popup through the real main window, with the input box replaced by a queue of ready
// answers. The test calls startWith or start first, because the other helpers reach the popup and
// the editor through window. The caret decides which tag the popup is about.
class AttributePopupTest : public MainWindowTest {
protected:
    TfrmMain& startWith(const std::string& text, std::size_t caret) {
        TfrmMain& w = start();
        w.editor()->setText(text);
        w.editor()->setSelection(caret, 0);
        // The hook stands in for the modal box, so triggering an item returns at once with the
        // next queued answer. It reads inputAnswers when called, so a test may fill the queue
        // after startWith. An empty queue gives an empty string, the same as Cancel.
        w.inputBox().setHook([this](const QString& caption, const QString& prompt) {
            asked.push_back(caption + "|" + prompt);
            QString answer = inputAnswers.empty() ? QString() : inputAnswers.front();
            if (!inputAnswers.empty()) inputAnswers.pop_front();
            return answer;
        });
        return w;
    }
    void TearDown() override {
        if (window) window->attributePopup()->hide();
        MainWindowTest::TearDown();
    }

    // The item of the popup (or of one of its submenus) with this caption.
    QAction* item(const QString& caption) {
        QMenu* popup = window->attributePopup();
        for (QAction* a : popup->actions()) {
            // The caption is compared whole, with its mnemonic and the attribute name after the
            // tab, as in "幅(&W)...\tWIDTH".
            if (a->text() == caption) return a;
            if (a->menu())
                for (QAction* s : a->menu()->actions())
                    if (s->text() == caption) return s;
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so the caller is handed null.
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    QStringList captions() {
        QStringList out;
        for (QAction* a : window->attributePopup()->actions())
            out << a->text();
        return out;
    }

    // A mouse press of the right button in the editor.
    void rightClick(Qt::KeyboardModifiers mods, Qt::MouseButtons held = Qt::RightButton) {
        // Mouse events of the text edit arrive at its viewport, and sendEvent delivers this one
        // before it returns, so the popups can be checked straight after. held is the state of all
        // buttons at the press and can name a second one.
        QWidget* viewport = window->editor()->viewport();
        QPointF at(20, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton,
                          held, mods);
        QApplication::sendEvent(viewport, &press);
    }

    std::deque<QString> inputAnswers;
    // One "caption|prompt" entry for each time the box asked, so its size also tells whether an
    // item asked at all.
    QStringList asked;
};

TEST_F(AttributePopupTest, EscOnAnImageOffersItsItemsAndWritesTheBorder) {
    TfrmMain& w = startWith("<P>\r\n<IMG SRC=\"a.gif\">\r\n", 9);
    press(Qt::Key_Escape, Qt::NoModifier);
    QMenu* popup = w.attributePopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), w.frameGeometry().topLeft() + QPoint(50, 50));
    EXPECT_EQ(captions(), QStringList({"表示イメージ(&G)...\tSRC", "テキストの位置(&A)\tALIGN",
                                       "代替え文字(&T)...\tALT", "幅(&W)...\tWIDTH",
                                       "高さ(&H)...\tHEIGHT", "境界線の幅(&B)...\tBORDER",
                                       "左右の余白(&S)...\tHSPACE", "上下の余白(&V)...\tVSPACE"}));
    QAction* align = item("テキストの位置(&A)\tALIGN");
    ASSERT_TRUE(align && align->menu());
    EXPECT_EQ(align->menu()->actions().size(), 5);

    inputAnswers = {"2"};
    item("境界線の幅(&B)...\tBORDER")->trigger();
    EXPECT_EQ(asked, QStringList{"Pennacorn|境界線の幅を入力してください"});
    EXPECT_EQ(w.editor()->text(), "<P>\r\n<IMG SRC=\"a.gif\" BORDER=\"2\">\r\n");
    // The ">" stood at 21 and the 11 bytes of the new attribute moved it to 32, with the caret in
    // front of it.
    EXPECT_EQ(w.editor()->caretPos(), 32u); // before the ">"
    EXPECT_TRUE(w.Modified());

    // A choice from the submenu replaces nothing and asks nothing.
    item("イメージを右寄せ(&R)\tright")->trigger();
    // The caret before the ">" is still inside the tag, so this item works without moving it or
    // opening the popup again.
    EXPECT_EQ(w.editor()->text(), "<P>\r\n<IMG SRC=\"a.gif\" BORDER=\"2\" ALIGN=\"right\">\r\n");
    EXPECT_EQ(asked.size(), 1);
    // The editor's undo takes the last rewrite back in one step.
    w.editor()->undo();
    EXPECT_EQ(w.editor()->text(), "<P>\r\n<IMG SRC=\"a.gif\" BORDER=\"2\">\r\n");
}

TEST_F(AttributePopupTest, PlainTextOffersOnlyTheDisabledUnknownItem) {
    TfrmMain& w = startWith("<B>bold</B> text", 13);
    w.RunCommand(245);
    ASSERT_TRUE(w.attributePopup()->isVisible());
    ASSERT_EQ(captions(), QStringList{"(不明)"});
    EXPECT_FALSE(w.attributePopup()->actions()[0]->isEnabled());
    // A new popup keeps nothing of the last one.
    w.editor()->setSelection(1, 0);
    w.RunCommand(245);
    EXPECT_EQ(captions(), QStringList{"(不明)"}); // "B" is not in the catalogue
    w.editor()->setText("<td>");
    w.editor()->setSelection(2, 0);
    w.RunCommand(245);
    EXPECT_EQ(captions().size(), 8);
    // findChildren would also count menus that the popup no longer lists, so two means that the
    // current submenus are the only ones under it.
    EXPECT_EQ(w.attributePopup()->findChildren<QMenu*>().size(), 2);
}

TEST_F(AttributePopupTest, MouseButtonsAndKeysThatOpenThePopups) {
    TfrmMain& w = startWith("<HR SIZE=2>", 4);
    QMenu* popup = w.attributePopup();
    QMenu* editorPopup = w.menus().popMain;
    // Shift or Ctrl alone opens the attributes, no modifier the editor's own menu. Both together,
    // Alt, or the left button held as well open neither.
    struct Case {
        Qt::KeyboardModifiers mods;
        Qt::MouseButtons held;
        bool attributes, editor;
    } cases[] = {
        {Qt::ShiftModifier, Qt::RightButton, true, false},
        {Qt::ControlModifier, Qt::RightButton, true, false},
        {Qt::NoModifier, Qt::RightButton, false, true},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton, false, false},
        {Qt::AltModifier, Qt::RightButton, false, false},
        {Qt::ShiftModifier, Qt::RightButton | Qt::LeftButton, false, false},
        {Qt::NoModifier, Qt::RightButton | Qt::LeftButton, false, false},
    };
    for (const Case& c : cases) {
        // Both are hidden first, so a popup seen after the click was opened by this case and not
        // by the one before.
        popup->hide();
        editorPopup->hide();
        rightClick(c.mods, c.held);
        EXPECT_EQ(popup->isVisible(), c.attributes) << int(c.mods) << " " << int(c.held);
        EXPECT_EQ(editorPopup->isVisible(), c.editor) << int(c.mods) << " " << int(c.held);
    }
    popup->hide();
    editorPopup->hide();
    rightClick(Qt::ControlModifier);
    EXPECT_EQ(captions().first(), "太さ(&S)...\tSIZE");
    EXPECT_EQ(w.editor()->caretPos(), 4u); // the press does not move the caret

    // The toolbar button and the editor popup's item.
    popup->hide();
    QAction* button = w.menus().actions["btnIMenu"];
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    QAction* i1 = w.menus().actions["I1"];
    ASSERT_TRUE(i1->isEnabled());
    i1->trigger();
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(AttributePopupTest, ColourImageAndFontItemsUseTheSharedDialogs) {
    TfrmMain& w = start();
    // The document has to have a place on disk, because the image chosen below is written relative
    // to its folder.
    pcorn::WriteFileAtomic(path("page.html"), "<BODY>");
    w.OpenDocument(path("page.html"));
    w.editor()->setSelection(2, 0);
    SharedDialogs& shared = w.sharedDialogs();
    // The hooks hold references to these variables, so changing them later changes what the
    // dialogs answer. No colour and an empty file name stand for Cancel.
    std::optional<QColor> colour = QColor(255, 0, 0);
    shared.setColorHook([&](const QColor&) { return colour; });
    QString filter;
    QString chosenFile = home.path() + "/img/say \"hi\".gif";
    shared.setFileHook([&](bool, const QString& f, const QString&) {
        filter = f;
        return chosenFile;
    });
    std::optional<QFont> font = QFont(QStringLiteral("Serif"));
    shared.setFontHook([&](const QFont&) { return font; });
    w.RunCommand(245);

    item("背景色(&B)...\tBGCOLOR")->trigger();
    EXPECT_EQ(w.editor()->text(), "<BODY BGCOLOR=\"#FF0000\">\r\n");
    // The file is written relative to the document, its quote escaped.
    w.editor()->setSelection(2, 0);
    w.RunCommand(245);
    item("背景イメージ(&G)...\tBACKGROUND")->trigger();
    EXPECT_EQ(filter, "ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.png;*.jpg;*.jpeg;*.webp|すべてのﾌｧｲﾙ (*.*)|*.*");
    // A bare quote would end the attribute's value early, so both are written as %22, while the
    // blank in the name stays.
    EXPECT_EQ(w.editor()->text(),
              "<BODY BGCOLOR=\"#FF0000\" BACKGROUND=\"img/say %22hi%22.gif\">\r\n");

    // Cancel in any dialog changes nothing.
    const std::string before = w.editor()->text();
    colour.reset();
    chosenFile.clear();
    w.editor()->setSelection(2, 0);
    w.RunCommand(245);
    item("文字色(&T)...\tTEXT")->trigger();
    item("背景イメージ(&G)...\tBACKGROUND")->trigger();
    EXPECT_EQ(w.editor()->text(), before);
    EXPECT_EQ(w.editor()->caretPos(), 2u);

    w.editor()->setText("<FONT SIZE=3>");
    w.editor()->setSelection(1, 0);
    w.RunCommand(245);
    item("フォント名(&F)...\tFACE")->trigger();
    EXPECT_EQ(w.editor()->text(), "<FONT SIZE=3 FACE=\"Serif\">");
}

TEST_F(AttributePopupTest, TypedValuesEnterThroughTheCodecAndEmptyAnswersChangeNothing) {
    TfrmMain& w = startWith("<A NAME=x>", 3);
    w.RunCommand(245);
    // One answer for each trigger below. Shift JIS has no é, so it becomes a numeric reference,
    // U+00E9 being 233, while the two kanji go in as Shift JIS bytes.
    inputAnswers = {"", QString::fromUtf8("é 写真")};
    item("リンク先(&H)...\tHREF")->trigger(); // empty: Cancel or nothing typed
    EXPECT_EQ(w.editor()->text(), "<A NAME=x>");
    EXPECT_EQ(w.editor()->caretPos(), 3u);
    item("リンク先(&H)...\tHREF")->trigger();
    EXPECT_EQ(w.editor()->text(), "<A NAME=x HREF=\"&#233; " + toSjis("写真") + "\">");
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(AttributePopupTest, ATagWithoutItsEndIsReportedBeforeAnythingIsAsked) {
    // The image's ">" is missing: the next tag must not get the border.
    TfrmMain& w = startWith("<IMG SRC=\"a.gif\" \r\n<B>x</B>", 5);
    w.RunCommand(245);
    // An answer lies ready, so if the box were asked after all, the text would change and the
    // checks below would see it.
    inputAnswers = {"2"};
    // The popup offers the image's items although the tag has no end; that is noticed when one of
    // them is chosen.
    item("境界線の幅(&B)...\tBORDER")->trigger();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w.editor()->text(), "<IMG SRC=\"a.gif\" \r\n<B>x</B>");
    EXPECT_EQ(w.editor()->caretPos(), 5u);
    EXPECT_EQ(w.panelText(0), "タグ <IMG が \">\" で閉じられていないため、属性を設定できません");
    // Shown as it reads, not as markup.
    EXPECT_EQ(w.findChild<QLabel*>("stbMainPanel0")->textFormat(), Qt::PlainText);
}

TEST_F(AttributePopupTest, TheEditorReadsAroundTheCaretInALongDocument) {
    // A document of many lines with double-byte text, CR LF and a tag
    // spread over lines: the control's byte ranges agree with its text,
    // whatever offsets they are asked for, and the tag is found from far
    // inside it.
    std::string page;
    for (int i = 0; i < 400; ++i)
        page += toSjis(QStringLiteral("行%1の文章 ").arg(i)) + "<B>b</B>\r\n";
    const std::size_t tagAt = page.size();
    page += "<IMG ALT=\"" + toSjis(QStringLiteral("写真>説明")) + "\"\r\n SRC=a.gif>";
    const std::size_t tagEnd = page.size();
    // The right side is built in full before it is appended, so the tag ends up mid-document with
    // long text on both sides.
    page += "\r\n" + page;
    TfrmMain& w = startWith(page, tagAt + 8);
    pcorn::MemoEdit* editor = w.editor();
    const std::string text = editor->text();
    // Some offsets split a character or a line end: 1 and 6 are second bytes in "行0の文章", tagAt - 1
    // is the LF of a CR LF, and tagAt + 11 is the second byte of the first kanji in ALT.
    for (std::size_t start : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{7},
                              tagAt - 1, tagAt + 11, text.size() - 3}) {
        for (std::size_t length :
             {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{900}}) {
            const pcorn::EditorControl::Bytes got = editor->textRange(start, length);
            // The control may hand back more than was asked for. It must cover the range asked
            // for, and its bytes must be those of the text at the start it reports.
            EXPECT_LE(got.start, start);
            EXPECT_EQ(got.bytes, text.substr(got.start, got.bytes.size()))
                << start << "+" << length;
            // A range that runs past the text must still reach its end: from size - 3, a length of
            // 5 or 900 is cut to 3.
            EXPECT_GE(got.start + got.bytes.size(), std::min(start + length, text.size()));
        }
    }
    editor->setSelection(tagAt + 12, 0); // after the quoted ">"
    // The tag takes ten bytes up to and including the opening quote, so offset 12 is behind the
    // first kanji of the value. The ">" inside the quotes must not end the tag; the one behind
    // a.gif does.
    ASSERT_TRUE(pcorn::SelectTagAtCaret(*editor));
    EXPECT_EQ(editor->selStart(), tagAt);
    EXPECT_EQ(editor->selLength(), tagEnd - tagAt);
    // The tag is still selected from the step above, so a plain caret is set again before the
    // popup opens.
    editor->setSelection(tagAt + 12, 0);
    w.RunCommand(245);
    inputAnswers = {"1"};
    item("境界線の幅(&B)...\tBORDER")->trigger();
    // The tag has grown by the 11 bytes of the new attribute; all that stood before its ">" is
    // unchanged.
    EXPECT_EQ(editor->text().substr(tagAt, tagEnd - tagAt + 11),
              text.substr(tagAt, tagEnd - tagAt - 1) + " BORDER=\"1\">");
}

TEST_F(AttributePopupTest, SelectingTheTagByCommandAndByDoubleClick) {
    TfrmMain& w = startWith("word <TD ALIGN=left>cell</TD>", 10);
    w.RunCommand(73);
    EXPECT_EQ(w.editor()->selectedText(), "<TD ALIGN=left>");
    w.editor()->setSelection(26, 0);
    w.RunCommand(73); // a closing tag is selected too
    EXPECT_EQ(w.editor()->selectedText(), "</TD>");

    // A click, then a double click at the same place.
    pcorn::MemoEdit* editor = w.editor();
    // Finds the point for a text offset by putting the caret there and asking for its rectangle,
    // then plays the mouse events at that point.
    auto clickAt = [&](std::size_t offset, bool twice) {
        editor->setSelection(offset, 0);
        QPointF at = editor->cursorRect().center();
        // The caret is moved away again, so its later place comes from the click and not from the
        // measuring.
        editor->setSelection(0, 0);
        QPointF global = editor->viewport()->mapToGlobal(at);
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(editor->viewport(), &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (!twice) return;
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    };
    clickAt(12, true); // inside ALIGN
    EXPECT_EQ(editor->selectedText(), "<TD ALIGN=left>");
    clickAt(2, true); // a word outside any tag: no word selection either
    // A plain text edit selects the word on a double click; here just the caret may remain.
    EXPECT_EQ(editor->selLength(), 0u);
    EXPECT_EQ(editor->caretPos(), 2u);
}

TEST(InputBoxTest, AsksForOneLineEmptyEachTime) {
    InputBox box;
    EXPECT_EQ(box.windowTitle(), "Pennacorn");
    EXPECT_EQ(box.edtValue->maxLength(), 255);
    EXPECT_EQ(box.btnCancel->text(), "ｷｬﾝｾﾙ");
    EXPECT_TRUE(box.btnOK->isDefault());
    // Execute blocks until the box closes, so the action is queued beforehand and runs from the
    // box's event loop. The second timer fails the test and closes a box still open after 5
    // seconds. Timers still pending at the end go with box.
    auto answer = [&](std::function<void()> act) {
        QTimer::singleShot(0, &box, std::move(act));
        QTimer::singleShot(5000, &box, [&] {
            if (box.isVisible()) {
                ADD_FAILURE() << "the box stayed open";
                box.reject();
            }
        });
    };
    answer([&] {
        EXPECT_EQ(box.lblPrompt->text(), "幅を入力してください");
        EXPECT_EQ(box.focusWidget(), box.edtValue);
        box.edtValue->setText(" 50% ");
        box.btnOK->click();
    });
    EXPECT_EQ(box.Execute("幅を入力してください"), " 50% ");
    answer([&] {
        EXPECT_TRUE(box.edtValue->text().isEmpty());
        box.edtValue->setText("x");
        box.btnCancel->click();
    });
    EXPECT_EQ(box.Execute("高さを入力してください"), "");
    // Pasted lines stay on the one line, each line break a blank as the
    // edit shows it; the text after the cursor stays where it was.
    answer([&] {
        box.edtValue->setText("ab");
        box.edtValue->setCursorPosition(1);
        box.edtValue->insert("1\r\n2\n3\r");
        // CR LF counts as one break, a lone LF or CR as one each. Six characters go in behind "a",
        // which takes the cursor from 1 to 7.
        EXPECT_EQ(box.edtValue->text(), "a1 2 3 b");
        EXPECT_EQ(box.edtValue->cursorPosition(), 7);
        box.btnOK->click();
    });
    EXPECT_EQ(box.Execute("幅を入力してください"), "a1 2 3 b");
}

} // namespace
