// The band mail (帯送信) and the image mail (画像送信) of the marked rows: the sender
// locks and checks, the collection passes over the marked lists (left-out rows, send
// orders, attachments of the ticked image kinds), the composers and mail routes, and
// the recording of what was sent.
//
// The recording has no transaction around it: the new 送信済みリスト<n> rows and the
// re-send updates are stored row by row, so a failing row leaves the rows before it
// recorded. The mail went out all the same: after a failure the operation log and the
// history lines are still written (and the band date stamped), the lists are refilled
// to show what was recorded, and then the error reaches the command's handler. The
// image road stamps its last-sent dates before the lists and passes over a failing
// stamp; the band road stamps after them.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTextEdit>

#include <exception>
#include <span>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/MessageWindow.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "matching/window/ISheetConverter.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_lookups.h"
#include "mail/CustMailInfo.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_outlook.h"
#include "matching/mail/mMail_kibou.h"
#include "matching/mail/mMail_matching.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "platform/text/HtmlEscape.h"

namespace {

const QString kBandTitle = QStringLiteral("帯送信");
const QString kImageTitle = QStringLiteral("画像送信");
const QString kSendMark = QStringLiteral("送信");
const QString kResendMark = QStringLiteral("再送");
const QString kOrderSuffix = QStringLiteral("番目");

// Runs f when the scope ends.
template <typename F>
struct AtEnd {
    F f;
    ~AtEnd() { f(); }
};
template <typename F>
AtEnd(F) -> AtEnd<F>;

bool hasPcMail() {
    return !mMail::UsableAddresses(CurrentCustomer.Email, CurrentCustomer.EmailCheck).isEmpty();
}
bool hasPhoneMail() {
    return !mMail::UsableAddresses(CurrentCustomer.PhEmail, CurrentCustomer.PhEmailCheck).isEmpty();
}

// The image slot an item of the image-kind list stands for (items 1..10 slots 0..9,
// items 11..27 slots 11..27; the movie slot 10 has no item).
int itemOfSlot(int slot) { return slot <= 9 ? slot + 1 : slot; }

// The date kind (last-sent date column) an image slot stamps: 3 原紙, 4 間取, 5 図面,
// 2 写真, 6 地図; -1 none.
int dateKindOfSlot(int slot) {
    if (slot == 0)
        return 3;
    if (slot == 1 || slot == 2 || slot == 11 || slot == 12)
        return 4;
    if (slot == 3)
        return 5;
    if ((slot >= 4 && slot <= 8) || (slot >= 13 && slot <= 27))
        return 2;
    if (slot == 9)
        return 6;
    return -1;
}

// The result lines of a recorded send read from the first.
void toStart(QTextEdit* box) {
    QTextCursor start = box->textCursor();
    start.movePosition(QTextCursor::Start);
    box->setTextCursor(start);
}

QStringList nonEmpty(const QStringList& files) {
    QStringList out;
    for (const QString& f : files)
        if (!f.isEmpty())
            out << f;
    return out;
}

// The marked rows, checked by both send runs before they start, and for the band mail the
// mobile limit; false (after telling the user) when the run must not go on.
bool markedRowsReady(fCustMatch& w, bool mobileLimit) {
    QString marked;
    if (w.GetSendRowNumbers(marked) == 0) {
        MsgBox::show(QStringLiteral("送信する物件を選択してください！！"), MsgBox::vbCritical, QStringLiteral("送信物件０"), &w);
        return false;
    }
    return !mobileLimit || !w.CheckMobileSendLimit();
}

// The mail kind of a run by the list it ends on: 0 for the matched list; for the sent
// list 1 for ribbons 1 to 3, 2 for ribbon 4, else 0.
int listMailKind(bool sendList, int ribbon) {
    return !sendList ? 0 : (ribbon >= 1 && ribbon <= 3) ? 1 : ribbon == 4 ? 2 : 0;
}

} // namespace

// ---- checks shared by both commands

