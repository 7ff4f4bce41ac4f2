// The template editor over the shipped mail templates and the placement page templates:
// parts, questions, saving, keys, key search, preview, placement, and its two openers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QSplitter>
#include <QGroupBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

#include "platform/os/AppEnv.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/WindowPlacement.h"
#include "exchange/templates/MailTemplates.h"
#include "exchange/templates/fTemplateMast.h"
#include "exchange/templates/fTemplateMastRequest.h"
#include "core/input/mTextBoxAPI.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"
#include "support/ViewPress.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/pageview/PageViews.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kTextFrame = u"TEXT物件マッチングフレーム"_qs;

class TemplateEditorTest : public ::testing::Test {
protected:
    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
    QList<int> answers;  // answers given in turn; vbNo once they run out

    void SetUp() override {
        QDir().mkpath(folder.path(u"Temp/TempMail"_qs));
        const QDir shipped(AppEnv::sharePath(QStringLiteral("Temp/TempMail")));
        for (const QString& f : shipped.entryList(QDir::Files)) {
            const QString to = folder.path(u"Temp/TempMail/"_qs + f);
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), to));
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
        }
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answers.isEmpty() ? int(MsgBox::vbNo) : answers.takeFirst();
        });
        HpKyojyu[0].EkiTitle = {u"FFFFFF"_qs, u"004080"_qs};
        HpKyojyu[0].EkiOddLine = {u"000000"_qs, u"FFFFEE"_qs};
        HpKyojyu[0].EkiEvenLine = {u"111111"_qs, u"EEEEFF"_qs};
        ConfigSetting.EvaluationFunction = 0;
    }
    void TearDown() override {
        delete w;
        MsgBox::setHandler({});
    }

    fTemplateMast* open(int mode = fTemplateMastRequest::MailSet) {
        w = new fTemplateMast(mode);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    QTreeWidget* tree() const { return w->findChild<QTreeWidget*>(u"treeTemplate"_qs); }
    QTextEdit* text() const { return w->findChild<QTextEdit*>(u"rtbText"_qs); }
    FlexGrid* keys() const { return w->findChild<FlexGrid*>(u"VsKey"_qs); }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QStringList keyRows() const {
        QStringList out;
        for (int r = 1; r < keys()->Rows(); ++r)
            out << keys()->TextMatrix(r, 1);
        return out;
    }
    QTreeWidgetItem* item(const QString& caption, QTreeWidgetItem* under = nullptr) const {
        const int n = under != nullptr ? under->childCount() : tree()->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* it = under != nullptr ? under->child(i) : tree()->topLevelItem(i);
            if (it->text(0) == caption)
                return it;
        }
        return nullptr;
    }
    // A press and release of button on node, as the user gives them.
    void click(QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(node, nullptr);
        pressItem(tree(), node, button);
    }
    QByteArray file(const QString& name) const {
        QFile f(folder.path(u"Temp/TempMail/"_qs + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void type(const QString& s) {
        QTextCursor c = text()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(s);
        text()->setTextCursor(c);
    }

    fTemplateMast* w = nullptr;
};

TEST(MailTemplateKeys, KeysOfferedPerPartFollowTheTable) {
    // Per part letter: keys with dyn_srv.ini and the evaluation function, and with neither.
    const std::pair<int, int> counts[] = {{9, 9},     {15, 13},   {10, 10},   {16, 14},   {8, 8},     {12, 12},
                                          {8, 8},     {13, 11},   {8, 8},     {10, 10},   {8, 8},     {25, 24},
                                          {29, 28},   {146, 141}, {143, 140}, {146, 141}, {143, 140}, {138, 137},
                                          {140, 139}, {144, 139}, {142, 139}, {138, 137}, {140, 139}, {144, 139}};
    const auto all = MailTemplates::keyList(true, true);
    const auto none = MailTemplates::keyList(false, false);
    EXPECT_EQ(all.size(), 181);
    EXPECT_EQ(none.size(), 175);
    const auto count = [](const auto& list, const QString& code) {
        return std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.groups.contains(code); });
    };
    for (int i = 0; i < 24; ++i) {
        const QString code = QString(QChar(u'A' + i)) + u'|';
        EXPECT_EQ(count(all, code), counts[i].first) << code.toStdString();
        EXPECT_EQ(count(none, code), counts[i].second) << code.toStdString();
    }
    // Every part's code is the field of its letter.
    for (const MailTemplates::Part& p : MailTemplates::parts())
        EXPECT_EQ(MailTemplates::keyFilter(p.key()), p.code);
}

