// The preview pane of the mail window: the shown mail's two header lines, its text body
// with marked links or its HTML body in the web view, the held-back content and the
// attachment files of the shown mail.

#include "mail/fMailMast.h"
#include "mail/mMail_history.h"
#include "mail/fMailMast_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <limits>
#include <utility>

#include "core/config/SettingsFile.h"
#include "core/log/ErrorInfo.h"
#include "core/input/cRichTextSet.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailData.h"
#include "mail/cMailMsg.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_confirm.h"
#include "mail/mMail_html.h"
#include "mail/mMail_store.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// A mail address at the start of a line. The address list's character classes hold the
// comma as a character. The start anchor only matches after a line break, so an
// address at the very start of the body (where the sender's name usually stands)
// stays unmarked.
const QString kMailPattern = QStringLiteral(R"RX(^[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\.,-]+@[0-9,A-Z,a-z][0-9,a-z,A-Z,_,\.,-]+\.(com|net|org|gov|edu|int|mil|biz|info|name|pro|af|al|dz|as|ad|ao|ai|aq|ag|ar|am|aw|ac|au|at|az|bh|bd|bb|by|bj|bm|bt|bo|ba|bw|br|io|bn|bg|bf|bi|kh|cm|ca|cv|cf|td|gg|je|cl|cn|cx|cc|co|km|cg|cd|ck|cr|ci|hr|cu|cy|cz|dk|dj|dm|do|tp|ec|eg|sv|gq|er|ee|et|fk|fo|fj|fi|fr|gf|pf|tf|fx|ga|gm|ge|de|gh|gi|gd|gp|gu|gt|gn|gw|gy|ht|hm|hn|hk|hu|is|in|id|ir|iq|ie|im|il|it|jm|jo|kz|ke|ki|kp|kr|kw|kg|la|lv|lb|ls|lr|ly|li|lt|lu|mo|mk|mg|mw|my|mv|ml|mt|mh|mq|mr|mu|yt|mx|fm|md|mc|mn|ms|ma|mz|mm|na|nr|np|nl|an|nc|nz|ni|ne|ng|nu|nf|mp|no|om|pk|pw|pa|pg|py|pe|ph|pn|pl|pt|pr|qa|re|ro|ru|rw|kn|lc|vc|ws|sm|st|sa|sn|sc|sl|sg|sk|si|sb|so|za|gs|es|lk|sh|pm|sd|sr|sj|sz|se|ch|sy|tw|tj|tz|th|bs|ky|tg|tk|to|tt|tn|tr|tm|tc|tv|ug|ua|ae|uk|us|um|uy|uz|vu|va|ve|vn|vg|vi|wf|eh|ye|yu|zm|zw|jp))RX");
const QString kWebPattern = QStringLiteral(R"RX(https?:\/\/[\w\-.,:;\/?\@&=+\$%#!]+)RX");

QString mailPatternFromSecondLine() {
    return QStringLiteral("(?<=\\n)") + kMailPattern.mid(1);
}

class NetworkImageFetch : public PreviewImageFetch {
public:
    QByteArray fetch(const QUrl& url) override {
        if (!mMail::SafeWebUrl(url.toString()).isValid())
            return {};
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setTransferTimeout(10000);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return bytes;
    }
};

PreviewImageFetch* g_fetch = nullptr;

// A shown attachments grid keeps to the preview's right edge, over the body's top,
// when the panes are resized.
class AttachGridPlace : public QObject {
public:
    AttachGridPlace(QWidget* frame, QWidget* grid, QWidget* body) : QObject(frame), m_grid(grid), m_body(body) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == parent() && m_grid->isVisible()) {
            m_grid->move(static_cast<QWidget*>(watched)->width() - m_grid->width(), m_body ? m_body->y() : 0);
            m_grid->raise();
        }
        return false;
    }

private:
    QWidget* m_grid;
    QWidget* m_body;
};