bool fCustMatch::senderBusy() {
    const cSenderChecker& sender = cSenderChecker::instance();
    if (sender.FileExists(0) && sender.FileArraival(0)) {
        MsgBox::show(QStringLiteral("「") + sender.FileUseName(0) +
                         QStringLiteral("」のユーザーが自動帯送信を利用中です。\r\n送信中はマッチング画面での帯、画像送信を行えません。"),
                     MsgBox::vbExclamation, QStringLiteral("自動帯送信"), this);
        return true;
    }
    const cEachSenderChecker& each = cEachSenderChecker::instance();
    if (each.FileExists() && each.FileArraival()) {
        MsgBox::show(QStringLiteral("「") + each.FileUseName() +
                         QStringLiteral("」のユーザーが一通送信アプリを利用中です。\r\n送信中はマッチング画面での帯、画像送信を行えません。"),
                     MsgBox::vbExclamation, QStringLiteral("一通送信"), this);
        return true;
    }
    return false;
}

QList<fCustMatch::SendPass> fCustMatch::markedPasses() const {
    QList<SendPass> passes;
    if (CountMarked(m_vsMatch, kSendMark) > 0)
        passes << SendPass{m_vsMatch, false, {}, {}, {}};
    if (CountMarked(m_vsSend, kResendMark) > 0)
        passes << SendPass{m_vsSend, true, {}, {}, {}};
    return passes;
}

void fCustMatch::leaveOut(FlexGrid* grid, int row) {
    const int mc = grid->ColIndex(QStringLiteral("送信"));
    grid->setTextMatrix(row, mc, QString());
    grid->setCellPicture(row, mc, IconPicture(QStringLiteral("NO_OBJ")));
    RemoveSendOrder(grid, row, grid == m_vsMatch ? NextSendOrder : NextResendOrder);
}

// The taken rows carrying an order in order 1, 2, ..., then those without one in grid order.
void fCustMatch::orderBand(SendPass& pass, const QList<int>& takenRows) const {
    int count = 0;
    QList<qint64> ordered;
    AddOrderedProperties(count, pass.sendList ? NextResendOrder : NextSendOrder, ordered,
                         pass.sendList ? QStringLiteral("1") : QStringLiteral("0"));
    pass.band = ordered.mid(0, count);
    for (int r : takenRows)
        if (cell(pass.grid, r, QStringLiteral("送信順番")).trimmed().isEmpty()) {
            qint64 no = 0;
            SetBukkenNoFromText(no, cell(pass.grid, r, QStringLiteral("No")));
            pass.band << no;
        }
}

QString fCustMatch::collectAttachments(ldb::Database& db, FlexGrid* grid, int row, qint64 no, SendPass& pass) {
    QString code(28, u'0');
    const int cls = cell(grid, row, QStringLiteral("分類")).trimmed().toInt();
    const int kind = cell(grid, row, QStringLiteral("物件種別")).trimmed().toInt();
    auto items = m_sendKinds->CheckItems();
    const cImageObject& images = ImageObject();
    for (int slot = 0; slot < 28; ++slot) {
        if (slot == 10)
            continue;
        const int item = itemOfSlot(slot);
        if (item > items->Count() || !items->Item(item)->Value().toBool())
            continue;
        QString path;
        if (slot == 3) {
            // the sheet is drawn afresh; only a sheet this send made goes out
            path = MakeSendSheetFile(std::int32_t(no), kind, cls);
        } else {
            std::int32_t isPublic = 0, imagePublic = 0, group = 0, order = 0;
            SysLib::GetImageSlotPublic(db, std::int32_t(no), slot, isPublic, imagePublic, group, order);
            const PublishFlag publish = publishFlag(isPublic != 0);
            const QString candidate = images.ImagePath(std::int32_t(no), slot, cls, publish, imagePublic);
            if (!candidate.isEmpty() && !images.Check(std::int32_t(no), slot, cls, publish, imagePublic))
                path = candidate;
        }
        if (path.isEmpty())
            continue;
        pass.files << path;
        pass.imageSlots.insert(slot);
        code[slot] = u'1';
        ImageAttached = true;
        (pass.sendList ? SubImageAttached : MainImageAttached) = true;
    }
    grid->setTextMatrix(row, grid->ColIndex(QStringLiteral("画像送信履歴コード")), code);
    return code;
}

// ---- band mail

