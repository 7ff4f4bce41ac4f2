// fStpPreSend: controls, opening, the preview query, header and tab choice, closing.
// The document and stored-mail panes are in fStpPreSend_mail.cpp.

#include "stepmail/presend/fStpPreSend.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "core/config/CurrentRecipient.h"
#include "core/dialogs/dTextFind2.h"
#include "core/input/cRichTextSet.h"
#include "core/input/mTextBoxAPI.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "fixedkey/IFixedKeyText.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/fStpPreSendRequest.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCaption = QStringLiteral("配信原稿プレビュー - ステップメール");

// Whole pixels covering the twips.
int pixels(int twips) {
    // Adding one less than the divisor makes the integer division round up, so a window or margin
    // never comes out smaller than its twips ask for. At 15 twips per pixel, for example, 180
    // gives 194 / 15 = 12 and 181 gives 195 / 15 = 13. This holds for zero and positive input
    // only.
    return (twips + TwipsPerPixel - 1) / TwipsPerPixel;
}

QTextEdit* pane(const QString& name, QWidget* parent, bool oneLine) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setReadOnly(true);
    // Read-only, but the caret can be placed and text selected.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines break only at the text's own line breaks.
    box->setLineWrapMode(QTextEdit::NoWrap);
    // A one-line pane gets no scroll bars, because a horizontal bar would cover the single text
    // line. Longer text is still reachable by moving the caret or selecting.
    if (oneLine) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFixedHeight(box->fontMetrics().height() + 14);
    }
    return box;
}

VbTextBox* headerField(const QString& name, QWidget* parent) {
    auto* box = new VbTextBox(name, parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds the controls and reads nothing: the ids of the send are still 0 here and are assigned by
// the opener before Show.
fStpPreSend::fStpPreSend(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("fStpPreSend"));
    // Closing the window also deletes it, so a pointer to the preview must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    createControls();
}

fStpPreSend::~fStpPreSend() = default;

void fStpPreSend::registerWindow() {
    WindowRegistry::registerFactory<fStpPreSendRequest>(
        [](const FeatureRequest& from, const fStpPreSendRequest& r) -> QWidget* {
            // The parent falls back to the menu window when the request names no owner. The ids
            // have to be assigned before Show, because Show runs Form_Load, which queries with
            // them at once.
            auto* w = new fStpPreSend(r.Owner != nullptr ? r.Owner : from.menu);
            w->custlistId = r.custlistId;
            w->serialNo = r.serialNo;
            w->OwnerHandle = r.Owner;
            w->Show();
            return w;
        });
}

void fStpPreSend::createControls() {
    auto* root = new QVBoxLayout(this);

    auto* header = new QGridLayout;
    m_txtCustName = headerField(QStringLiteral("txtCustName"), this);
    m_txtScenarioName = headerField(QStringLiteral("txtScenarioName"), this);
    m_txtStepNo = headerField(QStringLiteral("txtStepNo"), this);
    m_txtSendDate = headerField(QStringLiteral("txtSendDate"), this);
    header->addWidget(new QLabel(QStringLiteral("顧客名："), this), 0, 0);
    header->addWidget(m_txtCustName, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("シナリオ名："), this), 0, 2);
    header->addWidget(m_txtScenarioName, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("ステップNo："), this), 1, 0);
    header->addWidget(m_txtStepNo, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("配信日時："), this), 1, 2);
    header->addWidget(m_txtSendDate, 1, 3);
    // Only the two field columns take spare width, in the ratio 1 to 2; the label columns keep
    // their natural size.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 2);
    // 閉じる stands at the right of the header fields, so that the tabs reach down to
    // the status bar.
    auto* head = new QHBoxLayout;
    head->addLayout(header, 1);
    root->addLayout(head);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    // The order of these four calls is a contract with chooseTabs, which addresses the tabs by
    // index: 0 and 1 are the documents for PC and mobile, 2 and 3 the stored mails for PC and
    // mobile. Moving a page here without changing the array there would show the wrong pane.
    m_tabs->addTab(createPage(0, false), QStringLiteral("配信原稿（PC）"));
    m_tabs->addTab(createPage(1, false), QStringLiteral("配信原稿（携帯）"));
    m_tabs->addTab(createPage(0, true), QStringLiteral("配信済みメール（PC）"));
    m_tabs->addTab(createPage(1, true), QStringLiteral("配信済みメール（携帯）"));
    root->addWidget(m_tabs, 1);

    m_pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    head->addWidget(m_pbClose, 0, Qt::AlignTop);
    // 閉じる ends 180 twips inside the client area's right edge: the window's own
    // margin makes part of that distance.
    head->addSpacing(std::max(0, pixels(180) - root->contentsMargins().right()));

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_cursorPanel = new QLabel(status);
    m_cursorPanel->setObjectName(QStringLiteral("CURSOR"));
    status->addWidget(m_cursorPanel, 1);
    root->addWidget(status);

    // This grid is never made visible; it holds the queried record in memory so that the other
    // methods can read it by column name after the database is closed. One row is the heading
    // alone, which HasRecord takes as "no record".
    m_fgPreviewTbl = new FlexGrid(QStringLiteral("fgPreviewTbl"), this);
    m_fgPreviewTbl->hide();
    m_fgPreviewTbl->setRows(1);

    connect(m_pbClose, &QPushButton::clicked, this, &QWidget::close);
    WindowFrame::setLeastOuterSize(this, pixels(kMinSizeTwips), pixels(kMinSizeTwips));  // the window with its frame
}

