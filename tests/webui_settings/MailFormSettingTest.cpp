// The inquiry form settings window opened from the basic settings window's 設定 button:
// the default reply, saving, the parameter file, the template replacement and the
// upload start (the launched program recorded in place of starting it).
#include <sys/resource.h>

#include <csignal>

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QTest>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbControl.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "webui/settings/InquiryForm.h"
#include "webui/settings/fMailFormSetting.h"
#include "ui/Twips.h"
#include "webui/upload/FtpHosts.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Records every start; a start of a program listed in failing fails.
class SpyLauncher : public Launcher {
public:
    // The object puts itself in as the launcher and its destructor passes null again, so it
    // records just the starts made during its own lifetime. The tests declare it as a local before
    // the click and read started while it still exists.
    SpyLauncher() { Launcher::setInstance(this); }
    ~SpyLauncher() override { Launcher::setInstance(nullptr); }
    // One recorded start. For a start through startProgram the environment stays empty, because
    // that call has none to pass on.
    struct Start {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
    };
    QList<Start> started;
    QStringList failing;
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        // The start is recorded before its result is chosen, so failed tries count too: a program
        // listed in failing that is tried twice leaves two entries. A result of 0 stands for a
        // failed start, any other value for a started one.
        started.append({program, arguments, {}});
        return failing.contains(program) ? 0 : 4242;
    }
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString&,
                                       const QProcessEnvironment& environment) override {
        started.append({program, arguments, environment});
        return failing.contains(program) ? 0 : 4242;
    }
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