// The double-clicks on the text body reach the window with their document position.
class BodyClicks : public QObject {
public:
    BodyClicks(fMailMast* window, QTextEdit* body) : QObject(body), m_window(window), m_body(body) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (MouseInput::refused(watched, event))
            return false;
        if (ClickWatch::isDblClick(watched, event)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int position = m_body->cursorForPosition(mouse->position().toPoint()).position();
            QTimer::singleShot(0, m_window, [w = m_window, position] { w->BodyLinkClick(position); });
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QTextCursor c = m_body->cursorForPosition(mouse->position().toPoint());
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            // A marked link: underlined in the link colour, in the read-only body.
            const QTextCharFormat format = c.charFormat();
            const bool link = format.fontUnderline() && format.foreground().color() == QColor(0, 0, 255)
                              && m_body->isReadOnly();
            m_body->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        }
        return false;
    }

private:
    fMailMast* m_window;
    QTextEdit* m_body;
};

} // namespace

PreviewImageFetch& PreviewImageFetch::instance() {
    static NetworkImageFetch network;
    return g_fetch ? *g_fetch : network;
}

void PreviewImageFetch::setInstance(PreviewImageFetch* fetch) { g_fetch = fetch; }

namespace {

// What a refused picture shows: the text engine's own mark for a missing picture. A
// refused picture must come back as a picture, or the text engine reads the named file
// itself.
QImage refusedPicture() {
    static const QImage mark = [] {
        QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }();
    return mark;
}

// The documents the view shows. Its loader refuses every resource until the view takes
// it on the view's own thread, then asks the view's loader; so nothing is read while a
// worker reads the source (the plain document would read local files).
class PreviewDocument : public QTextDocument {
public:
    void setViewer(MailPreviewBrowser* viewer) { m_viewer = viewer; }

protected:
    QVariant loadResource(int type, const QUrl& url) override {
        MailPreviewBrowser* viewer = m_viewer.data();
        QVariant resource;
        if (viewer != nullptr && QThread::currentThread() == viewer->thread())
            resource = viewer->loadResource(type, url);
        if (type == ImageResource && resource.isNull())
            return refusedPicture();
        return resource;
    }

private:
    QPointer<MailPreviewBrowser> m_viewer;
};

} // namespace

// One progressive read: the source and its preparation in, the prepared text and the
// document out (made on the worker, handed over to home before the worker lets go).
struct MailPreviewBrowser::Read {
    quint64 number = 0;
    QString source;
    Prepare prepare;
    QFont font;
    QThread* home = nullptr;
    QString prepared;
    QTextDocument* document = nullptr;
    bool started = false; // on the view's thread only
};

MailPreviewBrowser::MailPreviewBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

MailPreviewBrowser::~MailPreviewBrowser() {
    m_shown->store(std::numeric_limits<quint64>::max());
    std::unique_lock lock(m_running->mutex);
    m_running->idle.wait(lock, [this] { return m_running->count == 0; });
    // Reads finished but not yet delivered: their documents live on this thread now.
    for (const auto& read : m_reads)
        delete read->document;
}

QVariant MailPreviewBrowser::loadResource(int type, const QUrl& url) {
    if (!m_remoteImages || type != QTextDocument::ImageResource)
        return {};
    const QUrl web = mMail::SafeWebUrl(url.toString());
    if (!web.isValid())
        return {};
    const QByteArray bytes = PreviewImageFetch::instance().fetch(web);
    if (bytes.isEmpty())
        return {};
    return bytes;
}

QTextDocument* MailPreviewBrowser::newDocument() const {
    auto* document = new PreviewDocument;
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    return document;
}

