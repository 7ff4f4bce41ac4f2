// The body of the compose window beyond loading it: text and HTML views, the format
// and font commands, link marking of a shown mail and opening a double-clicked link,
// the answer commands, and the toolbar's command dispatch.

#include "mail/compose/fMailSend.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "core/dialogs/cChooseColor.h"
#include "core/input/mTextBoxAPI.h"
#include "core/os/mGuid.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/compose/fMailPrintRequest.h"
#include "mail/compose/fMailPropertyRequest.h"
#include "mail/IMailLinks.h"
#include "mail/ISignMast.h"
#include "mail/fMailMast_preview.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_confirm.h"
#include "mail/mMail_list.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// A mail address begins a line; the domain ends in one of the listed top-level names.
const QString kMailPattern = QStringLiteral(
    "^[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\\.,-]+@[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\\.,-]+\\.(com|net|org|gov|edu|int|mil|biz|info|name|pro|af|al|dz|as|ad|ao|ai|aq|ag|ar|am|aw|ac|au|at|az|bh|bd|bb|by|bj|bm|bt|bo|ba|bw|br|io|bn|bg|bf|bi|kh|cm|ca|cv|cf|td|gg|je|cl|cn|cx|cc|co|km|cg|cd|ck|cr|ci|hr|cu|cy|cz|dk|dj|dm|do|tp|ec|eg|sv|gq|er|ee|et|fk|fo|fj|fi|fr|gf|pf|tf|fx|ga|gm|ge|de|gh|gi|gd|gp|gu|gt|gn|gw|gy|ht|hm|hn|hk|hu|is|in|id|ir|iq|ie|im|il|it|jm|jo|kz|ke|ki|kp|kr|kw|kg|la|lv|lb|ls|lr|ly|li|lt|lu|mo|mk|mg|mw|my|mv|ml|mt|mh|mq|mr|mu|yt|mx|fm|md|mc|mn|ms|ma|mz|mm|na|nr|np|nl|an|nc|nz|ni|ne|ng|nu|nf|mp|no|om|pk|pw|pa|pg|py|pe|ph|pn|pl|pt|pr|qa|re|ro|ru|rw|kn|lc|vc|ws|sm|st|sa|sn|sc|sl|sg|sk|si|sb|so|za|gs|es|lk|sh|pm|sd|sr|sj|sz|se|ch|sy|tw|tj|tz|th|bs|ky|tg|tk|to|tt|tn|tr|tm|tc|tv|ug|ua|ae|uk|us|um|uy|uz|vu|va|ve|vn|vg|vi|wf|eh|ye|yu|zm|zw|jp)");
const QString kWebPattern = QStringLiteral("https?://[\\w\\-.,:;/?@&=+$%#!]+");

