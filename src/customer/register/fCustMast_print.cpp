// fCustMast: the print command pbPrint. The customer values come from a fresh read of
// the stored row (edits not yet saved never reach the sheet), the wish blocks from the
// window's wishes as they stand (WishSheet), and the sheet window's placement from
// entry 38 of the window-state table, which takes the window's placement back when it
// has closed. The command only reads.

#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishSheet.h"
#include "customer/register/wishes/WishTexts.h"
#include "customer/sheet/fCustPrintRequest.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/WindowWaitPointer.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// Indexes WindowStateTable both when MakeCustInfo reads the placement and when it writes it back,
// so the two ends stay on the same entry.
constexpr int kPrintWindowEntry = 38;

// A text without the blanks (U+0020) around it.
QString trimBlanks(const QString& text) {
    // Two indexes close in from both ends, and first < last stops them from crossing. For "  a b "
    // (size 6) first ends at 2 and last at 5, so mid(2, 3) gives "a b". A text of blanks alone
    // gives an empty one, and the full-width space is not removed.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// Codes outside 0 to 3 print as an empty text. The words belong to the sheet: code 2 is 客止 here
// but 客止め in kindOfText of the register command, so the two tables cannot stand in for each other.
QString kindText(const QString& stored) {
    const double kind = VbConvert::Val(stored);
    if (kind == 0) return QStringLiteral("通常");
    if (kind == 1) return QStringLiteral("成約済");
    if (kind == 2) return QStringLiteral("客止");
    if (kind == 3) return QStringLiteral("商談中");
    return QString();
}

// The stored number followed by the unit when it is above 0, else empty.
QString countText(const ldb::Recordset& rs, const char16_t* column, const QString& unit) {
    // Val only decides whether there is something to print; the stored text itself goes out, so
    // "35" becomes "35歳" and "0" becomes empty.
    const QString stored = rs[column].text();
    return VbConvert::Val(stored) > 0 ? stored + unit : QString();
}

// The 即入居 flag wins over a stored month, which is then not even read. Without the flag an empty
// month prints as empty.
QString moveSeasonText(const ldb::Recordset& rs) {
    if (rs[u"即入居"].toBool())
        return QStringLiteral("即入居");
    const QString stored = rs[u"入居年月"].text();
    if (stored.isEmpty())
        return QString();
    // A text that is no date raises error 13, which leaves MakeCustInfo and ends in the error box
    // of pbPrint_Click, before the sheet window is opened.
    const std::optional<QDateTime> date = VbDate::CDate(stored);
    if (!date)
        throw VbError(13, VbError::describe(13), QStringLiteral("fCustMast.MakeCustInfo"));
    // The last two characters of yyyy/mm/dd are the day, from which GetJunText supplies the
    // ending: 2024/05/12 gives "2024年05月" followed by the text for "12".
    return VbFormat::Format(date->date(), u"yyyy年mm月") +
           mShellKt::GetJunText(VbFormat::Format(date->date(), u"yyyy/mm/dd").right(2));
}

// Unlike moveSeasonText, a value that cannot be read as a date does not stop the print; it appears
// as stored.
QString editDayText(const ldb::Recordset& rs) {
    const QString stored = rs[u"編集日"].text();
    const std::optional<QDateTime> date = VbDate::CDate(stored);
    return date ? VbFormat::Format(*date, u"yyyy/mm/dd hh:mm:ss") : stored;
}

// Cuts at the last CRLF, so a history of two lines that each end in CRLF loses only the closing
// one. A text without CRLF is returned whole.
QString historyText(const QString& history) {
    const qsizetype cut = history.lastIndexOf(QStringLiteral("\r\n"));
    return cut < 0 ? history : history.left(cut);
}

} // namespace

void fCustMast::wirePrintHandlers() {
    connect(ctl<QPushButton>(QStringLiteral("pbPrint")), &QPushButton::clicked, this, [this] { pbPrint_Click(); });
}