bool fCustMatch::collectBandPass(ldb::Database& db, SendPass& pass, QStringList& sentNumbers) {
    setCursor(Qt::WaitCursor);
    setCommandAreaEnabled(false);
    FlexGrid* g = pass.grid;
    const int kindRibbon = MailKind();
    const bool stateChecked = kindRibbon == 0 || kindRibbon == 4;
    QList<int> taken;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString mark = cell(g, r, QStringLiteral("送信"));
        if (mark != kSendMark && mark != kResendMark)
            continue;
        const QString noText = cell(g, r, QStringLiteral("No")).trimmed();
        if (pass.sendList && stateChecked && IsNotHandledProperty(noText)) {
            leaveOut(g, r);
            if (MsgBox::show(QStringLiteral("物件番号 : ") + noText +
                                 QStringLiteral("は既に削除されているか成約済、部屋止、又は商談中設定されています。\r\nこの物件を除外し、処理を続行しますか？"),
                             MsgBox::vbYesNo | MsgBox::vbExclamation, kBandTitle, this) == MsgBox::vbNo)
                return false;
            continue;
        }
        if (!pass.sendList && SentRowExists(db, m_txKyakuNo->text(), noText)) {
            MsgBox::show(QStringLiteral("物件番号：") + noText + QStringLiteral(" は既に帯送信されています。"),
                         MsgBox::vbExclamation, QStringLiteral("送信済"), this);
            leaveOut(g, r);
            continue;
        }
        if (m_chkSendPhoto->isChecked()) {
            if (stateChecked && IsNotHandledProperty(noText)) {
                const int answer = MsgBox::show(
                    QStringLiteral("物件番号 : ") + noText +
                        QStringLiteral("は部屋止め、成約済、商談中のいずれかに設定されています。\r\nこの物件を除外し、処理を続行しますか？"),
                    MsgBox::vbYesNo | MsgBox::vbExclamation, kImageTitle, this);
                if (answer == MsgBox::vbNo)
                    return false;
                leaveOut(g, r);
                continue;
            }
            collectAttachments(db, g, r, noText.toLongLong(), pass);
        }
        sentNumbers << noText;
        taken << r;
    }
    orderBand(pass, taken);
    return true;
}

void fCustMatch::endSend() {
    setCommandAreaEnabled(true);
    for (auto [ribbon, caption] : {std::pair{m_rbnAllSend, QStringLiteral("全送信")}, std::pair{m_rbnAllRept, QStringLiteral("全再送")}}) {
        ribbon->setChecked(false);
        ribbon->setText(caption);
    }
    unsetCursor();
}

void fCustMatch::pbTxSend_Click() {
    if (senderBusy() || !CheckMailAddress())
        return;
    if (m_vsMatch->Rows() < 2 && m_vsSend->Rows() < 2) {
        MsgBox::show(QStringLiteral("帯送信する物件がありません。"), MsgBox::vbCritical, QStringLiteral("帯送信物件無し"), this);
        return;
    }
    if (!markedRowsReady(*this, true))
        return;
    const bool ctrl = SysLib::IsCtrlKeyDown();
    saveListLayouts();
    SavePhMailCount();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ImageAttached = MainImageAttached = SubImageAttached = false;
        QList<SendPass> passes = markedPasses();
        QStringList sent;
        for (SendPass& pass : passes)
            if (!collectBandPass(db, pass, sent)) {
                mShellKt::CloseObjects(db);
                endSend();
                return;
            }
        mShellKt::CloseObjects(db);
        const bool any = std::any_of(passes.cbegin(), passes.cend(), [](const SendPass& p) { return !p.band.isEmpty(); });
        if (!any) {
            endSend();
            return;
        }
        const bool html = m_cmbMailType->currentIndex() != 0;
        const int wish = m_chkKibou->isChecked() ? m_combKibo->currentIndex() : -1;
        const int ribbon = MailKind();
        const bool attach = m_chkSendPhoto->isChecked() && ImageAttached;
        bool handed = false;
        if (passes.size() == 2) {
            const QStringList mainFiles = attach ? passes[0].files : QStringList();
            const QStringList subFiles = attach ? passes[1].files : QStringList();
            handed = html ? SendMixMatchingHtmlMail(passes[0].band, passes[1].band, wish, ribbon, mainFiles, subFiles)
                          : SendMixMatchingTextMail(passes[0].band, passes[1].band, mainFiles, subFiles, wish, ribbon);
        } else {
            const SendPass& p = passes[0];
            const int kind = listMailKind(p.sendList, ribbon);
            const QStringList files = attach ? p.files : QStringList();
            handed = html ? SendMatchingHtmlMail(p.band, wish, kind, files) : SendMatchingTextMail(p.band, wish, kind, files);
        }
        recordSend(passes, false, handed, ctrl, sent.join(u','));
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("メール送信エラー"),
                      .numberLabel = QStringLiteral("ErrNo："),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fCustMatch.pbTxSend_Click"),
                      .parent = this});
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        MessageWindow::close();
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
        // the bulk ribbons are released only at the normal end
        setCommandAreaEnabled(true);
        unsetCursor();
        return;
    }
    endSend();
}