TEST_F(TemplateEditorTest, OpensOnTheTextMatchingFrameWithItsKeys) {
    open();
    EXPECT_EQ(w->windowTitle(), u"メールテンプレート設定"_qs);
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(tree()->currentItem()->text(0), u"フレーム"_qs);
    EXPECT_EQ(w->editorText(), TextCodec::fromCp932(file(u"matching_e.txt"_qs)).replace(u"\r\n"_qs, u"\n"_qs));
    EXPECT_EQ(w->editorText(), w->SavedText);  // the key colours mark nothing changed
    EXPECT_FALSE(text()->document()->isModified());
    EXPECT_EQ(keyRows(), QStringList({u"[[ %物件情報タイトル% ]]"_qs, u"[[ %自メールアドレス% ]]"_qs, u"[[ %物件情報% ]]"_qs,
                                      u"[[ %沿線名ヘッダ% ]]"_qs, u"[[ %駅名ヘッダ% ]]"_qs, u"[[ %物件番号ヘッダ% ]]"_qs,
                                      u"[[ %フリー1ヘッダ% ]]"_qs, u"[[ %フリー2ヘッダ% ]]"_qs, u"[[ %フリー3ヘッダ% ]]"_qs}));
    EXPECT_TRUE(button("pbPreview")->isHidden());
    EXPECT_TRUE(button("pbRefresh")->isHidden());
    EXPECT_TRUE(boxes.isEmpty());
}

// The tree draws lines from its root to the child nodes: the branch column left of a
// child node holds more than the background.
TEST_F(TemplateEditorTest, TheTreeDrawsLinesToItsChildNodes) {
    open();
    w->show();
    QApplication::processEvents();
    QTreeWidget* t = tree();
    const QTreeWidgetItem* child = tree()->currentItem();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->parent(), nullptr);
    const QRect row = t->visualItemRect(child);
    const QImage shot = t->viewport()->grab().toImage();
    const QRgb blank = shot.pixel(t->viewport()->width() - 2, row.center().y());
    int marked = 0;
    for (int x = 0; x < row.left(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            marked += shot.pixel(x, y) != blank ? 1 : 0;
    EXPECT_GT(marked, 4);
}

TEST_F(TemplateEditorTest, ARootOrTemplateNodeLoadsItsFirstPart) {
    open();
    click(item(u"HTML"_qs));
    EXPECT_EQ(w->CurrentKey, u"HTML物件マッチングフレーム"_qs);
    EXPECT_EQ(tree()->currentItem()->text(0), u"フレーム"_qs);
    EXPECT_FALSE(button("pbPreview")->isHidden());
    click(item(u"元付業者向け"_qs, item(u"TEXT"_qs)));
    EXPECT_EQ(w->CurrentKey, u"TEXT元付業者向けフレーム"_qs);
}

// A part is chosen however the user makes it the tree's current node: a left click, the
// arrow keys or a right press, each once; a node the window selects itself loads nothing.
TEST_F(TemplateEditorTest, APartIsChosenWithALeftPressOrTheKeysNotARightPress) {
    open();
    QTreeWidgetItem* textRoot = item(u"TEXT"_qs);
    QTreeWidgetItem* property = item(u"物件マッチング"_qs, textRoot);
    QTreeWidgetItem* customer = item(u"顧客マッチング"_qs, textRoot);
    struct Step {
        const char* how;
        std::function<void()> act;
        QString key;
        QString caption;  // of the node selected afterwards
        bool loads = true;
    };
    const Step steps[] = {
        {"left click", [&] { click(item(u"フレーム"_qs, customer)); }, u"TEXT顧客マッチングフレーム"_qs, u"フレーム"_qs},
        {"down key", [&] { QTest::keyClick(tree(), Qt::Key_Down); }, u"TEXT顧客マッチング希望条件"_qs, u"希望条件"_qs},
        {"down key again", [&] { QTest::keyClick(tree(), Qt::Key_Down); }, u"TEXT顧客マッチング物件情報"_qs, u"物件情報"_qs},
        {"right press", [&] { click(item(u"物件情報"_qs, property), Qt::RightButton); }, u"TEXT顧客マッチング物件情報"_qs,
         u"物件情報"_qs, false},
        {"left click elsewhere", [&] { click(item(u"物件情報"_qs, property)); }, u"TEXT物件マッチング物件情報"_qs, u"物件情報"_qs},
        {"up key", [&] { QTest::keyClick(tree(), Qt::Key_Up); }, kTextFrame, u"フレーム"_qs},
    };
    for (const Step& step : steps) {
        // An edit makes every load ask first, so the boxes count the loads.
        type(u"追記"_qs);
        boxes.clear();
        answers = {MsgBox::vbNo};
        step.act();
        EXPECT_EQ(boxes.size(), step.loads ? 1 : 0) << step.how;
        EXPECT_EQ(w->CurrentKey, step.key) << step.how;
        if (step.loads)
            EXPECT_EQ(w->editorText(), w->SavedText) << step.how;
        ASSERT_NE(tree()->currentItem(), nullptr) << step.how;
        EXPECT_EQ(tree()->currentItem()->text(0), step.caption) << step.how;
    }

    // Cancel by the keys: the former part stays loaded and selected, asked once.
    type(u"追記"_qs);
    const QString edited = w->editorText();
    boxes.clear();
    answers = {MsgBox::vbCancel};
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(w->editorText(), edited);
    EXPECT_EQ(tree()->currentItem(), item(u"フレーム"_qs, property));

    // A node made current by code is no choice.
    boxes.clear();
    tree()->setCurrentItem(item(u"希望条件"_qs, customer));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(w->editorText(), edited);
}

TEST_F(TemplateEditorTest, SwitchingPartsWithEditsAsksFirst) {
    open();
    QTreeWidgetItem* other = item(u"物件情報"_qs, item(u"物件マッチング"_qs, item(u"TEXT"_qs)));
    const QByteArray before = file(u"matching_e.txt"_qs);
    type(u"追記"_qs);
    const QString edited = w->editorText();

    answers = {MsgBox::vbCancel};
    click(other);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"内容が変更されています。保存しますか？"_qs);
    EXPECT_EQ(boxes[0].title, u"変更内容保存"_qs);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3);
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(w->editorText(), edited);
    EXPECT_EQ(tree()->currentItem()->text(0), u"フレーム"_qs);

    answers = {MsgBox::vbNo};
    click(other);
    EXPECT_EQ(w->CurrentKey, u"TEXT物件マッチング物件情報"_qs);
    EXPECT_EQ(file(u"matching_e.txt"_qs), before);

    // Clicking the loaded part reads it again; Yes saves the edits first.
    type(u"保存分"_qs);
    const QString saved = w->editorText();
    answers = {MsgBox::vbYes};
    click(tree()->currentItem());
    EXPECT_EQ(file(u"matching_parts.txt"_qs), TextCodec::toCp932(QString(saved).replace(u"\n"_qs, u"\r\n"_qs) + u"\r\n"_qs));
    // The property block of customer matching is the same file.
    click(item(u"物件情報"_qs, item(u"顧客マッチング"_qs, item(u"TEXT"_qs))));
    EXPECT_EQ(w->editorText(), saved + u"\n"_qs);
}