// Compiled once: the body is searched again on each of its changes.
const QRegularExpression& mailExpression() {
    static const QRegularExpression re(kMailPattern, QRegularExpression::CaseInsensitiveOption |
                                                         QRegularExpression::MultilineOption);
    return re;
}
const QRegularExpression& webExpression() {
    static const QRegularExpression re(kWebPattern, QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The caption is taken by value because QString::replace edits in place. When the searched marker
// does not occur in the title, the title comes back unchanged.
QString replaceCaption(QString caption, const QString& from, const QString& to) { return caption.replace(from, to); }

} // namespace

// Any id other than ID_HTML_BODY selects the text view.
void fMailSend::SwitchBodyView(const QString& id) {
    const bool html = id == QLatin1String("ID_HTML_BODY");
    // The browser's present remote image setting is passed back in, so changing the view neither
    // allows nor blocks pictures anew.
    showBodyView(html, m_browser->remoteImagesAllowed());
    // Printing is offered for the text view only; the print command takes its body from the text
    // box, not from the browser.
    m_toolBar->setEnabled(QStringLiteral("ID_PRINT"), !html);
    setWindowTitle(html ? replaceCaption(windowTitle(), QStringLiteral("（テキスト形式）"), QStringLiteral("（ＨＴＭＬ形式）"))
                        : replaceCaption(windowTitle(), QStringLiteral("（ＨＴＭＬ形式）"), QStringLiteral("（テキスト形式）")));
}

// Works in two passes: the whole body is first reset to black without underline, then each match
// is coloured. The underline set here is what LinkMarkedAt later looks for when the body is
// double-clicked, so the two must change together.
void fMailSend::MarkBodyLinks() {
    // Re-entrancy guard: colouring the links changes the body again.
    if (m_linkGuard)
        return;
    m_linkGuard = true;
    WaitPointer wait;
    const int caret = m_body->textCursor().position();
    // The matches are found in this plain copy but applied as document positions. That works
    // because toPlainText gives one character for each document position, a paragraph end becoming
    // one line feed.
    const QString text = m_body->toPlainText();
    // A separate cursor on the document does the formatting, so the visible caret and selection of
    // the text box are not used for it.
    QTextCursor all(m_body->document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(QColor(Qt::black));
    plain.setFontUnderline(false);
    // Clearing everything first removes the mark from text that has stopped being a link through
    // an edit. Merging touches just the colour and the underline, so bold, italic and size stay.
    all.mergeCharFormat(plain);
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    for (const QRegularExpression& re : {mailExpression(), webExpression()}) {
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // An address at the very start of the body is no link (it follows the
            // formatting of the first source line).
            if (re.pattern() == kMailPattern && m.capturedStart() == 0)
                continue;
            QTextCursor c(m_body->document());
            c.setPosition(int(m.capturedStart()));
            c.setPosition(int(m.capturedEnd()), QTextCursor::KeepAnchor);
            c.mergeCharFormat(link);
        }
    }
    // characterCount includes the closing paragraph mark, so the last valid caret position is one
    // less: "abc" counts 4 and allows positions 0 to 3. textCursor returns a copy, which is why
    // the moved cursor has to be set back into the text box.
    QTextCursor back = m_body->textCursor();
    back.setPosition(qMin(caret, int(m_body->document()->characterCount() - 1)));
    m_body->setTextCursor(back);
    // Released last, after the caret is set, so that no change made above can start a second
    // marking run.
    m_linkGuard = false;
}

// In a mode other than 1 the text is just set. In mode 1 the page size is taken away during the
// change and put back afterwards, and the information panel is refreshed at the end.
void fMailSend::ShowBodyText(const QString& text) {
    if (Mode != 1) {
        m_body->setPlainText(text);
        return;
    }
    // A shown mail's body is laid out once, after its links are marked: while the
    // document has no page size it keeps no layout, and each change of format would
    // otherwise lay the whole body out again.
    QTextDocument* doc = m_body->document();
    // The size must be read before it is zeroed, since the document keeps no copy of the earlier
    // value to return to.
    const QSizeF page = doc->pageSize();
    doc->setPageSize(QSizeF(0, 0));
    m_body->setPlainText(text);
    doc->setPageSize(page);
    // The whole body laid out, as the marking left it: the panel counts displayed lines.
    doc->documentLayout()->documentSize();
    m_info->setText(mTextBoxAPI::GetCaretInfoText(m_body));
}

// Returns the link text touching the given position, or an empty string. It searches the text with
// the same expressions and the same exception for offset 0 as MarkBodyLinks, so what is found here
// agrees with what is shown as a link.
QString fMailSend::LinkAt(const QString& text, int position) {
    QString found;
    for (const QRegularExpression& re : {mailExpression(), webExpression()}) {
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (re.pattern() == kMailPattern && m.capturedStart() == 0)
                continue;
            // Both ends count: for a link covering offsets 10 to 19, capturedEnd is 20, and a
            // caret at 20, just behind the last character, still finds it. The loop goes on after
            // a hit, so the later match is kept.
            if (position >= m.capturedStart() && position <= m.capturedEnd())
                found = m.captured(0); // a web match wins over a mail match
        }
    }
    return found;
}