// ---- composers

bool fCustMatch::composeBand(const QList<qint64>& main, const QList<qint64>* sub, bool html, int wish, int kind,
                             const QStringList& mainFiles, const QStringList& subFiles) {
    QString pcBuilt;
    const bool stateKind = sub ? (kind >= 1 && kind <= 3) : kind == 1;
    const bool detail = !stateKind || m_rbnSelectMail[1]->isChecked();
    const QString title = m_txName->text();
    const QString custNo = m_txKyakuNo->text();
    const QString kibouNo = QString::number(wish + 1);
    {
        MessageWindow::show(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), QStringLiteral("メール送信"), 8);
        AtEnd closeWait{[] { MessageWindow::close(); }};
        const bool lend = wish >= 0 && m_wishes;
        if (lend)
            mMail::SetCustMatchList(std::span<const cCustMatch>(m_wishes->data(), m_wishes->size()));
        AtEnd release{[lend] {
            if (lend)
                mMail::ClearCustMatchList();
        }};
        if (sub)
            pcBuilt = html ? mMail::MakeMixMatchingHtml(main, *sub, 1, title, std::int16_t(kind), custNo, kibouNo, true, detail, 2, QString())
                           : mMail::MakeMixMatchingText(main, *sub, 1, title, std::int16_t(kind), custNo, kibouNo, true, detail, 2);
        else
            pcBuilt = html ? mMail::MakeMatchingHtml(main, title, custNo, kibouNo, detail, 2, QString())
                           : mMail::MakeMatchingText(main, title, custNo, kibouNo, detail, 2);
    }
    const int action = sub ? 14 : kind == 0 ? 2 : kind == 1 ? 4 : kind == 2 ? 10 : -1;
    const QString header = m_txName->text() + QStringLiteral("様\r\n");
    const bool pc = hasPcMail();
    const bool phone = hasPhoneMail();
    QString pcSubject, pcBody, phoneSubject, phoneBody;
    if (pc && action > 0)
        mMail::ChooseTemplateSign(action, 1, pcSubject, pcBody, html ? QString() : pcBuilt, header, true, false, -1, -1,
                                  false, false);
    const QString phoneBuilt = sub ? mMail::MakePhoneMixMatchingText(main, *sub, std::int16_t(kind), true, detail)
                                   : mMail::MakePhoneMatchingText(main, detail);
    if (phone && action > 0)
        mMail::ChooseTemplateSign(action, 2, phoneSubject, phoneBody, phoneBuilt, header, true, false, -1, -1, false,
                                  false);
    const int route = ConfigSetting.OutlookMode;
    if (html && route == 1)
        pcBody = pcBuilt + QStringLiteral("<br>") + HtmlEscape::HtmlLines(pcBody);

    // What each mail carries: the images (both lists by their flags), the HTML body file
    // on the routes that attach it.
    QStringList images;
    if (!sub || MainImageAttached)
        images << nonEmpty(mainFiles);
    if (sub && SubImageAttached)
        images << nonEmpty(subFiles);
    const bool withImages = !images.isEmpty();
    const QString htmlFile = html && route != 1 ? mMail::MatchingBodyFile() : QString();
    QStringList pcFiles = images, phoneFiles;
    if (!htmlFile.isEmpty())
        pcFiles << htmlFile;
    if (sub)
        phoneFiles = withImages || pc ? pcFiles : QStringList();
    else if (html)
        phoneFiles = !withImages || pc ? pcFiles : QStringList();
    if (route == 1)
        pcFiles = phoneFiles = images;
    return handOverMail(pcSubject, pcBody, phoneSubject, phoneBody, html, pcFiles, phoneFiles);
}