TEST_F(TemplateEditorTest, SaveAlwaysAsksAndWritesTheTextWithOneLineEnd) {
    open();
    const QByteArray before = file(u"matching_e.txt"_qs);
    answers = {MsgBox::vbNo};
    button("pbSave")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"変更内容を保存します。よろしいですか？"_qs);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2);
    EXPECT_EQ(file(u"matching_e.txt"_qs), before);

    text()->setPlainText(u"一行目\n[[ %物件情報% ]]"_qs);
    answers = {MsgBox::vbYes};
    button("pbSave")->click();
    EXPECT_EQ(file(u"matching_e.txt"_qs), TextCodec::toCp932(u"一行目\r\n[[ %物件情報% ]]\r\n"_qs));
    EXPECT_EQ(w->SavedText, w->editorText());
}

TEST_F(TemplateEditorTest, ASaveWithoutEditsLeavesEveryPartByteForByte) {
    open();
    for (const MailTemplates::Part& p : MailTemplates::parts()) {
        click(item(p.caption, item(p.tmpl, item(p.root))));
        ASSERT_EQ(w->CurrentKey, p.key());
        QFile stored(AppEnv::nativePath(MailTemplates::templatePath(p.key())));
        const auto bytes = [&stored] {
            stored.close();
            return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        ASSERT_FALSE(before.isEmpty()) << p.file.toStdString();
        answers = {MsgBox::vbYes};
        button("pbSave")->click();
        EXPECT_EQ(bytes(), before) << p.file.toStdString();
    }
}

TEST_F(TemplateEditorTest, AFailedSaveIsReportedAndChangesNothing) {
    open();
    const QString path = folder.path(u"Temp/TempMail/matching_e.txt"_qs);
    const QByteArray before = file(u"matching_e.txt"_qs);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    type(u"変更"_qs);
    const QString saved = w->SavedText;
    answers = {MsgBox::vbYes};
    button("pbSave")->click();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, u"テンプレート保存エラー"_qs);
    EXPECT_EQ(boxes[1].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
    EXPECT_TRUE(boxes[1].prompt.startsWith(u"ErrNumber："_qs)) << boxes[1].prompt.toStdString();
    EXPECT_TRUE(boxes[1].prompt.contains(u"\r\nErrDescription："_qs));
    EXPECT_EQ(file(u"matching_e.txt"_qs), before);
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(w->SavedText, saved);
    EXPECT_NE(w->editorText(), w->SavedText);
}

TEST_F(TemplateEditorTest, AMissingPartKeepsTheFormerPart) {
    open();
    QFile::remove(folder.path(u"Temp/TempMail/agent_m.txt"_qs));
    const QString was = w->editorText();
    click(item(u"フレーム"_qs, item(u"元付業者向け"_qs, item(u"TEXT"_qs))));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ノード変更エラー"_qs);
    EXPECT_EQ(w->CurrentKey, kTextFrame);
    EXPECT_EQ(w->editorText(), was);
    EXPECT_EQ(tree()->currentItem()->text(0), u"フレーム"_qs);
    EXPECT_EQ(tree()->currentItem()->parent()->text(0), u"物件マッチング"_qs);
}

// Tab and Shift+Tab leave the template text for the next or previous control and type no
// tab into the template.
TEST_F(TemplateEditorTest, TabLeavesTheTemplateTextAndTypesNoTab) {
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QString before = text()->toPlainText();
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        text()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(text()->hasFocus());
        QTest::keyClick(text(), Qt::Key_Tab, mods);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), text());
        EXPECT_EQ(text()->toPlainText(), before);
    }
}