// Both kinds of page have the same layout; sent only decides the object names and which member
// arrays receive the panes. For side 1 and sent true the body is named "rtxtSendBody(1)" and
// stored in m_rtxtSendBody[1]. The part "Body" in the name matters, since setPaneText looks for
// it.
QWidget* fStpPreSend::createPage(int side, bool sent) {
    auto* page = new QWidget(this);
    const QString prefix = sent ? QStringLiteral("rtxtSend") : QStringLiteral("rtxtDoc");
    auto name = [&](const char* part) {
        return prefix + QString::fromLatin1(part) + QStringLiteral("(%1)").arg(side);
    };
    QTextEdit* sender = pane(name("Sender"), page, true);
    QTextEdit* receiver = pane(name("Receiver"), page, true);
    QTextEdit* subject = pane(name("Subject"), page, true);
    QTextEdit* body = pane(name("Body"), page, false);
    auto* grid = new QGridLayout(page);
    const int margin = pixels(90);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(QStringLiteral("送信者："), page), 0, 0);
    grid->addWidget(sender, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("宛先："), page), 1, 0);
    grid->addWidget(receiver, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("件名："), page), 2, 0);
    grid->addWidget(subject, 2, 1);
    grid->addWidget(body, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    if (sent) {
        m_rtxtSendSender[side] = sender;
        m_rtxtSendReceiver[side] = receiver;
        m_rtxtSendSubject[side] = subject;
        m_rtxtSendBody[side] = body;
    } else {
        m_rtxtDocSender[side] = sender;
        m_rtxtDocReceiver[side] = receiver;
        m_rtxtDocSubject[side] = subject;
        m_rtxtDocBody[side] = body;
    }
    // The caret status follows the body panes only.
    body->installEventFilter(this);
    // Qt delivers mouse events of a scrolling text widget to its viewport, while focus and key
    // events go to the widget itself, so the filter is needed on both.
    body->viewport()->installEventFilter(this);
    // Filling a body pane also fires this signal, so the status shows the caret of the body
    // changed last. m_cursorPanel is used without a check and is created after the pages, so no
    // body text may be set before createControls has finished.
    connect(body, &QTextEdit::textChanged, this, [this, body] { showCaretInfo(body); });
    return page;
}

// ---- opening

void fStpPreSend::Show() {
    // Loading comes before show(), so the panes, header and tab choice are in place when the
    // window first appears. Calling Show again on a loaded window reads nothing anew and only
    // brings it forward and restores its placement.
    Form_Load();
    show();
    raise();
    activateWindow();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinSizeTwips), pixels(kMinSizeTwips));
}