// Walks the fragments of the block holding the position, a fragment being a run of text with one
// format. With blueToo the link colour of MarkBodyLinks is required as well as the underline.
bool fMailSend::LinkMarkedAt(int position, bool blueToo) const {
    QTextDocument* doc = m_body->document();
    const QTextBlock block = doc->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // Here the end is exclusive, unlike in LinkAt: a fragment at 10 with length 10 covers 10
        // to 19, and position 20 is judged by the fragment that follows.
        if (!f.isValid() || position < f.position() || position >= f.position() + f.length())
            continue;
        const QTextCharFormat format = f.charFormat();
        return format.fontUnderline() && (!blueToo || format.foreground().color() == QColor(0, 0, 255));
    }
    // Reached for an empty line or a position at the end of its block, where no fragment covers
    // the position.
    return false;
}

// Two tests must agree before anything opens: the format at the position has to be underlined, and
// the text there has to match a link expression. Underlined text that is no address ends at the
// empty link.
void fMailSend::BodyDoubleClicked(int position) {
    if (m_linkTimer.isActive() || !LinkMarkedAt(position, false))
        return;
    const QString link = LinkAt(m_body->toPlainText(), position);
    if (link.isEmpty())
        return;
    // Started before the link is opened, so that further double-clicks are dropped while the timer
    // runs, even those arriving while OpenLink shows a message.
    m_linkTimer.start(2000);
    OpenLink(link);
}

// Sorts the text into a web address or a mail address. Web addresses go to the desktop, mail
// addresses open a new compose window, and text that fits neither is dropped without a message. An
// AppError raised on the way is shown to the user instead of leaving the method.
void fMailSend::OpenLink(const QString& link) {
    try {
        if (link.contains(QLatin1String("http://"), Qt::CaseInsensitive) ||
            link.contains(QLatin1String("https://"), Qt::CaseInsensitive)) {
            // Only a well-formed web address goes to the desktop, never through a shell.
            const QUrl url(link, QUrl::StrictMode);
            const QString scheme = url.scheme().toLower();
            if (url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https"))
                Launcher::instance().openUrl(url);
            // Returns for a rejected address too, so text containing a web address is never tried
            // as a mail address.
            return;
        }
        QString address = link;
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            address = address.mid(7).section(QLatin1Char('?'), 0, 0);
        // A colon left over at this point means some other scheme, or more than a bare address,
        // and the text is refused.
        if (!mailExpression().match(address).hasMatch() || address.contains(QLatin1Char(':')))
            return;
        fMailSendRequest request;
        request.Mode = 0;
        request.MailSendType = 3;
        request.ToList = address;
        request.Modal = m_modal;
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("リンク取得エラー"), this);
    }
}

// Builds a new compose window from the shown mail. Kind 4 answers the sender, 6 answers everybody,
// and any other value, 5 from the toolbar, forwards with both address lists left unset. The fields
// are filled first and Form_Load runs last, so that it finds them in place.
void fMailSend::OpenAnswerWindow(int kind) {
    cMailProperty options;
    options.setSysMailPath(m_sysMail);
    options.MailPropertyRead();
    auto* w = new fMailSend;
    w->KeltoMailerOnly = true;
    w->ReadMailData = ReadMailData;
    w->MailSendType = kind;
    w->Mode = 0;
    w->FixedSendTo = false;
    QString prefix = QStringLiteral("Re: ");
    // Stays empty without mail data, and the own address is then not filtered out of the To list.
    const QString own = m_mailData ? m_mailData->Email() : QString();
    // skipKnown: also drop the own address and entries already in the text (the To list);
    // the Cc list drops only empty entries.
    const auto addEntries = [](QString& into, const QString& list, const QString& skip, bool skipKnown) {
        for (const QString& entry : list.split(QLatin1Char(';'))) {
            if (entry.trimmed().isEmpty() ||
                (skipKnown && ((!skip.isEmpty() && entry.trimmed() == skip) || into.contains(entry.trimmed()))))
                continue;
            into += (into.isEmpty() ? QString() : QStringLiteral("; ")) + entry;
        }
    };
    // A reply-to address takes precedence over the From address.
    const QString sender = m_replyTo->text().isEmpty() ? m_from->text() : m_replyTo->text();
    if (kind == 4) {
        w->ToList = sender;
    } else if (kind == 6) {
        QString to = MailState == 3 ? QString() : sender;
        addEntries(to, ToList, own, true);
        w->ToList = to;
        QString cc;
        addEntries(cc, CcList, QString(), false);
        w->CcList = cc;
    } else {
        prefix = QStringLiteral("Fw: ");
    }
    // Must come after the branches above, since forwarding changes the prefix there.
    w->Subject = SysLib::QuoteLines(m_subject->text(), prefix);
    QString subject, templ;
    mMail::ChooseTemplateSign(0, 1, subject, templ, QString(), QString(), false, false, -1, -1, false, false);
    const QString quoted =
        options.AutoIndent() == 1 ? QuoteBody(m_body->toPlainText(), options.IndentWay()) : m_body->toPlainText();
    // The order is template, header of the original mail, then its text. The line break is added
    // only with a template, so without one the body begins directly with the header.
    w->Body = (templ.isEmpty() ? QString() : templ + QStringLiteral("\r\n")) + mMail::MakeOriginalMessageHeader(ReadMailData) +
              quoted;
    w->NonReadMail = true;
    w->Form_Load();
}