TEST_F(TemplateEditorTest, DoubleClickedKeyGoesInAtTheCaret) {
    open();
    text()->setPlainText(u"前後"_qs);
    QTextCursor c = text()->textCursor();
    c.setPosition(1);
    text()->setTextCursor(c);
    FlexGrid* g = keys();
    g->setRow(3);
    const QRect cell = g->visualRect(g->model()->index(2, 0));  // grid row 3, column 1
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w->editorText(), u"前[[ %物件情報% ]]後"_qs);
    EXPECT_EQ(text()->textCursor().position(), 1 + int(u"[[ %物件情報% ]]"_qs.size()));
    // A selection is replaced.
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    text()->setTextCursor(c);
    w->FixedKeySelect(u"[[ %駅名ヘッダ% ]]"_qs);
    EXPECT_EQ(w->editorText(), u"[[ %駅名ヘッダ% ]][[ %物件情報% ]]後"_qs);
}

TEST_F(TemplateEditorTest, KeySearchStartsAfterTheCurrentRowAndWraps) {
    open();
    auto* find = w->findChild<VbTextBox*>(u"txtFindText"_qs);
    FlexGrid* g = keys();
    struct Step {
        QString text;
        int from;
        int expected;
    };
    // Rows: 1 物件情報タイトル, 2 自メールアドレス, 3 物件情報, 4 沿線名ヘッダ, 5 駅名ヘッダ, 6 物件番号ヘッダ,
    // 7..9 フリーnヘッダ.
    const Step steps[] = {
        {u"ヘッダ"_qs, 4, 5},      // the row after the current one
        {u"物件情報"_qs, 3, 1},    // past the last row, back to the top
        {u"フリー3"_qs, 9, 9},     // ends with the current row itself
        {u"[["_qs, 1, 1},          // only at a key's first character: nothing found
        {u"   "_qs, 2, 2},         // blanks: nothing happens
        {u"ｘｘｘ"_qs, 6, 6},      // no match: nothing changes
    };
    for (const Step& s : steps) {
        g->setRow(s.from);
        find->setFocus();
        find->setText(s.text);
        w->pbFindText_Click();
        EXPECT_EQ(g->Row(), s.expected) << s.text.toStdString();
    }
}

TEST_F(TemplateEditorTest, PreviewAssemblesThePageOfItsTemplate) {
    open();
    auto* preview = w->findChild<QTextBrowser*>(u"wbPreview"_qs);
    click(item(u"フレーム"_qs, item(u"元付業者向け"_qs, item(u"HTML"_qs))));
    button("pbPreview")->click();
    EXPECT_TRUE(w->previewShown());
    QFile page(w->previewFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString owners = TextCodec::fromCp932(page.readAll());
    page.close();
    EXPECT_TRUE(owners.contains(u"<FORM method=\"POST\" enctype=\"text/plain\">"_qs)) << owners.toStdString();
    EXPECT_TRUE(owners.contains(u"<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>"_qs));
    EXPECT_FALSE(owners.contains(u"[[ %送信フォーム% ]]"_qs));
    EXPECT_FALSE(preview->toPlainText().isEmpty());

    // Owners keep the form keys as text; an unsaved edit is what the preview shows.
    click(item(u"フレーム"_qs, item(u"オーナー向け"_qs, item(u"HTML"_qs))));
    EXPECT_TRUE(w->previewShown());
    type(u"[[ %送信フォーム% ]]<p>未保存</p>"_qs);
    button("pbRefresh")->click();
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString owner = TextCodec::fromCp932(page.readAll());
    page.close();
    EXPECT_TRUE(owner.contains(u"[[ %送信フォーム% ]]<p>未保存</p>"_qs)) << owner.toStdString();
    answers = {MsgBox::vbNo};

    // The mobile template has no preview: loading it closes the pane.
    click(item(u"フレーム"_qs, item(u"携帯向け"_qs, item(u"TEXT"_qs))));
    EXPECT_FALSE(w->previewShown());
    EXPECT_TRUE(button("pbPreview")->isHidden());
    w->close();
    // The page is written beside the mail templates and stays there.
    EXPECT_EQ(AppEnv::nativePath(w->previewFile()), folder.path(u"Temp/TempMail/PreviewMailTemplate.html"_qs));
    EXPECT_TRUE(QFile::exists(w->previewFile()));
}

// Where the embedded browser cannot start (here: offscreen), the pane is the text
// browser: it shows the page file with the pictures beside it, a rebuild shows the new
// text, and a click on a link to a local page opens that page in the pane.
TEST_F(TemplateEditorTest, WithoutTheBrowserThePaneShowsThePageFileAndFollowsLocalLinks) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.path(u"Temp/TempMail/sample.png"_qs)));
    QFile other(folder.path(u"Temp/TempMail/other.html"_qs));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(TextCodec::toCp932(u"<p>別ページ</p>"_qs));
    other.close();
    open();
    auto* preview = w->findChild<QTextBrowser*>(u"wbPreview"_qs);
    ASSERT_NE(preview, nullptr);
    click(item(u"フレーム"_qs, item(u"元付業者向け"_qs, item(u"HTML"_qs))));
    button("pbPreview")->click();
    EXPECT_TRUE(preview->toPlainText().contains(u"No"_qs)) << preview->toPlainText().toStdString();
    click(item(u"フレーム"_qs, item(u"オーナー向け"_qs, item(u"HTML"_qs))));
    text()->setPlainText(u"<img src=\"sample.png\"><a href=\"other.html\">次へ</a><p>見本</p>"_qs);
    button("pbRefresh")->click();
    EXPECT_EQ(preview->document()->baseUrl(), QUrl::fromLocalFile(AppEnv::nativePath(w->previewFile())));
    EXPECT_TRUE(preview->toPlainText().contains(u"見本"_qs)) << preview->toPlainText().toStdString();
    const QVariant loaded = preview->document()->resource(QTextDocument::ImageResource, QUrl(u"sample.png"_qs));
    EXPECT_TRUE(loaded.canConvert<QImage>() ? !qvariant_cast<QImage>(loaded).isNull() : !loaded.toByteArray().isEmpty());
    // A rebuild of the same file shows the new text; a local link is followed in the pane.
    text()->setPlainText(u"<p>改訂</p><p><a href=\"http://127.0.0.1:9/far.html\">外へ</a> <a href=\"other.html\">次へ</a></p>"_qs);
    button("pbRefresh")->click();
    EXPECT_TRUE(preview->toPlainText().contains(u"改訂"_qs));
    const auto clickText = [&](const QString& caption) {
        const QTextCursor found = preview->document()->find(caption);
        ASSERT_FALSE(found.isNull()) << caption.toStdString();
        QTextCursor at(preview->document());
        at.setPosition(found.selectionStart() + 1);
        const QPoint point = preview->cursorRect(at).center();
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, point);
    };
    clickText(u"外へ"_qs);  // not a local page: nothing happens
    EXPECT_TRUE(preview->toPlainText().contains(u"改訂"_qs)) << preview->toPlainText().toStdString();
    clickText(u"次へ"_qs);
    EXPECT_TRUE(preview->toPlainText().contains(u"別ページ"_qs)) << preview->toPlainText().toStdString();
    EXPECT_TRUE(boxes.isEmpty());
}