void fCustMast::pbPrint_Click() {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    try {
        CloseMailSrch();
        CloseCheckWin();
        const auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        // Both the tag and the text must be filled, the same test pbToroku_Click makes for modes 1
        // and 2.
        if (no->tag().isEmpty() || no->text().isEmpty()) {
            MsgBox::show(QStringLiteral("顧客情報が設定されていません。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                         QStringLiteral("顧客情報未設定"), this);
            return;
        }
        // the hourglass over the register until the sheet window is closed (the sheet
        // window keeps its normal pointer)
        WindowWaitPointer wait(this);
        MakeCustInfo(no->text());
    } catch (const std::exception& e) {
        // Leaving the try block has already destroyed wait, so the hourglass is gone when the
        // error box appears.
        showError(e, {.title = QStringLiteral("顧客印字エラー"), .numberLabel = QStringLiteral("ErrNo："),
                      .lineBreak = QStringLiteral("\r\n"), .parent = this});  // shown only, not logged
    }
}

void fCustMast::MakeCustInfo(const QString& custNo) {
    // Only a number of one to nine digits names a customer.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    // Nine digits at most keep the value within 999999999. Anything else raises the same error as
    // a number without a row below, so the caller sees a single kind of failure.
    if (!digits.match(custNo).hasMatch())
        ldb::dberr::raise(ldb::dberr::NoCurrentRecord);

    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Runs on every way out, exceptions included. The database stays open past the row's block
    // because MakeCustHope is still given it for the wishes.
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    cCustInfo info;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") +
                                                 StoreTables::name(QStringLiteral("顧客マスタ")) +
                                                 QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo.toLongLong()});
        if (rs.eof())
            ldb::dberr::raise(ldb::dberr::NoCurrentRecord);
        auto text = [&rs](const char16_t* column) { return rs[column].text(); };
        // Printed from the row and not from the text box, so a typed "007" appears as 7.
        info.CustNo = QString::number(rs[u"顧客番号"].toLong());
        info.CustCode = text(u"顧客コード");
        info.CustName = text(u"氏名");
        info.CustNameFuri = text(u"氏名フリガナ");
        info.CustKind = kindText(text(u"顧客種別"));
        info.CustSex = text(u"性別");
        info.CustAge = countText(rs, u"年齢", QStringLiteral("歳"));
        info.CustJob = text(u"職業");
        info.CustOffice = text(u"会社_学校名");
        info.CustCount = countText(rs, u"人員", QStringLiteral("人"));
        info.CustPost = text(u"郵便番号");
        info.CustAddress = text(u"住所");
        info.CustOldAddress = text(u"旧住所");
        info.CustTel = text(u"TEL");
        info.CustPhTel = text(u"携帯電話");
        info.CustEmail = trimBlanks(text(u"Email"));
        info.CustEmail2 = trimBlanks(text(u"Email2"));
        info.CustEmail3 = trimBlanks(text(u"Email3"));
        info.CustPhEmail = trimBlanks(text(u"携帯Email"));
        info.CustPhEmail2 = trimBlanks(text(u"携帯Email2"));
        info.CustPhEmail3 = trimBlanks(text(u"携帯Email3"));
        info.Contract = text(u"契約形態");
        info.CustFax = trimBlanks(text(u"FAX"));
        info.MovingResult = text(u"理由");
        info.CustMoveSeason = moveSeasonText(rs);
        const QString early = text(u"早期入居");
        // The full-width space is added only behind a filled 早期入居; when that is empty, 早期可能日
        // stands alone without a leading gap.
        info.CustMoveEarly = (early.isEmpty() ? QString() : early + QStringLiteral("　")) + text(u"早期可能日");
        info.Visit = text(u"来店");
        info.Memo = text(u"メモ");
        info.URL = text(u"URL");
        info.OnesPost = text(u"部署名");
        info.Post = text(u"役職");
        info.Market = rs[u"相場可"].toBool() ? QStringLiteral("可") : QString();
        info.CustIndstryTyp = text(u"業種");
        info.ServiceRecord = historyText(text(u"接客履歴"));
        info.CustRank = text(u"ランク");
        info.CustmerSituation = text(u"接客状況");
        info.FreeRank1 = text(u"フリー1");
        info.FreeRank2 = text(u"フリー2");
        info.FreeRank3 = text(u"フリー3");
        info.SaveDay = text(u"登録日");
        info.EditDay = editDayText(rs);
        info.MoveDay = text(u"入居日");
        info.ReachDay = text(u"成約日");
        info.Tanto = text(u"担当者");
        info.ObiSend = text(u"最終帯送信日");
        info.MailSend = text(u"最終メール送信日");
        info.GenshiSend = text(u"最終原紙送信日");
        info.MapSend = text(u"最終地図送信日");
        info.ZumenSend = text(u"最終図面送信日");
        info.PictureSend = text(u"最終写真送信日");
        info.LayOutSend = text(u"最終間取送信日");
        info.FaxSend = text(u"最終FAX送信日");
        // 0 counts as no contracted property and prints as an empty text, while 120 prints as
        // "120".
        const qint64 contracted = rs[u"成約物件番号"].toLong(0);
        info.SeiyakuSend = contracted != 0 ? QString::number(contracted) : QString();
        info.Birth = text(u"生年月日");
        rs.close();
    }
    const WindowPlacement& placement = WindowStateTable[kPrintWindowEntry];
    info.WinHeight = placement.Height;
    info.WinLeft = placement.Left;
    info.WinTop = placement.Top;
    info.WinWidth = placement.Width;
    info.State = placement.State;

    CustHopeList hopes;
    for (int i = 0; i < 10; ++i) {
        // Empty slots are skipped but keep their number: with only the first and third wishes
        // filled, the sheet gets two blocks with HopeNo 1 and 3.
        if (!mMatchingHelper::HasMatchingCondition(HopeMatch[std::size_t(i)], mMatchingHelper::KindCounts))
            continue;
        // The reference is used only within this pass, before the next emplace_back could move the
        // elements.
        cCustHope& hope = hopes.emplace_back();
        hope.HopeNo = QString::number(i + 1);
        MakeCustHope(hope, qint16(i), db);
    }
    // The request thus carries at least one block, a blank one when no wish is filled.
    if (hopes.empty())
        hopes.emplace_back();

    QWidget* shown = nullptr;
    // info is a local passed by address, and its placement fields are read again below. The code
    // therefore relies on open returning only after the window has finished with it.
    WindowRegistry::open(FeatureRequest{this, 0},
                         fCustPrintRequest{&info, std::move(hopes), QStringLiteral("C"), ConfigSetting.WalkMode}, shown);

    // Reached only when open returns normally; after an exception the entry keeps its former
    // placement.
    WindowPlacement& back = WindowStateTable[kPrintWindowEntry];
    back.Height = info.WinHeight;
    back.Left = info.WinLeft;
    back.Top = info.WinTop;
    back.Width = info.WinWidth;
    back.State = info.State;
}

// index is the zero-based slot, one less than the HopeNo the caller has already set.
void fCustMast::MakeCustHope(cCustHope& hope, qint16 index, ldb::Database& db) {
    WishSheet::MakeCustHope(hope, HopeMatch.at(std::size_t(index)), db);
}