bool fCustMatch::handOverMail(const QString& pcSubject, const QString& pcBody, const QString& phoneSubject,
                              const QString& phoneBody, bool html, const QStringList& pcFiles,
                              const QStringList& phoneFiles) {
    const CustMailInfo customer = mMail::CustomerMailInfo(CurrentCustomer);
    switch (ConfigSetting.OutlookMode) {
    case 0:
        return SendMapiMail(pcSubject, pcBody, phoneSubject, phoneBody, pcFiles, phoneFiles);
    case 1:
        // The mail program cannot tell whether the user sent the mails.
        return mMail::MailWentOut({mMail::MakeOutlookMail(customer, pcSubject, pcBody, phoneSubject, phoneBody, html,
                                                          !pcFiles.isEmpty(), pcFiles, -1, false, {}, {}, false, false,
                                                          false, this)
                                       ? mMail::MailHandOver::Unknown
                                       : mMail::MailHandOver::Failed},
                                  this);
    case 2:
        return mMail::OpenMailSendToCust(customer, pcSubject, pcBody, phoneSubject, phoneBody, !pcFiles.isEmpty(), pcFiles,
                                         -1, false);
    default:
        return false;
    }
}

bool fCustMatch::SendMatchingTextMail(const QList<qint64>& list, int wish, int kind, const QStringList& files) {
    return composeBand(list, nullptr, false, wish, kind, files, {});
}

bool fCustMatch::SendMatchingHtmlMail(const QList<qint64>& list, int wish, int kind, const QStringList& files) {
    return composeBand(list, nullptr, true, wish, kind, files, {});
}

bool fCustMatch::SendMixMatchingTextMail(const QList<qint64>& main, const QList<qint64>& sub,
                                         const QStringList& mainFiles, const QStringList& subFiles, int wish, int kind) {
    return composeBand(main, &sub, false, wish, kind, mainFiles, subFiles);
}

bool fCustMatch::SendMixMatchingHtmlMail(const QList<qint64>& main, const QList<qint64>& sub, int wish, int kind,
                                         const QStringList& mainFiles, const QStringList& subFiles) {
    return composeBand(main, &sub, true, wish, kind, mainFiles, subFiles);
}

// One list: its images go whichever list they came from.
bool fCustMatch::SendImageMail(const QStringList& files, int kind) {
    return handOverImageMail(nonEmpty(files), kind);
}

// Two lists: each list's images go by its own flag.
bool fCustMatch::SendMixImageMail(const QStringList& mainFiles, const QStringList& subFiles, int kind) {
    QStringList files;
    if (MainImageAttached)
        files << nonEmpty(mainFiles);
    if (SubImageAttached)
        files << nonEmpty(subFiles);
    return handOverImageMail(files, kind);
}

bool fCustMatch::handOverImageMail(const QStringList& files, int kind) {
    const int action = kind == 0 ? 3 : kind == 1 ? 4 : kind == 2 ? 10 : -1;
    const QString header = m_txName->text() + QStringLiteral("様");
    QString pcSubject, pcBody, phoneSubject, phoneBody;
    if (hasPcMail() && action > 0)
        mMail::ChooseTemplateSign(action, 1, pcSubject, pcBody, QString(), header, true, false, -1, -1, false, false);
    if (hasPhoneMail() && action > 0)
        mMail::ChooseTemplateSign(action, 2, phoneSubject, phoneBody, QString(), header, true, false, -1, -1, false, false);
    return handOverMail(pcSubject, pcBody, phoneSubject, phoneBody, false, files, files);
}

// ---- image mail

bool fCustMatch::collectImagePass(ldb::Database& db, SendPass& pass) {
    setCursor(Qt::WaitCursor);
    setCommandAreaEnabled(false);
    FlexGrid* g = pass.grid;
    const int ribbon = MailKind();
    bool continueAll = false;
    QList<int> taken;
    for (int r = 1; r < g->Rows(); ++r) {
        QCoreApplication::processEvents();
        const QString mark = cell(g, r, QStringLiteral("送信"));
        if (mark != kSendMark && mark != kResendMark)
            continue;
        const QString noText = cell(g, r, QStringLiteral("No")).trimmed();
        if ((ribbon == 0 || ribbon == 4) && IsNotHandledProperty(noText)) {
            const int answer = MsgBox::show(
                QStringLiteral("物件番号 : ") + noText +
                    QStringLiteral("は部屋止め、成約済、商談中のいずれかに設定されています。\r\nこの物件を除外し、処理を続行しますか？"),
                MsgBox::vbYesNo | MsgBox::vbExclamation, kImageTitle, this);
            leaveOut(g, r);
            if (answer == MsgBox::vbNo)
                return false;
            continue;
        }
        const qsizetype before = pass.files.size();
        collectAttachments(db, g, r, noText.toLongLong(), pass);
        if (pass.files.size() == before) {
            int answer = 1;
            if (!continueAll)
                answer = dMsgBoxEx::instance().ShowBox(
                    QStringLiteral("物件番号 : ") + noText +
                        QStringLiteral("の画像データは存在しません。\r\nこの物件を除外し、処理を続行しますか？"),
                    2, 2, kImageTitle, 0, {QStringLiteral("はい"), QStringLiteral("はい (全て処理続行)"), QStringLiteral("いいえ")});
            leaveOut(g, r);
            if (answer == 1)
                continueAll = true;
            else if (answer != 0)
                return false;
            continue;
        }
        taken << r;
    }
    orderBand(pass, taken);
    return true;
}