// Waits, running events, until the browser pane's title (set by the page's own script)
// is text; false when it never becomes it.
bool titleBecomes(QWidget* view, const QString& text) {
    QSignalSpy titles(view, SIGNAL(titleChanged(QString)));
    for (int i = 0; i < 60 && view->property("title").toString() != text; ++i)
        titles.wait(500);
    return view->property("title").toString() == text;
}

// With the embedded browser (on a display), the pane shows the page as the mail reader
// and the agents' browser do: the agent frame's send keys are a real form with its 送信
// button, an unsaved edit is what the rebuilt page shows, the placement frame's style sheet
// holds in full. The page stays on the disk: nothing it names on the net is fetched, a
// link there and the form's button lead nowhere, and the preview page stays in the pane.
TEST_F(TemplateEditorTest, UnderAWindowManagerThePaneIsABrowserKeptOnTheDisk) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    if (!PreviewViews::browserAvailable())
        GTEST_SKIP() << "built without the embedded browser";
    open();
    QWidget* preview = w->findChild<QWidget*>(u"wbPreview"_qs);
    ASSERT_NE(preview, nullptr);
    ASSERT_STREQ(preview->metaObject()->className(), "QWebEngineView");
    click(item(u"フレーム"_qs, item(u"元付業者向け"_qs, item(u"HTML"_qs))));
    QTest::mouseClick(button("pbPreview"), Qt::LeftButton);
    ASSERT_TRUE(w->previewShown());
    // The page reports what it holds in its title.
    type(u"<script>var b = document.querySelector('form input[type=submit]');"
         u"document.title = b ? 'form|' + b.value + '|' + b.form.method : 'none';</script>"_qs);
    QTest::mouseClick(button("pbRefresh"), Qt::LeftButton);
    EXPECT_TRUE(titleBecomes(preview, u"form|送信|post"_qs)) << preview->property("title").toString().toStdString();

    // The owners' frame keeps the same keys as text.
    answers = {MsgBox::vbNo};
    click(item(u"フレーム"_qs, item(u"オーナー向け"_qs, item(u"HTML"_qs))));
    type(u"[[ %送信フォーム% ]]<script>document.title = document.forms.length + '|' +"
         u" (document.body.textContent.indexOf('[[ %送信フォーム% ]]') >= 0);</script>"_qs);
    QTest::mouseClick(button("pbRefresh"), Qt::LeftButton);
    EXPECT_TRUE(titleBecomes(preview, u"0|true"_qs)) << preview->property("title").toString().toStdString();

    // A page that names the net, follows a link there and presses its send button.
    QTcpServer net;
    ASSERT_TRUE(net.listen(QHostAddress::LocalHost));
    int asked = 0;
    QObject::connect(&net, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = net.nextPendingConnection()) {
            ++asked;
            s->close();
        }
    });
    const QString far = u"http://127.0.0.1:"_qs + QString::number(net.serverPort());
    const QString previewUrl = QUrl::fromLocalFile(AppEnv::nativePath(w->previewFile())).toString();
    const struct {
        const char* what;
        QString body;
    } pages[] = {
        {"what it names on the net and a link there",
         u"<link rel=\"stylesheet\" href=\"%1/s.css\"><script src=\"%1/s.js\"></script><img src=\"%1/a.png\">"
         u"<a id=\"out\" href=\"%1/p.html\">外へ</a><script>window.onload = function () { document.title = 'loaded';"
         u" fetch('%1/f').catch(function () {}); document.getElementById('out').click();"
         u" setTimeout(function () { document.title = 'stayed'; }, 800); };</script>"_qs.arg(far)},
        {"the form's send button",
         u"<FORM method=\"POST\" enctype=\"text/plain\"><INPUT type=\"SUBMIT\" value=\"送信\"></FORM>"
         u"<script>window.onload = function () { document.title = 'loaded';"
         u" document.querySelector('input').click();"
         u" setTimeout(function () { document.title = 'stayed'; }, 800); };</script>"_qs},
    };
    for (const auto& page : pages) {
        text()->setPlainText(u"<html><body>"_qs + page.body + u"</body></html>"_qs);
        QSignalSpy titles(preview, SIGNAL(titleChanged(QString)));
        QTest::mouseClick(button("pbRefresh"), Qt::LeftButton);
        EXPECT_TRUE(titleBecomes(preview, u"stayed"_qs)) << page.what;
        QTest::qWait(300);
        EXPECT_EQ(asked, 0) << page.what;
        // The rebuilt page loaded once: nothing loaded it again or another page in its place.
        EXPECT_EQ(std::count_if(titles.begin(), titles.end(), [](const QList<QVariant>& t) { return t.at(0) == u"loaded"_qs; }), 1)
            << page.what;
        EXPECT_EQ(preview->property("url").toUrl().toString().toStdString(), previewUrl.toStdString()) << page.what;
    }
    ASSERT_EQ(boxes.size(), 1);  // the question of the switch to the owners' frame
    EXPECT_EQ(boxes[0].title, u"変更内容保存"_qs);
    w->close();
    delete w;
    w = nullptr;

    // The placement frame's table style sheet holds in the pane.
    QDir().mkpath(folder.path(u"Temp/TempPlace"_qs));
    const QDir shipped(AppEnv::sharePath(QStringLiteral("Temp/TempPlace")));
    for (const QString& f : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), folder.path(u"Temp/TempPlace/"_qs + f)));
    open(fTemplateMastRequest::PlacementSet);
    preview = w->findChild<QWidget*>(u"wbPreview"_qs);
    QTest::mouseClick(button("pbPreview"), Qt::LeftButton);
    type(u"<script>document.title = getComputedStyle(document.querySelector('table')).borderCollapse + '|' +"
         u" getComputedStyle(document.querySelector('th')).backgroundColor;</script>"_qs);
    QTest::mouseClick(button("pbRefresh"), Qt::LeftButton);
    EXPECT_TRUE(titleBecomes(preview, u"collapse|rgb(0, 64, 128)"_qs)) << preview->property("title").toString().toStdString();
}

