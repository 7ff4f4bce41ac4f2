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
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/input/cRichTextSet.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailData.h"
#include "mail/cMailMsg.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_confirm.h"
#include "mail/mMail_html.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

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

// The double-clicks on the text body reach the window with their document position.
class BodyClicks : public QObject {
public:
    BodyClicks(fMailMast* window, QTextEdit* body) : QObject(body), m_window(window), m_body(body) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int position = m_body->cursorForPosition(mouse->position().toPoint()).position();
            QTimer::singleShot(0, m_window, [w = m_window, position] { w->BodyLinkClick(position); });
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QTextCursor c = m_body->cursorForPosition(mouse->position().toPoint());
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const bool link = c.charFormat().fontUnderline() && m_body->isReadOnly();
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

MailPreviewBrowser::MailPreviewBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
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
    if (auto* browser = findChild<MailPreviewBrowser*>(QStringLiteral("wbBro")))
        connect(browser, &QTextBrowser::anchorClicked, this, &fMailMast::PreviewLinkClick);
    if (auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad")))
        connect(download, &QPushButton::clicked, this, &fMailMast::DownLoadClick);
    if (auto* attach = findChild<QPushButton*>(QStringLiteral("pbAttachment")))
        connect(attach, &QPushButton::clicked, this, &fMailMast::AttachmentClick);
    if (auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"))) {
        connect(grid, &FlexGrid::DblClick, this, [this, grid] {
            if (grid->MouseRow() > 0 && grid->MouseCol() > 0)
                AttachOpen(grid->Row());
        });
        connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool&) {
            if (button == 2 && PrepareAttachMenu(grid->Row()))
                if (auto* menu = findChild<QMenu*>(QStringLiteral("mnu_Attachment")))
                    menu->popup(QCursor::pos());
        });
        if (QAction* open = findChild<QAction*>(QStringLiteral("mnu_AttachOpen")))
            connect(open, &QAction::triggered, this, [this, grid] { AttachOpen(grid->Row()); });
        if (QAction* save = findChild<QAction*>(QStringLiteral("mnu_AttachSave")))
            connect(save, &QAction::triggered, this, [this, grid] { AttachSaveAs(grid->Row()); });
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
    // first mail of the list, which is shown but not taken as opened by the user.
    int r = row;
    if (row < 1)
        for (r = 1; r < list.Rows() - 1 && mMail::GridCell(list, r, "GOID").isEmpty(); ++r) {
        }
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
    if (row >= 1 && no >= 0 && list.CellFontBold(r, no)) {
        // Opened unread for the first time.
        try {
            if (!message.OpenCofirmAddress().isEmpty()) {
                const QDateTime now = QDateTime::currentDateTime();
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
    const bool html = message.MailType() != 0;
    if (html) {
        if (body)
            body->setVisible(false);
        QString text = message.HtmlBody();
        try {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db, true);
            autoDownLoad = GetAutoDownLoad();
            try {
                mMail::MakeSafeHtmlPreview(db, text, autoDownLoad);
            } catch (const AppError&) {
            }
            if (browser) {
                browser->setRemoteImagesAllowed(autoDownLoad != 1);
                browser->setHtml(text);
                browser->setVisible(true);
            }
        } catch (const AppError&) {
        }
        // The source pane shows what the view got (the mail's own source when the
        // preparation could not start).
        if (source)
            source->setPlainText(text);
    } else {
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
    const int button = qMax(download->sizeHint().width(), attach->sizeHint().width());
    const int w = !d && !a ? frame->width() : (d && a ? frame->width() - 2 * button : frame->width() - button);
    for (const QString& name : {QStringLiteral("pnlHeader(0)"), QStringLiteral("pnlHeader(1)")})
        if (auto* l = findChild<QLabel*>(name))
            l->setMaximumWidth(qMax(0, w));
}

void fMailMast::SetBodyLink() {
    auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"));
    if (!body)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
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
        QString text = source->toPlainText();
        text.remove(mMail::kBlockMarker.toString());
        source->setPlainText(text);
        if (browser) {
            browser->setRemoteImagesAllowed(true);
            browser->setHtml(text);
        }
    }
    if (auto* download = findChild<QPushButton*>(QStringLiteral("pbDownLoad")))
        download->setVisible(false);
    ResizePreviewHeader();
}