// Opens the inquiry form through the basic settings window, as a user does, and gives the tests
// short ways to its controls, the parameter file and the design templates. Message boxes are not
// answered by hand: answers holds the replies to give and boxes records what was shown.
class MailForm : public InfoHp {
protected:
    void SetUp() override {
        InfoHp::SetUp();
        fMailFormSetting::registerWindow();
        // QFile::open creates a file but not the directories above it, so Temp must exist before
        // writeTemplate can write there.
        QDir().mkpath(folder.path(QStringLiteral("inquiry")));
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
    }
    void TearDown() override {
        // A test may already have closed the window and let it be deleted; the QPointer is then
        // null and nothing is deleted twice. The window goes before the base class takes down its
        // own parts.
        if (form)
            delete form.data();
        InfoHp::TearDown();
    }
    // The basic settings window, then its 設定 button with the inquiry form in use.
    fMailFormSetting* openForm() {
        // The basic window is opened just when there is none yet, so a test can call
        // openFromMenu() itself, change a choice there and then come here, and a second call in
        // the same test reuses the window.
        if (!settings)
            openFromMenu();
        // Both choices come before the button is used: click() on a disabled button does nothing,
        // and no form would appear.
        field<QRadioButton>(QStringLiteral("OpToiawase(0)"))->setChecked(true);
        field<QCheckBox>(QStringLiteral("chkToiawaseForm"))->setChecked(true);
        auto* button = field<QPushButton>(QStringLiteral("pbMailFormSetting"));
        EXPECT_TRUE(button->isEnabled());
        button->click();
        // The click returns with the form already shown, so the window is looked up among the
        // visible top-level widgets. If none is found, form keeps its earlier value, null at the
        // start of a test, which is why many tests check the result with ASSERT_NE.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<fMailFormSetting*>(w); f && f->isVisible())
                form = f;
        return form;
    }
    template <class T>
    T* formField(const QString& name) {
        // The search goes through all levels below the window, so controls inside the frames are
        // found as well; both the object name and the type T must match. The check is an EXPECT
        // because ASSERT macros cannot be used in a function that returns a value.
        T* c = form->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    void click(const char* name) { formField<QPushButton>(QString::fromLatin1(name))->click(); }
    QPlainTextEdit* reply() { return formField<QPlainTextEdit>(QStringLiteral("txtReply")); }
    QByteArray paramBytes() {
        QFile f(InquiryForm::paramFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Returns void so that ASSERT_TRUE can be used. The templates are held in CP932, so the text
    // is encoded here and decoded again in readTemplate; comparing the raw bytes with UTF-8 text
    // would fail for Japanese.
    void writeTemplate(const char* kind, const QString& text) {
        QFile f(folder.path(QStringLiteral("Temp/DesignTemplate_s_%1.txt").arg(QLatin1String(kind))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp932(text));
    }
    QString readTemplate(const char* kind) {
        QFile f(folder.path(QStringLiteral("Temp/DesignTemplate_s_%1.txt").arg(QLatin1String(kind))));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QStringLiteral("<none>");
    }

    // Becomes null by itself when the window is deleted, which TearDown and the tests that open
    // the form more than once rely on.
    QPointer<fMailFormSetting> form;
};

TEST_F(MailForm, DefaultReplyListsOnlyTheGivenSignatureLines) {
    const QString thanks = QStringLiteral("お問い合わせ、ありがとうございました。|CRLF|後日、改めてご連絡差し上げます。");
    // The line of 39 hyphens that stands above and below the signature. With no company, fax or
    // mail address given, both lines are left out along with the blank line before them.
    const QString rule(39, u'-');
    const struct {
        const char* company;
        const char* fax;
        const char* email;
        QString reply;
    } cases[] = {
        {"", "", "", thanks},
        {"", "03-1111", "", thanks + QStringLiteral("|CRLF||CRLF|") + rule + QStringLiteral("|CRLF|FAX ： 03-1111|CRLF|") + rule},
        {"駅前不動産", "", "a@example.jp", thanks + QStringLiteral("|CRLF||CRLF|") + rule
                                                 + QStringLiteral("|CRLF|駅前不動産|CRLF|MAIL ： a@example.jp|CRLF|") + rule},
    };
    for (const auto& c : cases) {
        // Every field is emptied first, so values from the fixture or the case before cannot add
        // signature lines. With just the fax set, the reply is the thanks, an empty line, the
        // rule, the FAX line and the rule again.
        ConfigSetting = {};
        ConfigSetting.Company = QString::fromUtf8(c.company);
        ConfigSetting.Fax = QString::fromUtf8(c.fax);
        ConfigSetting.Email = QString::fromUtf8(c.email);
        EXPECT_EQ(fMailFormSetting::MakeDefaultReply(), c.reply) << c.company << c.fax;
    }
}

TEST_F(MailForm, OpensFromTheBasicWindowWithTheDefaultReplyAsNoChange) {
    ASSERT_NE(openForm(), nullptr);
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    // The reply is stored with |CRLF| as its line break but shown with real ones, so the marker is
    // translated before comparing. Filling the box with the default must not count as an edit, or
    // the upload would be refused right after opening.
    EXPECT_EQ(reply()->toPlainText(), QString(fMailFormSetting::MakeDefaultReply()).replace(QStringLiteral("|CRLF|"), QStringLiteral("\n")));
    EXPECT_FALSE(form->IsInquiryChanged());
    EXPECT_FALSE(formField<QPushButton>(QStringLiteral("pbReplaceKey"))->isVisible());
}

// The buttons stand at their own places, 1515 x 615 twips each: hidden or shown,
// 自動置換 moves none of the others.
TEST_F(MailForm, TheButtonsStandAtTheirPlacesWhetherTheReplaceButtonShowsOrNot) {
    ASSERT_NE(openForm(), nullptr);
    const struct {
        const char* name;
        int left;
    } places[] = {{"pbReplaceKey", 240}, {"pbUpload", 1860}, {"pbSave", 3480}, {"pbClose", 5100}};
    auto* replace = formField<QPushButton>(QStringLiteral("pbReplaceKey"));
    for (const bool shown : {false, true}) {
        replace->setVisible(shown);
        // Lets a pending layout run take place before measuring; without it a button that moves
        // late would go unnoticed.
        QCoreApplication::processEvents();
        for (const auto& p : places) {
            auto* b = formField<QPushButton>(QString::fromLatin1(p.name));
            // The position is taken relative to the window, so the check holds whatever widget is
            // the button's direct parent.
            const QRect r(b->mapTo(form.data(), QPoint(0, 0)), b->size());
            // At 15 twips to the pixel the left edges are 16, 124, 232 and 340, and each button is
            // 101 by 41 pixels. The next button starts 108 pixels on, which leaves a gap of 7.
            EXPECT_EQ(r.x(), p.left / 15) << p.name << shown;
            EXPECT_EQ(r.size(), QSize(1515 / 15, 615 / 15)) << p.name << shown;
        }
    }
}

// The client area opens at its design width (the frames' least height decides the height).
// The client area opens at its design size with every control inside it: each control at
// its design left and width and about its design middle, inside its frame (below the
// frame's caption), clear of the controls beside it, and as high as its text needs;
// every caption as large as its text.
TEST_F(MailForm, TheClientAreaOpensAtItsDesignSizeWithEveryControlWhole) {
    ASSERT_NE(openForm(), nullptr);
    // Sizes and positions are final once the window has been laid out and shown, so nothing is
    // measured before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->size(), QSize(6825 / TwipsPerPixel, 7665 / TwipsPerPixel));
    const struct {
        const char* name;
        QRect twips;  // inside a frame from the frame's corner
    } places[] = {{"txtToiawaseURL", {180, 540, 6000, 315}}, {"frNameChange", {120, 1500, 6525, 2955}},
                  {"cmbToiawaseNo", {180, 540, 2500, 300}},  {"txtMailAddress", {180, 1140, 5000, 315}},
                  {"pbClear(0)", {5295, 1140, 1095, 315}},   {"txtCompName", {180, 1785, 5000, 315}},
                  {"pbClear(1)", {5300, 1785, 1095, 315}},   {"txtTel", {180, 2460, 5000, 315}},
                  {"pbClear(2)", {5300, 2460, 1095, 315}},   {"frmReply", {120, 4740, 6525, 2025}},
                  {"txtReply", {180, 540, 6000, 1275}},      {"pbUpload", {1860, 6900, 1515, 615}},
                  {"pbSave", {3480, 6900, 1515, 615}},       {"pbClose", {5100, 6900, 1515, 615}}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->x(), p.twips.x() / TwipsPerPixel);
        EXPECT_EQ(control->width(), p.twips.width() / TwipsPerPixel);
        // The middle is compared and not the top, since a control may be higher than designed if
        // its text needs it. For txtToiawaseURL the design middle is 540 + 315 / 2 = 697 twips, in
        // whole pixels 46, and 3 pixels either way are allowed.
        EXPECT_NEAR(control->geometry().center().y(), (p.twips.y() + p.twips.height() / 2) / TwipsPerPixel, 3);
    }
    QList<QWidget*> shown;
    // Takes the visible controls that lie directly on the window or in a frame. This leaves out
    // the hidden replace button and inner parts such as the viewport and scroll bars of the reply
    // box.
    for (QWidget* c : form->findChildren<QWidget*>())
        if (c->isVisible() && (c->parentWidget() == form || qobject_cast<QGroupBox*>(c->parentWidget())))
            shown << c;
    // Fixes the number at 22, so a control that is missing or hidden cannot slip past the loop
    // below. Whoever adds a control must raise the matching term.
    ASSERT_EQ(shown.size(), 3 + 2 + 12 + 2 + 3);  // frames, URL, items with the note, reply, buttons
    for (QWidget* c : std::as_const(shown)) {
        // A control without an object name, such as a caption, is named by its text in the failure
        // message.
        const QString name = c->objectName().isEmpty() ? c->property("text").toString() : c->objectName();
        SCOPED_TRACE(name.toStdString());
        QRect room = c->parentWidget()->rect();
        if (auto* frame = qobject_cast<QGroupBox*>(c->parentWidget())) {
            // The style is asked where it draws the frame's caption, because that depends on style
            // and font. The usable room then starts one pixel below the caption and ends one pixel
            // inside the other edges.
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            room.adjust(1, title.bottom() + 1, -1, -1);
        }
        EXPECT_TRUE(room.contains(c->geometry())) << c->geometry().x() << "," << c->geometry().y();
        // Just controls with the same parent are compared: geometry() counts from the parent's
        // corner, so rectangles from different frames have no common origin.
        for (QWidget* other : std::as_const(shown))
            if (other != c && other->parentWidget() == c->parentWidget())
                EXPECT_FALSE(c->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        if (!qobject_cast<QGroupBox*>(c))
            EXPECT_GE(c->height(), c->minimumSizeHint().height());
        if (auto* label = qobject_cast<QLabel*>(c)) {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        // The caption's width plus the style's margin on both sides must fit, otherwise the text
        // would be cut off.
        if (auto* button = qobject_cast<QPushButton*>(c))
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text())
                                           + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin));
    }
}


TEST_F(MailForm, InputModesFollowWhatEachBoxHolds) {
    ASSERT_NE(openForm(), nullptr);
    // The boxes for addresses, numbers and the URL share one mode; the company name and the reply,
    // which take Japanese text, share the other.
    const struct {
        const char* name;
        int mode;
    } boxesModes[] = {{"txtMailAddress", 3}, {"txtTel", 3}, {"txtToiawaseURL", 3}, {"txtCompName", 4}};
    for (const auto& c : boxesModes)
        EXPECT_EQ(formField<VbTextBox>(QLatin1String(c.name))->imeMode(), c.mode) << c.name;
    auto* replyBox = formField<VbTextArea>(QStringLiteral("txtReply"));
    EXPECT_EQ(replyBox->imeMode(), 4);
    // Qt passes input method events on to a widget just while this attribute is set, so the mode
    // alone would not be enough for typing Japanese.
    EXPECT_TRUE(replyBox->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(MailForm, EnterMovesAlongTheOneLineBoxesAndShiftEnterBack) {
    ASSERT_NE(openForm(), nullptr);
    auto* company = formField<QLineEdit>(QStringLiteral("txtCompName"));
    auto* tel = formField<QLineEdit>(QStringLiteral("txtTel"));
    company->setFocus();
    QTest::keyClick(company, Qt::Key_Return);
    // The window's own focusWidget() is asked, which gives the right box even when the window is
    // not the active one, as can happen in a test run.
    EXPECT_EQ(form->focusWidget(), tel);
    QTest::keyClick(tel, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(form->focusWidget(), company);
}

// Each box takes no more than its key gives back, the reply counted as stored (a line
// break as its 6-byte marker): what a paste left in the box is saved and, after the
// settings are read again, shown whole.
TEST_F(MailForm, EachBoxTakesWhatItsKeyGivesBackAsStored) {
    QStringList lines;
    // One あ takes two bytes in CP932, so 24 of them make a line of 48 bytes.
    for (int i = 0; i < 20; ++i)
        lines << QString(24, u'あ');
    const struct {
        const char* box;
        const char* key;
        QString pasted;
        QString kept;
    } cases[] = {
        // 20 lines of 48 bytes and 19 markers: 1,074 bytes stored; 19 lines and 18 markers
        // are 1,020, and the next marker no longer fits into 1,023.
        {"txtReply", "ToiawaseReply", lines.join(u'\n'), QStringList(lines.mid(0, 19)).join(u'\n')},
        {"txtCompName", "ToiawaseCN", QString(255, u'a'), QString(254, u'a')},
        {"txtTel", "ToiawaseTel", QString(255, u'1'), QString(254, u'1')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_NE(openForm(), nullptr);
        QWidget* box = formField<QWidget>(QString::fromLatin1(c.box));
        auto* area = qobject_cast<QPlainTextEdit*>(box);
        // The boxes can open with text in them, the reply with its default, and that text would
        // use up part of the room before the paste.
        if (area)
            area->clear();
        else
            qobject_cast<QLineEdit*>(box)->clear();
        // The text goes in through the clipboard and Ctrl+V, so it takes the same way as a user's
        // paste and the limit is applied there.
        QGuiApplication::clipboard()->setText(c.pasted);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const auto text = [&](QWidget* w) {
            if (auto* a = qobject_cast<QPlainTextEdit*>(w))
                return a->toPlainText();
            return qobject_cast<QLineEdit*>(w)->text();
        };
        EXPECT_EQ(text(box), c.kept);
        click("pbSave");
        // Saving turns each line break of the reply into the marker. The one-line boxes have no
        // line breaks, so their text is expected unchanged.
        QString stored = c.kept;
        stored.replace(u'\n', QStringLiteral("|CRLF|"));
        EXPECT_EQ(hp(QString::fromLatin1(c.key)), stored);
        form->close();
        // A deletion put off by closing the window waits for the event loop, which the test does
        // not run; sending it now makes sure the old window is gone before the next one is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reads the settings again, so the next window shows what was really stored and not values
        // still held in memory.
        SysFile::LoadHomepage();
        ASSERT_NE(openForm(), nullptr);
        EXPECT_EQ(text(formField<QWidget>(QString::fromLatin1(c.box))), c.kept);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MailForm, EmptyReplyIsStoredAsTheDefaultOnlyOnYes) {
    openForm();
    reply()->clear();
    // After No the save is broken off as a whole: neither the reply nor the parameter file is
    // written.
    answers = {MsgBox::vbNo};
    click("pbSave");
    EXPECT_EQ(hp(QStringLiteral("ToiawaseReply")), u"<none>");
    EXPECT_EQ(paramBytes(), "<none>");
    answers = {MsgBox::vbYes};
    boxes.clear();
    click("pbSave");
    EXPECT_EQ(hp(QStringLiteral("ToiawaseReply")), fMailFormSetting::MakeDefaultReply());
    // The first box is the question about the empty reply, the second reports the save. boxes was
    // cleared before this click, so the question answered with No is not counted.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, u"保存しました。");
    EXPECT_EQ(boxes[1].title, u"保存完了");
}

TEST_F(MailForm, ParamFileIsWrittenByteExact) {
    openForm();
    // The values hold the characters that mean something inside a PHP string in double quotes: the
    // quote, the backslash and the dollar sign. Each must come out with a backslash before it, or
    // PHP would end the string early or read the dollar as the start of a variable.
    formField<QLineEdit>(QStringLiteral("txtMailAddress"))->setText(QStringLiteral("in\"fo@example.jp"));
    formField<QLineEdit>(QStringLiteral("txtCompName"))->setText(QStringLiteral("C:\\駅前$"));
    formField<QLineEdit>(QStringLiteral("txtTel"))->setText(QString());
    reply()->setPlainText(QStringLiteral("一行目\n\"二\"行目"));
    answers = {MsgBox::vbOK};
    click("pbSave");
    // The file starts with the UTF-8 byte order mark, its lines end in a bare line feed and
    // nothing follows the closing tag. An empty telephone number still gets its define, with an
    // empty string. The break in the reply is written as the two characters \n, so the string
    // stays on one line of the file.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
                                + QStringLiteral("<?php\n"
                                                 "    //受信用メールアドレス[[ %receivemail% ]]\n"
                                                 "    define(\"RECEIVE_MAIL\", \"in\\\"fo@example.jp\");\n"
                                                 "    //会社名[[ %companyname% ]]\n"
                                                 "    define(\"COMPANY_NAME\", \"C:\\\\駅前\\$\");\n"
                                                 "    //会社電話番号[[ %companytel% ]]\n"
                                                 "    define(\"COMPANY_TEL\", \"\");\n"
                                                 "    //自動返信メッセージ[[ %retrunmessage% ]]\n"
                                                 "    define(\"RETURN_MESSAGE\", \"一行目\\n\\\"二\\\"行目\");\n"
                                                 "?>")
                                      .toUtf8();
    EXPECT_EQ(paramBytes(), expected);
    // The setting keeps the reply with the marker and with plain quotes; the escaping belongs to
    // the PHP file alone.
    EXPECT_EQ(hp(QStringLiteral("ToiawaseReply")), u"一行目|CRLF|\"二\"行目");
}

TEST_F(MailForm, FailedParamFileWriteKeepsTheOldFileAndStartsNothing) {
    QFile old(InquiryForm::paramFilePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is known, so the check further down can tell an untouched file from one that
    // was emptied or half written.
    old.write("old");
    old.close();
    SpyLauncher launcher;
    openForm();
    boxes.clear();
    {
        // A write that fails part-way (the file-size limit).
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error the form can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Lowers the soft limit alone, since an ordinary process could not raise a lowered hard
        // limit again. 16 bytes is less than the new file needs, so the write starts and then
        // breaks off.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        click("pbUpload");
        // The limit holds for every file the process writes, so it is lifted as soon as the click
        // is done, before the results are checked.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    EXPECT_EQ(paramBytes(), "old");
    // The parameter file comes before the program start, and when it cannot be written nothing is
    // launched.
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(MailForm, AReadOnlyParamFileIsReplacedBySaveAndUpload) {
    for (const char* button : {"pbSave", "pbUpload"}) {
        SCOPED_TRACE(button);
        QFile old(InquiryForm::paramFilePath());
        // In the second pass the file may still be read-only from the first, so the right to write
        // is given back before it is opened. In the first pass there is no file yet, which is why
        // the result is not checked.
        old.setPermissions(old.permissions() | QFileDevice::WriteOwner);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser));
        SpyLauncher launcher;
        // The window of the pass before is removed, so each button is tried on a newly opened
        // form.
        if (form)
            delete form.data();
        openForm();
        // A field is changed just for the save; an upload with an unsaved change would be refused
        // before it reached the file.
        if (qstrcmp(button, "pbSave") == 0)
            formField<QLineEdit>(QStringLiteral("txtTel"))->setText(QStringLiteral("03-1111"));
        answers = {MsgBox::vbOK};
        boxes.clear();
        QTest::mouseClick(formField<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
        for (const auto& b : boxes)
            EXPECT_NE(b.title, u"エラー情報") << b.prompt.toStdString();
        EXPECT_TRUE(paramBytes().startsWith("\xEF\xBB\xBF<?php")) << paramBytes().toStdString();
    }
}

TEST_F(MailForm, UploadWithUnsavedChangesIsRefused) {
    SpyLauncher launcher;
    openForm();
    formField<QLineEdit>(QStringLiteral("txtTel"))->setText(QStringLiteral("03-3333"));
    boxes.clear();
    click("pbUpload");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"変更が保存されていません。\r\n保存してアップロードしてください");
    EXPECT_TRUE(launcher.started.isEmpty());
    // The refusal comes before any writing, so no parameter file appears either.
    EXPECT_EQ(paramBytes(), "<none>");
}

TEST_F(MailForm, UploadStartsTheUploadProgramWithTheInquiryHostAndNoPassword) {
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("0"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("CommandLine"),
                 SysFile::ProtectPassword(QStringLiteral("Master-pw9")));
    FtpHost host;
    // The upload looks for the host setting under this name, and the same name is what the program
    // is given after -S.
    host.name = QStringLiteral("kelto_inquiry");
    host.host = QStringLiteral("form.example.jp");
    host.user = QStringLiteral("form");
    host.password = QStringLiteral("Host-pw7");
    ASSERT_TRUE(FtpHosts::save(host, false));
    SpyLauncher launcher;
    openForm();
    click("pbUpload");
    ASSERT_EQ(launcher.started.size(), 1);
    const SpyLauncher::Start& s = launcher.started[0];
    EXPECT_TRUE(s.program.endsWith(u"/q5_ftp")) << s.program.toStdString();
    EXPECT_EQ(s.arguments, (QStringList{QStringLiteral("-S"), QStringLiteral("kelto_inquiry"), QStringLiteral("-m"),
                                        QStringLiteral("-f"), QStringLiteral("-q")}));
    // Neither the stored master password nor the host's password may appear in plain form in the
    // arguments or in any variable of the environment. The program gets the name of the host
    // setting and no password.
    for (const QString& secret : {QStringLiteral("Master-pw9"), QStringLiteral("Host-pw7")}) {
        EXPECT_FALSE(s.arguments.join(u' ').contains(secret));
        for (const QString& v : s.environment.toStringList())
            EXPECT_FALSE(v.contains(secret));
    }
    // The upload writes the parameter file itself; no save came before it in this test.
    EXPECT_NE(paramBytes(), "<none>");
}

TEST_F(MailForm, OwnClientCommandStartsWithoutAShellAndAFailureIsShown) {
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("1"));
    // The path holds a blank and stands in quotes. It must arrive as one program name without the
    // quotes and with no arguments, not split at the blank.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("OuterFtpCmdMailForm"),
                 QStringLiteral("\"/opt/my ftp/up\""));
    SpyLauncher launcher;
    openForm();
    click("pbUpload");
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, u"/opt/my ftp/up");
    EXPECT_TRUE(launcher.started[0].arguments.isEmpty());
    // The program cannot be started: both tries, then the box.
    launcher.started.clear();
    launcher.failing = {QStringLiteral("/opt/my ftp/up")};
    boxes.clear();
    click("pbUpload");
    // The failed start is tried once more before the error is shown, so two starts are recorded
    // but just one box.
    EXPECT_EQ(launcher.started.size(), 2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("アップロードに失敗しました。\n-2147024894\n")));
    EXPECT_EQ(boxes[0].title, u"お問い合わせフォーム出力");
    // The mask picks the icon out of the box's flags; the choice of buttons lies in the lower four
    // bits and is not compared.
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbCritical));
    // No upload way chosen: nothing starts and nothing is said.
    ConfigSetting.UseFtpClient = 5;
    launcher.started.clear();
    boxes.clear();
    click("pbUpload");
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

// 更新 without a usable host setting starts nothing and names the upload that did not happen.
TEST_F(MailForm, UploadWithoutAHostSettingSaysWhatDidNotHappen) {
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("0"));
    SpyLauncher launcher;
    openForm();
    boxes.clear();
    click("pbUpload");
    // In contrast to the start that fails, this is found out beforehand, so the program is not
    // even tried and the box carries the exclamation icon instead of the critical one.
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"お問い合わせフォーム出力");
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbExclamation));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("次のアップロードは行われませんでした。\n\n"
                                              "・お問い合わせフォーム：FTPホスト設定「kelto_inquiry」に接続先とユーザー名がありません。\n\n"
                                              "設定を確かめてから、もう一度「更新」を押してください。"));
}