void MailPreviewBrowser::install(QTextDocument* document, bool keepScroll) {
    static_cast<PreviewDocument*>(document)->setViewer(this);
    const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    QTextDocument* old = m_document;
    document->setParent(this);
    setDocument(document);
    m_document = document;
    if (keepScroll) {
        horizontalScrollBar()->setValue(x);
        verticalScrollBar()->setValue(y);
    }
    // The view's first document belonged to its control, which deleted it; the ones made
    // here are the view's. A replaced one goes after the next paint (a hidden view keeps
    // it until it shows again, as it kept its source before): deleting a long document
    // takes a while and gives its memory back, the new one is seen first.
    if (old && old != document) {
        old->setParent(nullptr);
        m_dropped.emplace_back(old);
    }
}

void MailPreviewBrowser::dropOldDocuments() {
    m_dropped.clear();
}

void MailPreviewBrowser::discardPending() {
    m_shown->fetch_add(1);
    m_pending.reset();
}

void MailPreviewBrowser::setVisible(bool visible) {
    if (!visible)
        discardPending();
    QTextBrowser::setVisible(visible);
}

QString MailPreviewBrowser::showHtml(const QString& source, const Prepare& prepare) {
    discardPending();
    const qsizetype cut = source.size() > kProgressiveChars ? LeadingPartEnd(source, kLeadingChars, kProgressiveChars) : -1;
    if (cut < 0) {
        QString text = source;
        if (prepare)
            prepare(text);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QTextDocument* document = newDocument();
        document->setHtml(text);
        install(document, false);
        return text;
    }

    auto read = std::make_shared<Read>();
    read->number = m_shown->load();
    read->source = source;
    read->prepare = prepare;
    read->font = font();
    read->home = thread();
    m_pending = read;
    // The worker starts once the leading part is on the screen (paintEvent), or soon when
    // no paint comes: parsing at the same time slows the paint down, as both threads make
    // fonts, which takes the application's font lock. One read at a time: a newer source
    // waits for the one running, which is stale by then.
    QTimer::singleShot(isVisible() ? 100 : 0, this, [this, read] { startPending(read); });

    QString leading = source.left(cut);
    if (prepare)
        prepare(leading);
    // A long source needs the scroll bar anyway; shown from the start, it does not take
    // the width from the laid-out top, which would then be laid out a second time.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextDocument* document = newDocument();
    document->setHtml(leading);
    install(document, false);
    return {};
}

void MailPreviewBrowser::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    if (!m_dropped.empty())
        QTimer::singleShot(0, this, [this] { dropOldDocuments(); });
    if (m_pending && !m_pending->started)
        QTimer::singleShot(0, this, [this, read = m_pending] { startPending(read); });
}

void MailPreviewBrowser::startPending(const std::shared_ptr<Read>& read) {
    if (m_pending == read && !read->started && !m_busy)
        startRead(read);
}

void MailPreviewBrowser::startRead(const std::shared_ptr<Read>& read) {
    m_busy = true;
    read->started = true;
    m_reads.push_back(read);
    {
        const std::lock_guard lock(m_running->mutex);
        ++m_running->count;
    }
    // The application's pool: the application waits for it before it goes.
    QThreadPool::globalInstance()->start([read, shown = m_shown, running = m_running, self = this] {
        if (read->number == shown->load()) {
            QString text = read->source;
            if (read->prepare)
                read->prepare(text);
            auto* document = new PreviewDocument;
            document->setUndoRedoEnabled(false);
            document->setDefaultFont(read->font);
            document->setHtml(text);
            if (read->number == shown->load()) {
                document->moveToThread(read->home);
                read->prepared = std::move(text);
                read->document = document;
            } else {
                delete document;
            }
        }
        // The view outlives this call: its destructor waits until count is back at 0.
        QMetaObject::invokeMethod(self, [self, read] { self->readFinished(read); }, Qt::QueuedConnection);
        const std::lock_guard lock(running->mutex);
        if (--running->count == 0)
            running->idle.notify_all();
    });
}