TEST_F(TemplateEditorTest, TheEditorIsIndentedAndTheButtonsCarryPictures) {
    open();
    click(item(u"フレーム"_qs, item(u"オーナー向け"_qs, item(u"HTML"_qs))));
    const QRect rect = mTextBoxAPI::GetFormatRect(text());
    EXPECT_EQ(rect.left(), 5);
    EXPECT_EQ(rect.top(), 2);
    for (const char* name : {"pbPreview", "pbRefresh", "pbFindText"})
        EXPECT_FALSE(button(name)->icon().isNull()) << name;
    EXPECT_EQ(button("pbFindText")->text(), QString());
    // The find button is its 315 x 255 twips.
    EXPECT_EQ(button("pbFindText")->size(), QSize(315 / TwipsPerPixel, 255 / TwipsPerPixel));
}

// The buttons and the splitter stand where the window's twips put them; the status bar
// runs along the bottom.
TEST_F(TemplateEditorTest, TheButtonsAndPanesStandAtTheirPlaces) {
    open();
    click(item(u"フレーム"_qs, item(u"オーナー向け"_qs, item(u"HTML"_qs))));
    QApplication::processEvents();
    const auto tw = [](int twips) { return twips / TwipsPerPixel; };
    const QSize size(tw(1620), tw(495));
    EXPECT_EQ(button("pbSave")->geometry(), QRect(QPoint(tw(120), tw(120)), size));
    EXPECT_EQ(button("pbPreview")->geometry(), QRect(QPoint(tw(3480), tw(120)), size));
    EXPECT_EQ(button("pbRefresh")->geometry(), QRect(QPoint(tw(5220), tw(120)), size));
    EXPECT_EQ(button("pbClose")->geometry(), QRect(QPoint(w->width() - tw(1620) - tw(180), tw(120)), size));
    const QRect splitter = w->findChild<QWidget*>(u"SSSplitter1"_qs)->geometry();
    const QRect status = w->findChild<QWidget*>(u"StatusBar1"_qs)->geometry();
    EXPECT_EQ(splitter.topLeft(), QPoint(tw(120), tw(720)));
    EXPECT_EQ(splitter.width(), w->width() - 2 * tw(120));
    EXPECT_EQ(splitter.bottom() + 1, status.top());
    EXPECT_EQ(status, QRect(0, w->height() - status.height(), w->width(), status.height()));

    // Each pane holds its frame; the left column's panes lie one above the other.
    struct PaneCase {
        const char16_t* pane;
        const char16_t* frame;
        QSize least;  // the pane's least size, twips (0: none)
    };
    for (const PaneCase& c : {PaneCase{u"Category", u"frmTemplate", {2655, 2000}},
                              PaneCase{u"FixedKey", u"frKey", {0, 2000}},
                              PaneCase{u"Body", u"fraMain", {2655, 0}}}) {
        SCOPED_TRACE(QString::fromUtf16(c.pane).toStdString());
        const auto panes = w->findChildren<QWidget*>(QString::fromUtf16(c.pane));
        ASSERT_EQ(panes.size(), 1);
        EXPECT_NE(qobject_cast<QSplitter*>(panes.first()->parentWidget()), nullptr);
        EXPECT_EQ(qobject_cast<QSplitter*>(panes.first()), nullptr);
        auto* frame = panes.first()->findChild<QGroupBox*>(QString::fromUtf16(c.frame));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->geometry(), panes.first()->rect());
        EXPECT_EQ(panes.first()->minimumSize(), QSize(tw(c.least.width()), tw(c.least.height())));
    }
    auto* keys = w->findChild<QGroupBox*>(u"frKey"_qs);
    EXPECT_NE(keys->findChild<QWidget*>(u"txtFindText"_qs), nullptr);
    EXPECT_NE(keys->findChild<QWidget*>(u"VsKey"_qs), nullptr);
    EXPECT_LT(w->findChild<QWidget*>(u"Category"_qs)->geometry().bottom(),
              w->findChild<QWidget*>(u"FixedKey"_qs)->geometry().top());
}