TEST_F(MailForm, TemplateBlocksAreReplacedByTheInquiryKeyOnce) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("Design"), QStringLiteral("1"));
    // Form A of the block, in a file that ends with a line break. The next template holds form B
    // and has no line break at its end, so both forms and both endings are covered.
    writeTemplate("KN", QStringLiteral("<ul>\r\n") + InquiryForm::mailtoBlock(false) + QStringLiteral("\r\n</ul>\r\n"));
    writeTemplate("ZN", QStringLiteral("<ul>\r\n") + InquiryForm::mailtoBlock(true) + QStringLiteral("\r\n</ul>"));
    // Replaces the first eight characters of the block with a tab, so the text differs from the
    // searched block just at its start.
    writeTemplate("KS", QStringLiteral("<ul>\r\n\t") + InquiryForm::mailtoBlock(false).mid(8) + QStringLiteral("\r\n</ul>"));
    openFromMenu();
    field<QRadioButton>(QStringLiteral("OpDesign(1)"))->setChecked(true);
    openForm();
    auto* replace = formField<QPushButton>(QStringLiteral("pbReplaceKey"));
    // The event is sent straight to the window, with Shift and Ctrl held at the release of the
    // left button, which brings up the hidden replace button.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(form, &release);
    ASSERT_TRUE(replace->isVisible());
    boxes.clear();
    replace->click();
    // The member business template is missing: its error, then the report.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    EXPECT_EQ(boxes[1].title, u"結果確認");
    // The report has one line for each of the four templates in a fixed order. Both member
    // templates count as not added, one because its block differs and one because its file is
    // missing.
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("●●処理結果●●\r\n○[通常]居住用 に追加しました\r\n○[通常]事業用 に追加しました\r\n"
                                              "×[会員]居住用 に追加されませんでした\r\n×[会員]事業用 に追加されませんでした\r\n"));
    const QString item = InquiryForm::keyItem();
    // The block alone is exchanged; the lines around it stay as they were.
    EXPECT_EQ(readTemplate("KN"), QStringLiteral("<ul>\r\n") + item + QStringLiteral("\r\n</ul>\r\n"));
    // The file had no line break at its end and has one after the replacement, while KN, which
    // already had one, does not get a second.
    EXPECT_EQ(readTemplate("ZN"), QStringLiteral("<ul>\r\n") + item + QStringLiteral("\r\n</ul>\r\n"));
    // A block that differs in its indentation stays.
    EXPECT_TRUE(readTemplate("KS").contains(u"<script language"));
    boxes.clear();
    replace->click();
    // The first two templates no longer hold a block and the third still does not match, so the
    // second run finds nothing to replace and says so in a single box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"メールフォームの記述がありません！\r\n確認してから実行してください！");
}