void fStpPreSend::Form_Load() {
    // Form_Load is public and also called by Show; the flag makes every call after the first do
    // nothing.
    if (m_loaded)
        return;
    m_loaded = true;
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    // The order matters. InitControls creates m_fixedKey, which RefreshSendPreview uses without a
    // null check, and ReadStepmailData fills the grid that the refresh reads. The query's result
    // is not tested here: when the grid has no record, the refresh leaves the header blank and
    // hides all tabs.
    InitControls();
    ReadStepmailData(custlistId, serialNo);
    RefreshSendPreview();
}

void fStpPreSend::InitControls() {
    for (int side = 0; side < 2; ++side) {
        for (QTextEdit* box : {m_rtxtDocSender[side], m_rtxtDocReceiver[side], m_rtxtDocSubject[side],
                               m_rtxtDocBody[side], m_rtxtSendSender[side], m_rtxtSendReceiver[side],
                               m_rtxtSendSubject[side], m_rtxtSendBody[side]}) {
            cRichTextSet().SetRichTextBox(box);
            setPaneText(box, QString());
        }
    }
    // The office values only: the customer's own values come from the record.
    m_fixedKey = IFixedKeyText::forCustomerMail();
}

void fStpPreSend::setPaneText(QTextEdit* box, const QString& text) {
    QString plain = text;
    // The pairs have to be replaced before the single carriage returns. "a\r\nb" becomes "a\nb"
    // this way; in the other order it would become "a\n\nb" and each line would be followed by an
    // empty one.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    box->setPlainText(plain);
    // A new text starts a new root frame: the margins go with the old one.
    const bool body = box->objectName().contains(QStringLiteral("Body"));
    // The margins have to be set after every change of text, so panes are filled through this
    // method and not by calling setPlainText directly. Body panes are told from one-line panes by
    // their object name.
    mStepmailHelper::SetTextBoxMargin(box, 5, body ? 5 : 2);
}

// ---- the send record

QString fStpPreSend::PreviewSql(std::int32_t listId, std::int32_t serial) {
    // These columns are selected from the planned-send query and from the history query alike, so
    // both must offer them under the same names. The three lists are joined in a fixed order,
    // which gives the two halves of the UNION the same number and order of columns; a column added
    // to a list therefore reaches both halves.
    static const char16_t* const sendCols[] = {
        u"顧客リストID",   u"顧客番号", u"シナリオID", u"開始日時",   u"分割番号", u"顧客配信フラグ",
        u"顧客削除フラグ", u"リストID", u"シリアルNo", u"ステップNo", u"送信日時", u"送信済フラグ"};
    static const char16_t* const custCols[] = {
        u"氏名",      u"顧客コード", u"担当者",     u"会社_学校名", u"部署名",     u"役職",
        u"Email送信", u"Email",      u"Email送信2", u"Email2",      u"Email送信3", u"Email3",
        u"携帯送信",  u"携帯Email",  u"携帯送信2",  u"携帯Email2",  u"携帯送信3",  u"携帯Email3"};
    static const char16_t* const stepCols[] = {u"シナリオ名",   u"ステップ名",         u"ステップID",
                                               u"配信対象",     u"PC原稿ID",           u"携帯原稿ID",
                                               u"アカウントNo", u"シナリオ配信フラグ", u"シナリオ削除フラグ"};
    auto selectList = [&](const QString& sendQuery) {
        QStringList cols;
        for (const char16_t* c : sendCols)
            cols << sendQuery + QStringLiteral(".") + QString::fromUtf16(c);
        for (const char16_t* c : custCols)
            cols << QStringLiteral("顧客マスタ%num%.") + QString::fromUtf16(c);
        for (const char16_t* c : stepCols)
            cols << QStringLiteral("Q_シナリオステップ.") + QString::fromUtf16(c);
        return QStringLiteral("SELECT ") + cols.join(u',');
    };
    // Both ids are 32-bit integers turned into plain digits, so they can stand in the statement
    // without quoting.
    const QString id = QString::number(listId);
    const QString serialText = QString::number(serial);
    // A planned send finds its step by scenario and step number and is dropped when the step is
    // flagged as deleted. A send in the history finds it by scenario and step id and has no such
    // condition, so a mail already sent can still be previewed after its step was flagged as
    // deleted. The UNION also merges rows that are equal in every column.
    return selectList(QStringLiteral("Q_配信顧客予定")) +
           QStringLiteral(
               " FROM (Q_配信顧客予定 INNER JOIN 顧客マスタ%num% ON "
               "Q_配信顧客予定.顧客番号=顧客マスタ%num%.顧客番号)"
               " INNER JOIN Q_シナリオステップ ON (Q_配信顧客予定.ステップNo=Q_シナリオステップ.ステップNo)"
               " AND (Q_配信顧客予定.シナリオID=Q_シナリオステップ.シナリオID)") +
           QStringLiteral(" WHERE Q_配信顧客予定.顧客リストID=") + id +
           QStringLiteral(" AND Q_配信顧客予定.シリアルNo=") + serialText +
           QStringLiteral(" AND Q_シナリオステップ.ステップ削除フラグ=False") + QStringLiteral(" UNION ") +
           selectList(QStringLiteral("Q_配信顧客履歴")) +
           QStringLiteral(
               " FROM (Q_配信顧客履歴 INNER JOIN 顧客マスタ%num% ON Q_配信顧客履歴.顧客番号 = "
               "顧客マスタ%num%.顧客番号)"
               " INNER JOIN Q_シナリオステップ ON (Q_配信顧客履歴.ステップID=Q_シナリオステップ.ステップID)"
               " AND (Q_配信顧客履歴.シナリオID=Q_シナリオステップ.シナリオID)") +
           QStringLiteral(" WHERE Q_配信顧客履歴.顧客リストID=") + id +
           QStringLiteral(" AND Q_配信顧客履歴.シリアルNo=") + serialText;
}