// A hand-edited colour holding a quote or an angle bracket stays inside its attribute in
// the preview, escaped as the mail renderer escapes it.
TEST_F(TemplateEditorTest, APreviewColourCannotEndItsAttribute) {
    HpKyojyu[0].EkiOddLine = {u"000000"_qs, u"FFFFEE\"><b>X</b><i a=\""_qs};
    open();
    click(item(u"希望条件"_qs, item(u"顧客マッチング"_qs, item(u"HTML"_qs))));
    text()->setPlainText(u"<table><tr><td bgcolor=\"#[[ %希望条件背景色% ]]\">見本</td></tr></table>"_qs);
    button("pbPreview")->click();
    QFile page(w->previewFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString shown = TextCodec::fromCp932(page.readAll());
    EXPECT_TRUE(shown.contains(u"bgcolor=\"#FFFFEE&quot;&gt;&lt;b&gt;X&lt;/b&gt;&lt;i a=&quot;\">見本"_qs))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"<b>X</b>"_qs));
}

TEST_F(TemplateEditorTest, TheWishBlockOfThePreviewHasTheColoursOfTheSentMail) {
    // The mail renderer gives the wish block the odd-line colours (text 000000 on FFFFEE here).
    const QString block = u"<W bgcolor=\"#[[ %希望条件背景色% ]]\"><F color=\"#[[ %希望条件文字色% ]]\">"_qs;
    const QString page = MailTemplates::previewText(u"HTML顧客マッチング希望条件"_qs, block, MailTemplates::currentColours());
    EXPECT_TRUE(page.contains(u"<W bgcolor=\"#FFFFEE\"><F color=\"#000000\">"_qs)) << page.toStdString();
}

TEST_F(TemplateEditorTest, PreviewFillsSampleCellsAndColours) {
    const QString page = MailTemplates::previewText(
        u"HTML顧客マッチング希望条件"_qs, u"<W bgcolor=\"[[ %希望条件背景色% ]]\">[[ %希望種目% ]]</W>"_qs,
        {u"A1A1A1"_qs, u"B2B2B2"_qs, u"C3C3C3"_qs, u"D4D4D4"_qs, u"E5E5E5"_qs, u"F6F6F6"_qs});
    EXPECT_TRUE(page.contains(u"<W bgcolor=\"#E5E5E5\">[[ %希望種目% ]]</W>"_qs)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"##"_qs));  // the shipped frame writes "#" before its colour keys
    EXPECT_FALSE(page.contains(u"[[ %希望条件% ]]"_qs));
    EXPECT_FALSE(page.contains(u"[[ %物件情報% ]]"_qs));
    // The customer-matching frame and block of the shipped set carry the link keys.
    EXPECT_FALSE(page.contains(u"[[ %詳細リンク% ]]"_qs));
    EXPECT_FALSE(page.contains(u"[[ %物件情報ヘッダ文字色% ]]"_qs));

    const QString tenant = MailTemplates::previewText(u"HTML客付業者向け物件情報"_qs,
                                                      u"<tr>[[ %詳細リンク% ]][[ %棟詳細リンク% ]]</tr>"_qs,
                                                      MailTemplates::currentColours());
    EXPECT_TRUE(tenant.contains(u"<tr><TD align=middle><FONT size=2><a href=\"#\">詳細</a></FONT></TD>[[ %棟詳細リンク% ]]</tr>"_qs))
        << tenant.toStdString();
    EXPECT_EQ(MailTemplates::previewText(kTextFrame, u"x"_qs, {}), QString());
}