void fCustMatch::pbTxZuSend_Click() {
    if (senderBusy() || !CheckMailAddress())
        return;
    if (m_vsMatch->Rows() < 2 && m_vsSend->Rows() < 2) {
        MsgBox::show(QStringLiteral("画像送信する物件がありません。"), MsgBox::vbCritical, QStringLiteral("画像送信物件無し"), this);
        return;
    }
    bool anyKind = false;
    auto items = m_sendKinds->CheckItems();
    for (int i = 1; i <= items->Count(); ++i)
        anyKind = anyKind || items->Item(i)->Value().toBool();
    if (!anyKind) {
        MsgBox::show(QStringLiteral("送信する画像を右のチェックボックスから選び、チェックしてください。"), MsgBox::vbCritical,
                     QStringLiteral("送信画像未選択"), this);
        return;
    }
    if (!markedRowsReady(*this, false))  // images go whole: no mobile limit
        return;
    const bool ctrl = SysLib::IsCtrlKeyDown();
    saveListLayouts();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ImageAttached = MainImageAttached = SubImageAttached = false;
        QList<SendPass> passes = markedPasses();
        for (SendPass& pass : passes)
            if (!collectImagePass(db, pass)) {
                mShellKt::CloseObjects(db);
                endSend();
                return;
            }
        mShellKt::CloseObjects(db);
        // The sheets were drawn by the sheet view; it goes before the mail is handed over.
        ISheetConverter::UnloadSheetView();
        bool handed = false;
        if (ImageAttached) {
            const bool sendMarks = passes.back().sendList;
            const int ribbon = MailKind();
            const int kind = listMailKind(sendMarks, ribbon);
            handed = passes.size() == 2 ? SendMixImageMail(passes[0].files, passes[1].files, kind)
                                        : SendImageMail(passes[0].files, kind);
            AppEnv::makeAppFolderCurrent();  // before the stop test: the mail program may have moved it
            if (!handed && !ctrl) {
                endSend();
                return;
            }
        }
        if (!passes[0].sendList && !passes[0].files.isEmpty())
            m_lbSend->setText(QString::number(passes[0].files.size()) + QStringLiteral("件"));
        if (passes.back().sendList && !passes.back().files.isEmpty())
            m_lbResend->setText(QString::number(passes.back().files.size()) + QStringLiteral("件"));
        recordSend(passes, true, handed, ctrl, QString());
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("メール送信エラー"),
                      .numberLabel = QStringLiteral("ErrNo："),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fCustMatch.pbTxZuSend_Click"),
                      .parent = this});
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
    }
    endSend();
}

// ---- recording