namespace {

// Follows whether the R key is held, from every key event of the program (a shortcut
// takes the key press itself, so its override event counts as well).
class ReplyKeyWatch : public QObject {
public:
    bool held = false;

protected:
    // Sees the events of every object because it is installed on the application. One key press
    // may pass several times on its way through the widgets, which does no harm as it sets the
    // same value again. No event is consumed here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride || t == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Repeats are skipped because a held key can arrive as alternating releases and
            // presses, which would make the flag flicker.
            if (key->key() == Qt::Key_R && !key->isAutoRepeat())
                held = t != QEvent::KeyRelease;
        } else if (t == QEvent::ApplicationDeactivate) {
            // Once the program is inactive, the release of R goes to another program and would
            // never be seen here, leaving the flag set.
            held = false;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Created at the first call made while an application object exists, and reused afterwards. The
// application becomes its parent and so deletes it. Before that the result is null, which
// replyKeyHeld takes as not held.
ReplyKeyWatch* replyKeyWatch() {
    static ReplyKeyWatch* watch = nullptr;
    if (watch == nullptr && qApp != nullptr) {
        watch = new ReplyKeyWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
    return watch;
}

} // namespace

// Installs the watch ahead of time: an R already pressed before the filter exists would go
// unnoticed.
void fMailSend::watchReplyKey() { replyKeyWatch(); }

bool fMailSend::replyKeyHeld() {
    const ReplyKeyWatch* watch = replyKeyWatch();
    return watch != nullptr && watch->held;
}

// Runs the command belonging to a toolbar id. The branches exclude each other, and an id that
// matches none of them does nothing.
void fMailSend::dispatchTool(const QString& id) {
    if (id == QLatin1String("ID_MAIL_SEND")) {
        if (IsToSendMail || isEachSend)
            WriteEachSendJob();
        else
            SendMail();
    } else if (id == QLatin1String("ID_MAIL_RETURN")) {
        // Shift, Ctrl and R held together (Ctrl+Shift+R, or a click while they are
        // held) answer everybody.
        const bool all = (QApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ==
                             (Qt::ShiftModifier | Qt::ControlModifier) &&
                         replyKeyHeld();
        OpenAnswerWindow(all ? 6 : 4);
    } else if (id == QLatin1String("ID_MAIL_ALL_RETURN")) {
        OpenAnswerWindow(6);
    } else if (id == QLatin1String("ID_MAIL_TRANSPORT")) {
        OpenAnswerWindow(5);
    } else if (id == QLatin1String("ID_ADD_FILE")) {
        AddAttachmentByDialog();
    } else if (id == QLatin1String("ID_HEADER")) {
        ShowHeaderPane(2);
    } else if (id == QLatin1String("ID_NON_HEADER")) {
        HideHeaderPane();
    } else if (id == QLatin1String("ID_MOVE_UP") || id == QLatin1String("ID_MOVE_DOWN")) {
        MoveMail(id == QLatin1String("ID_MOVE_UP") ? -1 : 1);
    } else if (id == QLatin1String("ID_DELETE")) {
        DeleteStoredMail();
    } else if (id == QLatin1String("ID_PIN")) {
        FlagChanged();
    } else if (id == QLatin1String("ID_SIGN") || id == QLatin1String("ID_TEMPLATE")) {
        InsertSignOrTemplate(id == QLatin1String("ID_TEMPLATE"));
    } else if (id == QLatin1String("ID_FONT_COLOR")) {
        ChooseBodyColor();
    } else if (id == QLatin1String("ID_CLOSE")) {
        close();
    } else if (id == QLatin1String("ID_TEXT_BODY") || id == QLatin1String("ID_HTML_BODY")) {
        SwitchBodyView(id);
    } else if (id == QLatin1String("ID_TEXT") || id == QLatin1String("ID_HTML")) {
        const bool html = id == QLatin1String("ID_HTML");
        // Modes 0 and 2 count as writing. For them ID_HTML enables the four font tools and leaves
        // the view alone; in other modes it keeps those tools disabled and shows the browser.
        const bool writing = Mode == 0 || Mode == 2;
        for (const char* tool : {"ID_FONT_UNDERLINE", "ID_FONT_COLOR", "ID_FONT_ITALIC", "ID_FONT_BOLD"})
            m_toolBar->setEnabled(QString::fromLatin1(tool), html && writing);
        // Text shows the text box; HTML shows the browser only while a stored mail is read
        // (a written mail keeps its body in the text box). Remote pictures stay off here:
        // the shown mail's own setting is applied once it is read in full.
        if (!html)
            showBodyView(false, false);
        else if (!writing)
            showBodyView(true, false);
    } else if (id == QLatin1String("ID_FONT_LARGE") || id == QLatin1String("ID_FONT_MIDDLE") ||
               id == QLatin1String("ID_FONT_SMALL")) {
        QFont font = m_body->font();
        font.setPointSize(id == QLatin1String("ID_FONT_LARGE") ? 24 : id == QLatin1String("ID_FONT_MIDDLE") ? 12 : 9);
        m_body->setFont(font);
        SetWrapMargin();
    } else if (id == QLatin1String("ID_FONT_BOLD") || id == QLatin1String("ID_FONT_ITALIC") ||
               id == QLatin1String("ID_FONT_UNDERLINE")) {
        // The format carries only the one property set below, so merging it keeps the colour and
        // the other styles of the text.
        QTextCharFormat f;
        if (id == QLatin1String("ID_FONT_BOLD"))
            f.setFontWeight(QFont::Bold);
        else if (id == QLatin1String("ID_FONT_ITALIC"))
            f.setFontItalic(true);
        else
            f.setFontUnderline(true);
        m_body->mergeCurrentCharFormat(f);
    } else if (id == QLatin1String("ID_PRINT")) {
        fMailPrintRequest r;
        r.User = m_mailData ? m_mailData->User() : QString();
        r.Subject = m_subject->text();
        r.Send = m_from->text();
        r.ToList = m_sendTo->text();
        r.CcList = m_cc->text();
        r.BccList = m_bcc->text();
        // text() returns a copy, so removing the caption in front of the date does not alter the
        // label on screen.
        r.sendDate = m_state->text().remove(QStringLiteral("送信日時： "));
        for (int i = 0; i < m_attach->count(); ++i)
            r.AttachFiles << m_attach->item(i)->data(Qt::UserRole + 1).toString();
        // Tag 1 prints as high and 5 as low; for any other value the property stays unset, whereas
        // the property window below shows it as normal.
        const QString code = m_property->property("Tag").toString();
        if (code == QLatin1String("1"))
            r.Property = QStringLiteral("高");
        else if (code == QLatin1String("5"))
            r.Property = QStringLiteral("小");
        r.Body = m_body->toPlainText();
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, r, window);
    } else if (id == QLatin1String("ID_MAIL_PROPERTY")) {
        fMailPropertyRequest r;
        r.Subject = m_subject->text();
        r.SendFrom = m_from->text();
        r.Attachments = QString::number(m_attach->count());
        const QString code = m_property->property("Tag").toString();
        r.Property = code == QLatin1String("1") ? QStringLiteral("高") : code == QLatin1String("5") ? QStringLiteral("小")
                                                                                                  : QStringLiteral("通常");
        r.Header = m_header->toPlainText();
        const QFileInfo stored(AppEnv::nativePath(ReadMailData));
        // The path is empty for a mail without a stored file, and the file may also be gone; both
        // cases show size 0 and an unknown folder.
        if (!ReadMailData.isEmpty() && stored.isFile()) {
            r.Size = mMail::FormatMailSize(qint32(stored.size()));
            r.SaveFolder = ReadMailData;
        } else {
            r.Size = QStringLiteral("0");
            r.SaveFolder = QStringLiteral("不明");
        }
        r.ReadMailTime = m_state->property("Tag").toString();
        r.SendMailTime = m_state->text().remove(QStringLiteral("送信日時： "));
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, r, window);
    } else if (id == QLatin1String("ID_BACKUP") && !m_tag.isEmpty()) {
        // Switching on picks a new file name with a fresh GUID and takes the lock. Switching off
        // removes the file, releases the lock and clears the name, so that switching off again
        // finds nothing to do.
        if (m_toolBar->toolState(id) == 1) {
            DeleteFile = AppFolder() + m_mailFolder + QStringLiteral("未送信フォルダ\\") + mGuid::CreateGuidString() + QStringLiteral(".rl");
            holdBackupLock();
        } else if (!DeleteFile.isEmpty()) {
            QFile::remove(AppEnv::nativePath(DeleteFile));
            releaseBackupLock();
            DeleteFile.clear();
        }
    }
}

// Inserts the chosen text at the caret. A choice with an empty body ends the method, and then a
// template's subject is not inserted either.
void fMailSend::InsertSignOrTemplate(bool templ) {
    const ISignMast::Choice chosen = ISignMast::choose(this, templ ? 1 : 2);
    if (chosen.Body.isEmpty())
        return;
    const auto replaceKeys = [](const QString& text) {
        IMailLinks* links = IMailLinks::instance();
        // Without a links object the text is used as it is, its keys left unreplaced.
        return links ? links->replaceFixedKeys(text) : text;
    };
    const QString body = m_body->toPlainText();
    // Text and caret are both read before setPlainText, which resets the caret. With body "abcd",
    // caret 2 and chosen text "X" the result is "abXcd".
    const int caret = m_body->textCursor().position();
    // The keys are replaced in the joined text, so keys that already stood in the body are
    // replaced along with those of the inserted part.
    m_body->setPlainText(replaceKeys(body.left(caret) + chosen.Body + body.mid(caret)));
    if (templ) {
        const QString subject = m_subject->text();
        const int at = m_subject->cursorPosition();
        m_subject->setText(replaceKeys(subject.left(at) + chosen.Subject + subject.mid(at)));
    }
}

void fMailSend::ChooseBodyColor() {
    // Any failure leaves the selection as it was.
    try {
        const QColor current = m_body->textCursor().charFormat().foreground().color();
        cChooseColor dialog;
        dialog.setFileName(AppFolder() + QStringLiteral("system\\SysInf.ini"));
        dialog.setFlags(3);
        // The dialog takes the colour as one number with red in the lowest byte, then green, then
        // blue: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. The chosen value is
        // taken apart in the same order below.
        dialog.setColor(qint32(current.red() | (current.green() << 8) | (current.blue() << 16)));
        if (!dialog.ShowColor(this, false))
            return;
        const qint32 c = dialog.Color();
        QTextCharFormat f;
        f.setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        // Applies to the selection, or without one to the text typed next; only the colour
        // changes.
        m_body->mergeCurrentCharFormat(f);
    } catch (...) {
    }
}
