// The compose window's print, property, style, colour and size commands, each through
// the window's tool dispatcher on a new mail, with the print preview and the property
// dialog it opens seen through their show hooks.

#include "mail_window/MailWindowFixture.h"

#include <QColorDialog>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "mail/compose/fMailPrint.h"
#include "mail/compose/fMailProperty.h"
#include "mail/compose/fMailSend.h"
#include "ui/ToolBar.h"

namespace {

// Tests here open a compose window through WindowRegistry, trigger a tool of its tool bar by id
// and then look at what changed. Print and property commands are observed through static show
// hooks that copy the opened window's fields into a local list; style and colour commands through
// the character format of the body's first character, and size commands through the body widget's
// font. The windows and an account are registered before each test. Hooks have to be set before
// the tool is triggered, and text has to be selected before a style or colour command.
class ComposeToolsTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        fMailSend::registerWindow();
        fMailPrint::registerWindow();
        fMailProperty::registerWindow();
        addAccount(1, QStringLiteral("営業"), true);
    }
    void TearDown() override {
        // The hooks outlive a test and hold references to its local lists, so they are emptied
        // before any window is closed.
        fMailPrint::setShowHook({});
        fMailProperty::setShowHook({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
        // Deletions posted with deleteLater() wait for an event loop, so they are carried out
        // here, before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MailWindowFixture::TearDown();
    }
    // A new mail with subject and body, the body's text selected.
    fMailSend* compose() {
        fMailSendRequest r;
        r.ToList = QStringLiteral("a@example.jp");
        r.Subject = QStringLiteral("ご案内");
        r.Body = QStringLiteral("本文です");
        QWidget* w = nullptr;
        // EXPECT is used because ASSERT can't return from a function that has a result. A failed
        // open comes back as null, which callers check with ASSERT_NE.
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        auto* c = qobject_cast<fMailSend*>(w);
        if (c != nullptr)
            body(c)->selectAll();
        return c;
    }
    static QTextEdit* body(fMailSend* w) { return w->findChild<QTextEdit*>(QStringLiteral("txtBody")); }
    static void run(fMailSend* w, const char* id) { w->toolBar()->tool(QString::fromLatin1(id))->trigger(); }
    // The character format of the body's first character.
    static QTextCharFormat firstChar(fMailSend* w) {
        QTextCursor c(body(w)->document());
        // charFormat() describes the character before the cursor, so position 1 reads the 本 of
        // 本文です. The cursor is a separate one, so the editor's own selection stays as it was.
        c.setPosition(1);
        return c.charFormat();
    }
};

TEST_F(ComposeToolsTest, PrintPreviewsTheMailShown) {
    fMailSend* w = compose();
    ASSERT_NE(w, nullptr);
    QStringList printed;
    fMailPrint::setShowHook([&printed](fMailPrint& p) { printed << p.Subject << p.Body; });
    run(w, "ID_PRINT");
    // Comparing the whole list also proves that the hook ran exactly once: a second preview would
    // give four entries.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("ご案内"), QStringLiteral("本文です")}));
}

TEST_F(ComposeToolsTest, PropertyShowsTheReadMailsProperties) {
    const QString path = mailPath(QStringLiteral("受信フォルダ\\"), QStringLiteral("{p}"));
    // The subject is written as a MIME encoded word, while the dialog is expected to show it as
    // readable text.
    writeFile(path, "From: a@example.jp\r\nSubject: =?UTF-8?B?44GU5qGI5YaF?=\r\n\r\nbody\r\n");
    fMailSendRequest r;
    r.Mode = 1;
    r.ReadMailData = path;
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, opened));
    auto* w = qobject_cast<fMailSend*>(opened);
    ASSERT_NE(w, nullptr);
    QStringList shown;
    fMailProperty::setShowHook([&shown](fMailProperty& p) { shown << p.Subject << p.Property << p.SaveFolder; });
    run(w, "ID_MAIL_PROPERTY");
    // SaveFolder is expected to hold the full path of the mail file, not just its folder.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ご案内"), QStringLiteral("通常"), path}));
}

TEST_F(ComposeToolsTest, StyleCommandsTurnTheirStyleOnForTheSelection) {
    struct Case {
        const char* id;
        bool (*on)(const QTextCharFormat&);
    };
    const Case cases[] = {
        {"ID_FONT_BOLD", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"ID_FONT_ITALIC", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"ID_FONT_UNDERLINE", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    // A new mail for each style keeps formatting set by one case from satisfying the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        fMailSend* w = compose();
        ASSERT_NE(w, nullptr);
        run(w, "ID_HTML");
        ASSERT_TRUE(w->toolBar()->tool(QString::fromLatin1(c.id))->isEnabled());
        // A mail being written keeps its body in the text box as HTML too.
        EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("txtBody"))->isHidden());
        EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("wbBro"))->isHidden());
        // The style has to be off first, or the check after the command would prove nothing.
        EXPECT_FALSE(c.on(firstChar(w)));
        run(w, c.id);
        EXPECT_TRUE(c.on(firstChar(w)));
        run(w, c.id);  // never turns the style off
        EXPECT_TRUE(c.on(firstChar(w)));
        w->setChangeState(QStringLiteral("1"));
        w->close();
    }
}

TEST_F(ComposeToolsTest, ColourCommandColoursTheSelectionWithTheChosenColour) {
    fMailSend* w = compose();
    ASSERT_NE(w, nullptr);
    run(w, "ID_HTML");
    // The colour dialog is modal and keeps run() from returning, so the answer is queued
    // beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(QColor(255, 0, 0));
        d->accept();
    });
    run(w, "ID_FONT_COLOR");
    EXPECT_EQ(firstChar(w).foreground().color(), QColor(255, 0, 0));
}

TEST_F(ComposeToolsTest, SizeCommandsSetTheBodysFont) {
    fMailSend* w = compose();
    ASSERT_NE(w, nullptr);
    // Neighbouring cases differ in size (24, 9, 12), so a command that did nothing would leave the
    // previous size and fail.
    const std::pair<const char*, int> cases[] = {{"ID_FONT_LARGE", 24}, {"ID_FONT_SMALL", 9}, {"ID_FONT_MIDDLE", 12}};
    for (const auto& [id, points] : cases) {
        run(w, id);
        EXPECT_EQ(body(w)->font().pointSize(), points) << id;
    }
}

} // namespace