TEST_F(MailForm, ReplaceButtonStaysHiddenWithTheExistingDesign) {
    openForm();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(form, &release);
    EXPECT_FALSE(formField<QPushButton>(QStringLiteral("pbReplaceKey"))->isVisible());
}

// With the own design, Shift+Ctrl and a release on the bare window surface shows the
// replace button and the next hides it; a release over a frame or a caption does nothing.
TEST_F(MailForm, TheReplaceButtonTogglesOnTheBareWindowSurfaceOnly) {
    ASSERT_NE(openForm(), nullptr);
    // The setting is global, so the old value is kept and put back at the end for the tests that
    // follow.
    const auto design = HpGeneralSetting.Design;
    HpGeneralSetting.Design = 1;
    auto* replace = formField<QPushButton>(QStringLiteral("pbReplaceKey"));
    replace->hide();
    // Looks for a point with no control on it in steps of two pixels, so the test does not depend
    // on fixed coordinates. An x of -1 means none has been found yet, and it also ends both loops
    // after the first hit.
    QPoint bare(-1, -1);
    for (int y = 0; y < form->height() && bare.x() < 0; y += 2)
        for (int x = 0; x < form->width() && bare.x() < 0; x += 2)
            if (form->childAt(x, y) == nullptr)
                bare = QPoint(x, y);
    ASSERT_GE(bare.x(), 0);
    QWidget* frame = form->findChild<QGroupBox*>();
    QWidget* caption = form->findChild<QLabel*>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(caption, nullptr);
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    // The order matters, because the cases share one button: the first two must leave it hidden,
    // the third shows it and the fourth hides it again.
    const struct {
        const char* where;
        QWidget* on;
        QPoint at;
        bool shown;
    } cases[] = {{"frame", frame, QPoint(3, frame->height() - 3), false},
                 {"caption", caption, caption->rect().center(), false},
                 {"window", form.data(), bare, true},
                 {"window again", form.data(), bare, false}};
    for (const auto& c : cases) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.at), c.on->mapToGlobal(QPointF(c.at)), Qt::LeftButton,
                            Qt::NoButton, both);
        // Qt can hand a mouse event that a child ignores on to its parent, so a release on a frame
        // or a caption may reach the window too. It must not count as one on the bare surface.
        QApplication::sendEvent(c.on, &release);
        EXPECT_EQ(replace->isVisible(), c.shown) << c.where;
    }
    HpGeneralSetting.Design = design;
}