bool fStpPreSend::ReadStepmailData(std::int32_t listId, std::int32_t serial) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        QString sql = PreviewSql(listId, serial);
        // One replacement covers every occurrence: the customer columns and the joins of both
        // halves. If SelectNumber gives "1", 顧客マスタ%num% becomes 顧客マスタ1 throughout.
        sql.replace(QStringLiteral("%num%"), StoreTables::SelectNumber());
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        // The rows are copied into the grid, so the recordset and the database can be closed right
        // after; RecordValue works from the copy.
        mStepmailHelper::FillGridFromRecordset(*m_fgPreviewTbl, rs, true);
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        // The database is closed before the error is reported, so it is not held open while a
        // message box waits for the user.
        mShellKt::CloseObjects(db, rs);
        reportError(e, QStringLiteral("ReadStepmailData"));
        return false;
    }
}

bool fStpPreSend::HasRecord() const {
    // Row 0 is the heading and row 1 the record. Should the query deliver several rows, only the
    // first is used.
    return m_fgPreviewTbl->Rows() >= 2;
}

QString fStpPreSend::RecordValue(const QString& key) const {
    const int col = m_fgPreviewTbl->ColIndex(key);
    // A misspelled column name and a missing record both give an empty text, so a typing error in
    // a key shows up as a blank field and not as an error.
    if (col < 0 || !HasRecord())
        return {};
    return m_fgPreviewTbl->TextMatrix(1, col);
}