bool fCustMatch::recordSend(QList<SendPass>& passes, bool image, bool handed, bool ctrl, const QString& numbers) {
    AppEnv::makeAppFolderCurrent();  // the mail program may have moved it
    // An image send that attached nothing handed nothing over, yet goes on to the move
    // question, the customer look-up and the column orders.
    const bool nothingAttached = image && !ImageAttached;
    if (!handed && !ctrl && !nothingAttached)
        return false;
    if (handed)
        mailsMade = true;
    // an image send asks for a matched list with marks even when it attached no file
    const bool matchedPass = std::any_of(passes.cbegin(), passes.cend(), [image](const SendPass& p) {
        return !p.sendList && (image || !p.band.isEmpty());
    });
    if (matchedPass && ConfigSetting.OutlookMode != 2 && ConfigSetting.SendListMode == 1 &&
        MsgBox::show(QStringLiteral("送信・案内済リストに移動しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     QStringLiteral("マッチングリスト更新確認画面"), this) == MsgBox::vbNo)
        return false;

    // A list's turn: a band send records the lists with properties, an image send
    // those that attached files.
    const auto recorded = [image](const SendPass& p) { return image ? !p.files.isEmpty() : !p.band.isEmpty(); };
    QList<int> dateKinds;
    if (image) {
        for (int slot = 0; slot < 28; ++slot)
            for (const SendPass& p : passes)
                if (p.imageSlots.contains(slot) && recorded(p)) {
                    const int k = dateKindOfSlot(slot);
                    if (k >= 0 && !dateKinds.contains(k))
                        dateKinds << k;
                    break;
                }
    } else {
        dateKinds << 1;
    }
    if (!std::any_of(passes.cbegin(), passes.cend(), recorded)) {
        // nothing attached: the image dates have nothing to stamp, but a customer deleted
        // meanwhile is still told
        if (image && UpdateLastSentDates({}, CurrentCustomer.CustNo))
            MsgBox::show(QStringLiteral("顧客番号 : ") + QString::number(CurrentCustomer.CustNo) +
                             QStringLiteral("は既に削除されています。"),
                         MsgBox::vbCritical, kImageTitle, this);
        if (image) {
            mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
            mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
        }
        return false;
    }

    const std::int32_t custNo = CurrentCustomer.CustNo;
    const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
    QStringList words;
    QString columns;
    bool missing = false;
    // The image road stamps what was handed over first; a stamp that fails is passed
    // over without a word and the lists are still recorded.
    if (image) {
        try {
            missing = writeLastSentDates(dateKinds, custNo, columns);
        } catch (const std::exception&) {
            missing = false;
            columns.clear();
        }
    }
    // No transaction around the recording: each row is stored on its own, so what was
    // sent before a failing row stays recorded.
    std::exception_ptr failure;
    try {
        for (const SendPass& p : passes) {
            if (!recorded(p)) {
                words << QString();
                continue;
            }
            if (p.sendList) {
                m_rtxtResend->clear();
                QString word;
                const int bandCol = m_vsSend->ColIndex(QStringLiteral("帯送信"));
                for (int r = 1; r < m_vsSend->Rows(); ++r) {
                    // The window repaints row by row; its command area stays disabled.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    const QString mark = cell(m_vsSend, r, QStringLiteral("送信"));
                    if (mark != kResendMark && !(image && mark == kSendMark))
                        continue;
                    if (!image && bandCol > 0)
                        m_vsSend->setTextMatrix(r, bandCol, today);
                    word = RecordResend(m_vsSend, r, image ? 1 : 0);
                }
                words << word;
            } else {
                RegisterMatchResults(0, image ? 1 : 0, true);
                words << (image ? QString() : QStringLiteral("帯送信"));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
    // the matched list keeps its view over the refills below
    const int leftCol = m_vsMatch->LeftCol(), topRow = m_vsMatch->TopRow();

    // The operation log and the service history of a pass handed over.
    const QDateTime now = Clock::now();
    const auto writeLines = [&](qsizetype i) {
        const SendPass& p = passes[i];
        const qsizetype count = image ? p.files.size() : p.band.size();
        const QString word = words.value(i);
        mLogData::Write(image ? kImageTitle : word, QStringLiteral("顧客カルテ"), QStringLiteral("物件マッチング"),
                        QString::number(count) + QStringLiteral("物件分"), QStringLiteral("顧客No-") + m_txKyakuNo->text(),
                        m_txName->text());
        const QString action = image ? QString(word).remove(kSendMark) + kImageTitle : word;
        if (!image || i == 0)
            SysLib::AddCustomerHistory(custNo, now.toString(QStringLiteral("yy/MM/dd HH:mm ")) + action);
    };
    // After a failure the lists are rebuilt to show what was recorded.
    const auto showRecorded = [this] {
        RefreshSendList();
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
    };
    if (failure) {
        // The mail went out: its lines are written and the band date stamped for it, the
        // lists show what was recorded, then the error reaches the command's handler.
        while (words.size() < passes.size())
            words << (image ? QString() : QStringLiteral("帯送信"));
        for (qsizetype i = 0; i < passes.size(); ++i)
            if (recorded(passes[i]))
                writeLines(i);
        if (!image) {
            try {
                writeLastSentDates(dateKinds, custNo, columns);
            } catch (const std::exception&) {
                // the recording's own error is the one shown
            }
        }
        showRecorded();
        std::rethrow_exception(failure);
    }

    // the recorded lists lose their marks and orders
    for (qsizetype i = 0; i < passes.size(); ++i) {
        const SendPass& p = passes[i];
        if (!recorded(p))
            continue;
        if (p.sendList) {
            const int oc = m_vsSend->ColIndex(QStringLiteral("送信順番"));
            for (int r = 1; r < m_vsSend->Rows(); ++r) {
                const QString mark = cell(m_vsSend, r, QStringLiteral("送信"));
                if (mark == kResendMark || mark == kSendMark)
                    leaveOut(m_vsSend, r);
                m_vsSend->setTextMatrix(r, oc, QString());
            }
            NextResendOrder = 0;
            if (!image) {
                toStart(m_rtxtResend);
                m_lbResend->setText(QString::number(p.band.size()) + QStringLiteral("件"));
            }
        } else {
            NextSendOrder = 0;
            if (!image)
                m_lbSend->setText(QString::number(p.band.size()) + QStringLiteral("件"));
        }
        writeLines(i);
    }
    // The band road stamps its date after the lists; an error here reaches the
    // command's handler with the lists recorded.
    if (!image) {
        try {
            missing = writeLastSentDates(dateKinds, custNo, columns);
        } catch (...) {
            showRecorded();
            throw;
        }
    }
    if (image) {
        toStart(m_rtxtResend);
        toStart(m_rtxtSend);
    }
    const auto refreshLists = [&] {
        // an image send of resent rows alone keeps the sent list as it is
        if (!image || std::any_of(passes.cbegin(), passes.cend(), [&](const SendPass& p) { return !p.sendList && recorded(p); }))
            RefreshSendList();
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
        mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
        if (leftCol < m_vsMatch->Cols())
            m_vsMatch->setLeftCol(leftCol);
        // a list that has become shorter shows its last data row
        if (topRow >= 1 && m_vsMatch->Rows() > 1)
            m_vsMatch->setTopRow(std::min(topRow, m_vsMatch->Rows() - 1));
    };
    // The image road shows the lists as sent before it stamps the dates and asks about
    // the schedule rules; the band road rebuilds them after.
    if (image)
        refreshLists();
    if (missing) {
        MsgBox::show(QStringLiteral("顧客番号 : ") + (image ? QString::number(custNo) : m_txKyakuNo->text()) +
                         QStringLiteral("は既に削除されています。"),
                     MsgBox::vbCritical, image ? kImageTitle : kBandTitle, this);
    } else if (IScheduleRules::instance().ScheduleRuleApply(0, QString::number(custNo), m_txName->text(), false, columns,
                                                            image ? QString() : numbers)) {
        schedulesMade = true;
    }
    if (!image)
        refreshLists();
    return true;
}

bool fCustMatch::writeLastSentDates(const QList<int>& kinds, std::int32_t custNo, QString& columns) {
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo});
        const bool missing = rs.eof();
        rs.close();
        if (missing) {  // a customer deleted meanwhile: nothing changes, the flag neither
            mShellKt::CloseObjects(db);
            return true;
        }
        gblnCustListReload = true;  // the matching list rebuilds after the send
        QStringList sets;
        QStringList names;
        QVariantList values;
        const QString date = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
        for (int kind : kinds) {
            const QString column = LastSentDateColumn(kind);
            if (column.isEmpty())
                continue;
            names << column;
            if (!sets.contains(column + QStringLiteral("=?"))) {
                sets << column + QStringLiteral("=?");
                values << date;
            }
        }
        if (!sets.isEmpty()) {
            values << custNo;
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                           QStringLiteral(" WHERE 顧客番号=?"),
                       values);
        }
        columns = names.join(u',');
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    return false;
}

bool fCustMatch::UpdateLastSentDates(const QList<int>& kinds, std::int32_t custNo) {
    QString columns;
    try {
        if (writeLastSentDates(kinds, custNo, columns))
            return true;
    } catch (const std::exception&) {
        // the dates are a mark of the send, not the send itself: nothing to tell
        return false;
    }
    if (!columns.isEmpty() &&
        IScheduleRules::instance().ScheduleRuleApply(0, m_txKyakuNo->text(), m_txName->text(), false, columns, QString()))
        schedulesMade = true;
    return false;
}