// A box keeps its focus colour while another window is active and loses it when the
// focus goes to another box.
TEST_F(MailForm, TheFocusColourStaysWhileAnotherWindowIsActive) {
    ASSERT_NE(openForm(), nullptr);
    InputTest::showActive(form);
    auto* company = formField<VbTextBox>(QStringLiteral("txtCompName"));
    auto* tel = formField<VbTextBox>(QStringLiteral("txtTel"));
    const unsigned focus = VbControl::bgr(192, 255, 255), plain = VbControl::bgr(255, 255, 192);
    company->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(VbControl::backColor(company), focus);
    QWidget other;
    // A second window takes the activation away, and with it the keyboard focus of the box, though
    // within its own window the box is still the current one.
    other.resize(120, 40);
    InputTest::showActive(&other);
    EXPECT_EQ(VbControl::backColor(company), focus) << "another window is active";
    InputTest::showActive(form);
    EXPECT_EQ(VbControl::backColor(company), focus);
    // A real click moves the focus within the window. This, unlike the change of window, must give
    // the first box its plain colour back.
    QTest::mouseClick(tel, Qt::LeftButton, {}, tel->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(VbControl::backColor(company), plain);
    EXPECT_EQ(VbControl::backColor(tel), focus);
}

// Needs neither a window nor a folder, so it stands outside the fixture and checks the two texts
// directly.
TEST(InquiryBlock, FormBHasThreeEmptyLinesMoreThanFormA) {
    const QStringList a = InquiryForm::mailtoBlock(false).split(QStringLiteral("\r\n"));
    const QStringList b = InquiryForm::mailtoBlock(true).split(QStringLiteral("\r\n"));
    ASSERT_EQ(a.size(), 49);
    ASSERT_EQ(b.size(), 52);
    EXPECT_EQ(a[3], QStringLiteral("        document.write(\"<li class=\\\"together_inquiry\\\"><a href=\\\"mailto:[[ %Email% ]]?Subject=[[ "
                                   "%問合せ件名% ]] [[ %問合せ物件番号% ]]%82%cc%96%e2%82%a2%8d%87%82%ed%82%b9&amp;body=\");"));
    EXPECT_EQ(a[46], QStringLiteral("        document.write(\"\\\">お問い合わせ</a></li>\");"));
    EXPECT_EQ(a[39], QStringLiteral("        document.write(\"%81y%20%83R%83%81%83%93%83g%20%81z\");"));
    EXPECT_TRUE(b[5].isEmpty());
    EXPECT_TRUE(b[14].isEmpty());
    EXPECT_TRUE(b[18].isEmpty());
    EXPECT_EQ(b[6], a[5]);
}

} // namespace
} // namespace HpWinTest