void MailPreviewBrowser::readFinished(const std::shared_ptr<Read>& read) {
    m_busy = false;
    std::erase(m_reads, read);
    QTextDocument* document = std::exchange(read->document, nullptr);
    if (document && read->number == m_shown->load() && m_pending == read) {
        m_pending.reset();
        install(document, true);
        emit wholeShown(read->prepared, bool(read->prepare));
        return;
    }
    delete document;
    if (m_pending)
        startPending(m_pending);
}

QString MailPreviewBrowser::pendingSource() const {
    if (!m_pending)
        return {};
    QString text = m_pending->source;
    if (m_pending->prepare)
        m_pending->prepare(text);
    return text;
}

qsizetype MailPreviewBrowser::LeadingPartEnd(QStringView html, qsizetype from, qsizetype limit) {
    const auto startsWith = [&](qsizetype at, QLatin1String what) {
        return html.mid(at).startsWith(what, Qt::CaseInsensitive);
    };
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u':'; };
    bool headDone = true;
    const qsizetype n = qMin(html.size(), limit);
    for (qsizetype p = html.indexOf(u'<'); p >= 0 && p < n; p = html.indexOf(u'<', p)) {
        // A "<" that starts no tag is text.
        if (p + 1 >= html.size() || !(isNameChar(html[p + 1]) || html[p + 1] == u'/' || html[p + 1] == u'!' ||
                                      html[p + 1] == u'?')) {
            ++p;
            continue;
        }
        if (p >= from && headDone)
            return p;
        if (startsWith(p, QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), p + 4);
            if (end < 0)
                return -1;
            p = end + 3;
            continue;
        }
        // The tag's name, then its end outside quoted values.
        qsizetype q = p + 1;
        if (q < html.size() && html[q] == u'/')
            ++q;
        const qsizetype nameStart = q;
        while (q < html.size() && isNameChar(html[q]))
            ++q;
        const QString name = html.mid(nameStart, q - nameStart).toString().toLower();
        const bool closing = nameStart > p + 1;
        QChar quote;
        for (; q < html.size(); ++q) {
            const QChar c = html[q];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
        }
        if (q >= html.size())
            return -1;
        p = q + 1;
        if (name == u"head")
            headDone = closing;
        else if (name == u"body" && !closing)
            headDone = true;
        else if (!closing && (name == u"style" || name == u"script" || name == u"title" || name == u"textarea" ||
                              name == u"xmp")) {
            // Raw text up to the closing tag, which ends the block.
            const qsizetype end = html.indexOf(QStringLiteral("</") + name, p, Qt::CaseInsensitive);
            const qsizetype close = end < 0 ? -1 : html.indexOf(u'>', end);
            if (close < 0)
                return -1;
            p = close + 1;
        }
    }
    return -1;
}

QUrl mMail::SafeWebUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return {};
    return url;
}

void fMailMast::connectPreview() {
    if (auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"))) {
        body->viewport()->setMouseTracking(true);
        body->viewport()->installEventFilter(new BodyClicks(this, body));
    }
    if (auto* browser = findChild<MailPreviewBrowser*>(QStringLiteral("wbBro"))) {
        connect(browser, &QTextBrowser::anchorClicked, this, &fMailMast::PreviewLinkClick);
        // The prepared whole of a long mail reaches the source pane once the view has it.
        connect(browser, &MailPreviewBrowser::wholeShown, this, [this](const QString& text, bool prepared) {
            if (auto* source = findChild<QTextEdit*>(QStringLiteral("txtWebSource")); source && prepared)
                source->setPlainText(text);
        });
    }
    if (auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad")))
        connect(download, &QPushButton::clicked, this, &fMailMast::DownLoadClick);
    if (auto* attach = findChild<QPushButton*>(QStringLiteral("pbAttachment")))
        connect(attach, &QPushButton::clicked, this, &fMailMast::AttachmentClick);
    if (auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"))) {
        if (auto* frame = findChild<QWidget*>(QStringLiteral("frmPreview")))
            frame->installEventFilter(new AttachGridPlace(frame, grid, findChild<QTextEdit*>(QStringLiteral("txtBody"))));
        connect(grid, &FlexGrid::DblClick, this, [this, grid] {
            if (grid->MouseRow() > 0 && grid->MouseCol() > 0)
                AttachOpen(grid->Row());
        });
        // The menu is for the row under the pointer, which becomes current before it
        // shows: its items act on the current row.
        connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool&) {
            if (button != 2 || grid->MouseRow() <= 0)
                return;
            grid->setRow(grid->MouseRow());
            if (PrepareAttachMenu(grid->Row()))
                if (auto* menu = findChild<QMenu*>(QStringLiteral("mnu_Attachment")))
                    menu->popup(QCursor::pos());
        });
    }
}