TEST_F(TemplateEditorTest, AMissingSiblingIsReportedWhileThePartLoads) {
    open();
    QFile::remove(folder.path(u"Temp/TempMail/matching_parts.html"_qs));
    click(item(u"フレーム"_qs, item(u"物件マッチング"_qs, item(u"HTML"_qs))));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"プレビュー作成エラー"_qs);
    EXPECT_EQ(w->CurrentKey, u"HTML物件マッチングフレーム"_qs);
    EXPECT_EQ(keyRows().size(), 13);
}

TEST_F(TemplateEditorTest, ClosingWithEditsAsksNothingAndKeepsThePlacement) {
    WindowStateTable[28].Width = 9000;
    WindowStateTable[28].Height = 20000;
    open();
    EXPECT_GE(w->width() * TwipsPerPixel, 12900 - TwipsPerPixel);
    // Made smaller, the window keeps 12900 x 10500 twips with its frame.
    const QSize opened = w->size();
    w->resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().size(), QSize(12900 / TwipsPerPixel, 10500 / TwipsPerPixel));
    w->resize(opened);
    type(u"捨てる"_qs);
    const QByteArray before = file(u"matching_e.txt"_qs);
    w->close();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(file(u"matching_e.txt"_qs), before);
    EXPECT_GE(WindowStateTable[28].Width, 12900 - TwipsPerPixel);
}

TEST_F(TemplateEditorTest, PlacementModeEditsThePageTemplates) {
    QDir().mkpath(folder.path(u"Temp/TempPlace"_qs));
    const QDir shipped(AppEnv::sharePath(QStringLiteral("Temp/TempPlace")));
    for (const QString& f : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), folder.path(u"Temp/TempPlace/"_qs + f)));
    open(fTemplateMastRequest::PlacementSet);
    EXPECT_EQ(w->windowTitle(), u"客付向けページテンプレート設定"_qs);
    EXPECT_EQ(w->objectName(), u"fTemplatePlacement"_qs);
    EXPECT_EQ(w->CurrentKey, u"HTML客付向けページフレーム"_qs);
    EXPECT_EQ(keyRows().size(), 4);
    EXPECT_FALSE(button("pbPreview")->isHidden());
    const QString items = u"HTML客付向けページ表示項目"_qs;
    w->selectNode(items);
    EXPECT_EQ(keyRows().size(), 3);
    w->selectNode(u"HTML客付向けページ項目データ"_qs);
    EXPECT_EQ(keyRows().size(), 101);
    text()->setPlainText(u"<tr><td>編集中</td></tr>"_qs);
    button("pbPreview")->click();
    // The page is written beside the templates and stays there after the window closes.
    const QString written = folder.path(u"Temp/TempPlace/PreviewPlacement.html"_qs);
    EXPECT_EQ(AppEnv::nativePath(w->previewFile()), written);
    QFile page(written);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = TextCodec::fromCp932(page.readAll());
    page.close();
    EXPECT_TRUE(html.contains(u"<tr><td>編集中</td></tr>"_qs)) << html.toStdString();
    EXPECT_FALSE(html.contains(u"[[ %ITEMS% ]]"_qs));
    EXPECT_TRUE(boxes.isEmpty());
    w->close();
    EXPECT_TRUE(QFile::exists(written));
}

// The two places that open the editor: the main menu's tool (mail set by name) and the
// registry's typed request (what the placement output's menu sends).
TEST_F(TemplateEditorTest, TheRegistryOpensEachSet) {
    fTemplateMast::registerWindow();
    QStringList opened;
    fTemplateMast::setShowHook([&](fTemplateMast& window) {
        opened << window.windowTitle() + u'|' + window.CurrentKey;
        window.close();
    });
    QWidget* none = nullptr;
    EXPECT_TRUE(WindowRegistry::open(u"fTemplateMast"_qs, FeatureRequest{}, none));
    QDir().mkpath(folder.path(u"Temp/TempPlace"_qs));
    QFile f(folder.path(u"Temp/TempPlace/placement_f.txt"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html>[[ %ITEMS% ]]</html>\r\n");
    f.close();
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fTemplateMastRequest{.Mode = fTemplateMastRequest::PlacementSet}, none));
    fTemplateMast::setShowHook({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, QStringList({u"メールテンプレート設定|TEXT物件マッチングフレーム"_qs,
                                   u"客付向けページテンプレート設定|HTML客付向けページフレーム"_qs}));
    // The placement set's missing siblings were reported while the frame loaded.
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, u"プレビュー作成エラー"_qs);
}

} // namespace