void fStpPreSend::RefreshSendPreview() {
    ldb::Database db;
    ldb::Database mailDb;
    try {
        mShellKt::OpenMainDatabase(db, false);
        mShellKt::OpenMainDatabase(mailDb, true);
        int target = 0;
        bool sent = false;
        if (HasRecord()) {
            // The customer's values must be set before RefreshDocument runs, because GetDocument
            // replaces the fixed keys with them.
            m_fixedKey->setCustomer({.name = RecordValue(QStringLiteral("氏名")),
                                     .tanto = RecordValue(QStringLiteral("担当者")),
                                     .office = RecordValue(QStringLiteral("会社_学校名")),
                                     .section = RecordValue(QStringLiteral("部署名")),
                                     .post = RecordValue(QStringLiteral("役職"))});
            m_txtCustName->setText(RecordValue(QStringLiteral("氏名")));
            m_txtScenarioName->setText(RecordValue(QStringLiteral("シナリオ名")));
            m_txtStepNo->setText(RecordValue(QStringLiteral("ステップNo")));
            m_txtSendDate->setText(RecordValue(QStringLiteral("送信日時")));
            // The value is a set of bits: 1 stands for PC, 2 for mobile, 3 for both. Without a
            // record it stays 0, which leaves no tab to show.
            target = int(VbConvert::Val(RecordValue(QStringLiteral("配信対象"))));
            // The grid holds text, so the flag is compared with the word "True"; an empty or
            // different text counts as not sent.
            sent = RecordValue(QStringLiteral("送信済フラグ")) == u"True";
        }
        // The document panes are filled even for a send that has gone out, because chooseTabs
        // falls back to them when the stored mail is not found.
        RefreshDocument(db, mailDb, target, sent);
        bool pcFound = false;
        bool mobileFound = false;
        if (sent)
            RefreshSendmail(db, mailDb, target, pcFound, mobileFound);
        chooseTabs(target, sent, pcFound, mobileFound);
        mShellKt::CloseObjects(db, mailDb);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, mailDb);
        reportError(e, QStringLiteral("RefreshSendPreview"));
    }
}

void fStpPreSend::chooseTabs(int target, bool sent, bool pcFound, bool mobileFound) {
    // Each address target shows its stored mail when one was found and its document otherwise.
    // With target 3, sent, and only the PC mail found, the array is false, true, true, false: the
    // mobile document is selected and the stored PC mail stands beside it. With target 0 nothing
    // is shown and the current index is left alone.
    const bool shown[4] = {(target & 1) != 0 && !pcFound, (target & 2) != 0 && !mobileFound,
                           (target & 1) != 0 && sent && pcFound, (target & 2) != 0 && sent && mobileFound};
    // The first shown tab is selected before the others are hidden.
    for (int i = 0; i < 4; ++i)
        if (shown[i]) {
            m_tabs->setCurrentIndex(i);
            break;
        }
    for (int i = 0; i < 4; ++i)
        m_tabs->setTabVisible(i, shown[i]);
}

// ---- caret status

void fStpPreSend::showCaretInfo(QTextEdit* box) {
    m_cursorPanel->setText(mTextBoxAPI::GetCaretInfoText(box));
}

bool fStpPreSend::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int side = 0; side < 2; ++side) {
        for (QTextEdit* body : {m_rtxtDocBody[side], m_rtxtSendBody[side]}) {
            // The filters are installed page by page while the controls are still being created,
            // so an event can arrive when the bodies of later pages do not exist yet. Without this
            // check body->viewport() would dereference null.
            if (body == nullptr)
                continue;
            // The caret can move without a change of text, which textChanged does not report. The
            // release of a key is used because the caret has moved by then, and gaining focus
            // switches the status to the body now in use.
            if (watched == body && (type == QEvent::FocusIn || type == QEvent::KeyRelease))
                showCaretInfo(body);
            else if (watched == body->viewport() && type == QEvent::MouseButtonRelease)
                showCaretInfo(body);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- closing

void fStpPreSend::closeEvent(QCloseEvent* event) {
    // A window can receive more than one close event; the flag keeps the placement from being
    // saved and the shared customer values from being cleared a second time.
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

void fStpPreSend::Form_Unload() {
    m_unloaded = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    // The customer's values end with the preview; the agent stays as set elsewhere.
    CurrentRecipient.CustName.clear();
    CurrentRecipient.Tanto.clear();
    CurrentRecipient.CustOffice.clear();
    CurrentRecipient.CustSection.clear();
    CurrentRecipient.CustPost.clear();
    m_fixedKey.reset();
    // The find dialog is looked up and not created here: existing() may give null, and a hidden
    // dialog is left as it is.
    if (dTextFind2* find = dTextFind2::existing(); find && find->isVisible())
        find->close();
}

void fStpPreSend::reportError(const AppError& e, const QString& procedure) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() == 3050)
        return;
    showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = this});
}