qint16 fMailMast::GetAutoDownLoad() const {
    return SettingsFile(m_sysMail).readInteger(QStringLiteral("Property"), QStringLiteral("AutoDownLoad"), 1);
}

QVariant fMailMast::LenMbcs(const QString& text) const {
    return qint32(TextCodec::toCp932(text).size());
}

void fMailMast::ShowPreviewMail(int row) {
    FlexGrid& list = *m_mailList;
    if (list.Rows() <= 1)
        return;
    QAction* preview = tool(QStringLiteral("ID_PREVIEW"));
    if (preview == nullptr || !preview->isChecked())
        return;
    // Rows from 1 hold the mails (group rows have no GOID). A row below 1 asks for the
    // first mail of the list, and row 1 as the first group row of a grouped list stands
    // for row 2: a mail shown for a row the user did not pick is not taken as opened.
    int r = row;
    if (row < 1)
        for (r = 1; r < list.Rows() - 1 && mMail::GridCell(list, r, "GOID").isEmpty(); ++r) {
        }
    else if (row == 1 && mMail::GridCell(list, 1, "GOID").isEmpty())
        r = 2;
    if (r >= list.Rows())
        return;
    const QString goid = mMail::GridCell(list, r, "GOID");
    const QString folder = mMail::GridCell(list, r, "保存フォルダ");
    const QString custNo = mMail::GridCell(list, r, "顧客番号");
    if (goid.isEmpty() || folder.isEmpty() || list.RowHidden(r))
        return;
    const QString path = rowMailFile(r);
    if (!QFileInfo(AppEnv::nativePath(path)).isFile())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ResizePreviewHeader();
    });
    for (const QString& file : std::as_const(m_attachFiles))
        if (!file.isEmpty())
            QFile::remove(AppEnv::nativePath(file));
    m_attachFiles.clear();

    cMailMsg message;
    message.setReadfile(path);
    QDir().mkpath(AppEnv::nativePath(WorkFolder()));
    message.setMailFolder(WorkFolder());
    if (!message.ReadMailMessage())
        return;

    const int no = list.ColIndex(QStringLiteral("No"));
    if (row >= 1 && r == row && no >= 0 && list.CellFontBold(r, no)) {
        // Opened unread for the first time.
        try {
            if (!message.OpenCofirmAddress().isEmpty()) {
                const QDateTime now = Clock::now();
                const QString body = QStringLiteral("次のユーザーに送信されたメッセージの開封確認です : \r\n<") +
                                     (m_mailData ? m_mailData->Email() : QString()) +
                                     QStringLiteral("> : \r\nメッセージが、次の時間に開封されました : ") +
                                     now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
                mMail::SendOpenConfirm(m_sysMail, message.Subject(), message.OpenCofirmAddress(), body, m_mailData,
                                       &m_pop, &m_smtp);
            }
        } catch (const AppError&) {
        }
        try {
            mMail::SetMailFlag(goid, 1);
            RefReshNonReadCount(r, folder, custNo, goid, false, QString());
            if (QLabel* state = statusPanel(QStringLiteral("MAIL_STATE")))
                state->setText(GetListStateText());
            GetNonReadCount(false);  // the tray turns plain once no unread mail is left
        } catch (const AppError&) {
        }
    }

    if (auto* l = findChild<QLabel*>(QStringLiteral("pnlHeader(0)")))
        l->setText(QStringLiteral("　送信者： ") + message.Sender() + QStringLiteral("   宛先： ") + message.ToList());
    if (auto* l = findChild<QLabel*>(QStringLiteral("pnlHeader(1)")))
        l->setText(QStringLiteral("　件名  ： ") + message.Subject());
    auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"));
    auto* source = findChild<QTextEdit*>(QStringLiteral("txtWebSource"));
    auto* browser = findChild<MailPreviewBrowser*>(QStringLiteral("wbBro"));
    if (body)
        body->setPlainText(message.TextBody());

    qint16 autoDownLoad = 0;
    bool html = message.MailType() != 0;
    // An HTML mail is shown only with its forbidden tags neutralised: when they cannot be
    // read, the error is shown and the mail as text, never its own source in the view.
    QStringList forbidden;
    if (html) {
        try {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db, true);
            autoDownLoad = GetAutoDownLoad();
            forbidden = mMail::ForbiddenTags(db);
            db.close();
        } catch (const AppError& e) {
            html = false;
            showError(e, {.title = QStringLiteral("メールプレビュー"), .lineBreak = QStringLiteral("\r\n"),
                          .procedure = QStringLiteral("fMailMast.ShowPreviewMail"), .parent = this});
            if (body && message.TextBody().isEmpty())
                body->setPlainText(QTextDocumentFragment::fromHtml(message.HtmlBody()).toPlainText());
        }
    }
    if (html) {
        if (body)
            body->setVisible(false);
        QString text = message.HtmlBody();
        bool reading = false;
        // The preparation takes the forbidden tags along, so that a worker can run it.
        const MailPreviewBrowser::Prepare prepare = [tags = forbidden, autoDownLoad](QString& t) {
            mMail::MakeSafeHtmlPreview(tags, t, autoDownLoad);
        };
        try {
            if (browser) {
                browser->setRemoteImagesAllowed(autoDownLoad != 1);
                // Shown first, so that the new source is laid out once, at the view's width.
                browser->setVisible(true);
                text = browser->showHtml(text, prepare);
                reading = browser->reading();
            } else {
                prepare(text);
            }
        } catch (const AppError&) {
        }
        // The source pane shows what the view got; for a long source once the view has
        // the whole.
        if (source) {
            if (reading)
                source->clear();
            else
                source->setPlainText(text);
        }
    } else {
        // The hidden view lets its source go.
        if (browser)
            browser->showHtml(QString());
        if (source)
            source->setPlainText(message.HtmlBody());
        if (body)
            body->setVisible(true);
        if (browser)
            browser->setVisible(false);
        SetBodyLink();
    }

    // A collapsed pane gets half of the list's height.
    if (auto* right = findChild<QSplitter*>(QStringLiteral("ssSplitRight"))) {
        QList<int> sizes = right->sizes();
        if (sizes.size() == 3 && sizes[2] == 0) {
            const int half = sizes[1] / 2;
            sizes[2] = sizes[1] - half;
            sizes[1] = half;
            right->setSizes(sizes);
        }
    }

    auto* attach = findChild<QPushButton*>(QStringLiteral("pbAttachment"));
    if (message.AttechmentsCount() < 1) {
        if (attach)
            attach->setVisible(false);
    } else {
        for (qint16 i = 0; i < message.AttechmentsCount(); ++i)
            m_attachFiles << message.GetAttechmentsPath(i).toString();
        if (attach)
            attach->setVisible(true);
    }
    if (auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad")))
        download->setVisible(html && autoDownLoad == 1);
    if (m_mailRead)
        list.setFocus();
}

void fMailMast::ResizePreviewHeader() {
    auto* frame = findChild<QWidget*>(QStringLiteral("frmPreview"));
    auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad"));
    auto* attach = findChild<QPushButton*>(QStringLiteral("pbAttachment"));
    if (!frame || !download || !attach)
        return;
    const bool d = !download->isHidden();
    const bool a = !attach->isHidden();
    const int button = attach->width();  // the two buttons share one size
    const int w = !d && !a ? frame->width() : (d && a ? frame->width() - 2 * button : frame->width() - button);
    for (const QString& name : {QStringLiteral("pnlHeader(0)"), QStringLiteral("pnlHeader(1)")})
        if (auto* l = findChild<QLabel*>(name))
            l->setMaximumWidth(qMax(0, w));
}

void fMailMast::SetBodyLink() {
    auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"));
    if (!body)
        return;
    WaitPointer restore;
    const int caret = body->textCursor().position();
    cRichTextSet marker;
    marker.setPattern(QLatin1Char('(') + mailPatternFromSecondLine() + QLatin1Char(')'));
    marker.setPattern(QLatin1Char('(') + kWebPattern + QLatin1Char(')'));
    marker.FuncLinkSet(body);
    QTextCursor c = body->textCursor();
    c.setPosition(qMin(caret, body->document()->characterCount() - 1));
    body->setTextCursor(c);
}

void fMailMast::BodyLinkClick(int position) {
    auto* guard = findChild<QTimer*>(QStringLiteral("timLoopClick"));
    auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"));
    if (!body || (guard && guard->isActive()))
        return;
    try {
        QTextCursor c(body->document());
        c.setPosition(qBound(0, position, body->document()->characterCount() - 1));
        QTextCursor next = c;
        next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        if (!c.charFormat().fontUnderline() && !next.charFormat().fontUnderline())
            return;
        cRichTextSet marker;
        marker.setPattern(QLatin1Char('(') + mailPatternFromSecondLine() + QLatin1Char(')'));
        marker.setPattern(QLatin1Char('(') + kWebPattern + QLatin1Char(')'));
        marker.setStartPosition(c.position());
        const QString link = marker.FuncGetLink(body);
        if (link.isEmpty())
            return;
        if (guard)
            guard->start();
        OpenLinkText(link);
        if (link.contains(QStringLiteral("http://"), Qt::CaseInsensitive)
            || link.contains(QStringLiteral("https://"), Qt::CaseInsensitive))
            body->viewport()->setCursor(Qt::IBeamCursor); // the body's default pointer again
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("リンク取得エラー"), this);
    }
}

void fMailMast::OpenLinkText(const QString& link) {
    if (link.contains(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        link.contains(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        // Only a well-formed web address reaches the desktop; a failed open is not reported.
        const QUrl url = mMail::SafeWebUrl(link);
        if (url.isValid())
            Launcher::instance().openUrl(url);
        return;
    }
    fMailSendRequest request;
    request.MailSendType = 3;
    request.Mode = 0;
    request.FixedSendTo = false;
    request.ToList = link;
    if (auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner")))
        request.OwnerVisibleMode = owner->isChecked() ? 1 : 0;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}

void fMailMast::PreviewLinkClick(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto") {
        const QString address = url.path();
        if (!address.isEmpty() && !address.contains(QLatin1Char('\n')))
            OpenLinkText(address);
        return;
    }
    if (scheme == u"http" || scheme == u"https")
        OpenLinkText(url.toString());
}

void fMailMast::DownLoadClick() {
    auto* source = findChild<QTextEdit*>(QStringLiteral("txtWebSource"));
    auto* browser = findChild<MailPreviewBrowser*>(QStringLiteral("wbBro"));
    if (source) {
        // While the whole is still being read the source pane is not filled yet.
        QString text = browser && browser->reading() ? browser->pendingSource() : source->toPlainText();
        text.remove(mMail::kBlockMarker.toString());
        source->setPlainText(text);
        if (browser) {
            browser->setRemoteImagesAllowed(true);
            browser->showHtml(text);
        }
    }
    if (auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad")))
        download->setVisible(false);
    ResizePreviewHeader();
}
