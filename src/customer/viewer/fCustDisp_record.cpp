// fCustDisp: the customer record (fields, kind label, last-send line, service history),
// the e-mail and address selectors with the contracted property's name, the large memo
// view, the web button and the document button.

#include <QCollator>
#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QUrl>

#include "core/log/cLogger2.h"
#include "core/config/ProductSettings.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/viewer/fCustDisp.h"
#include "matching/wish/mMatchingHelper.h"
#include "media/fEstDocumentsRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Kind label: caption, text colour, back colour (0x00BBGGRR).
struct Kind {
    // UTF-16 text, turned into a QString only when LoadCustRecord fills lbHide.
    const char16_t* caption;
    // The low byte is red and the high byte blue: 0xFF0000 is pure blue, 0x0000FF pure red.
    unsigned fore;
    unsigned back;
};
// The position in this table is the value stored in 顧客種別, so the order is part of the data format.
// LoadCustRecord admits 0 to 3 by a bound written out there; a fifth row needs that bound raised
// too.
const Kind kKinds[] = {{u"通常", 0xFF0000, 0x00FF00},
                       {u"成約済", 0x00FFFF, 0x0000FF},
                       {u"客止め", 0x00FFFF, 0xFF0000},
                       {u"商談中", 0xFF0000, 0x00FFFF}};

// A number column shown as its value when above 0, else empty.
QString positive(const ldb::Field& f) {
    const double v = VbConvert::Val(f.text());
    // Zero and negative values stand for "no entry" and leave the box blank; 35 gives "35", with
    // decimals cut off and no thousands separators.
    return v > 0 ? QString::number(qint64(v)) : QString();
}

} // namespace

// Keeps the year and month of the stored date and replaces the day by the text GetJunText gives
// for it. Empty or unreadable input gives an empty string, which LoadCustRecord takes as a sign to
// leave txtNyuuDate alone.
QString fCustDisp::MoveInText(const QString& stored) {
    if (stored.isEmpty())
        return {};
    const std::optional<QDateTime> t = VbDate::CDate(stored);
    // The optional can be empty, or can hold a date that is not valid; both count as no date.
    if (!t || !t->isValid())
        return {};
    const QDate d = t->date();
    // The day goes in without a leading zero: for 2024/05/07 the text starts with "2024/05/" and
    // GetJunText receives "7".
    return d.toString(QStringLiteral("yyyy/MM/")) + mShellKt::GetJunText(QString::number(d.day()));
}

// Builds the status line from the columns that hold a date; the table's order is the order on
// screen. With only a mail date of 24/05/01 and a FAX date of 24/06/02 the result is
// "最終メール：【24/05/01】 最終FAX：【24/06/02】 ". No dates at all give an empty string.
QString fCustDisp::LastSendLine(const ldb::Recordset& rs) {
    // Each label carries the opening bracket and the loop adds the closing one, so a new entry
    // here must end in 【.
    static const std::pair<const char16_t*, const char16_t*> kLines[] = {
        {u"最終メール送信日", u"最終メール：【"}, {u"最終原紙送信日", u"最終原紙：【"}, {u"最終帯送信日", u"最終帯：【"},
        {u"最終図面送信日", u"最終図面：【"}, {u"最終間取送信日", u"最終間取：【"}, {u"最終写真送信日", u"最終写真：【"},
        {u"最終地図送信日", u"最終地図：【"}, {u"最終FAX送信日", u"最終FAX：【"}};
    QString line;
    for (const auto& [column, label] : kLines) {
        const QString date = rs[column].text();
        if (!date.isEmpty())
            line += QString::fromUtf16(label) + date + QStringLiteral("】 ");
    }
    return line;
}

// Cuts the stored history into the lines LoadHistoryCombo lists. "24/01/05 10:00 A" and "24/03/02
// 09:00 B", each ended by CR LF, come back as B, then A.
QStringList fCustDisp::HistoryLines(const QString& history) {
    if (history.isEmpty() || history == u" ")
        return {};
    // Only lines a CR LF ends are listed; a line's own lone CR or LF stays in it.
    QStringList lines = history.split(QStringLiteral("\r\n"));
    // split returns at least one element, so there is one to remove. After a closing CR LF it is
    // the empty piece behind it; a text with no CR LF is itself that one piece, and the result is
    // an empty list.
    lines.removeLast();
    // Each line starts with its date "YY/MM/DD HH:MM": the newest first, whatever
    // order they were stored in (the list box's ascending order under the user's
    // locale, case-insensitive, read backwards).
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The whole line is compared, so lines of the same minute are ordered by the text behind the
    // time. Lines that compare as equal keep their stored order because the sort is stable.
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) > 0; });
    return lines;
}

// Puts the three placeholders in place. LoadCustRecord overwrites entries 0 to 2 of this box and
// adds none, so this has to run before a record is loaded; a slot without an address then keeps
// its placeholder.
void fCustDisp::InitEmailCombo() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbEmail"));
    c->clear();
    for (int i = 1; i <= 3; ++i)
        c->addItem(QStringLiteral("Email%1未入力").arg(i));
}

// Same rule as for the PC addresses. The wording before the number must stay equal to the stem
// cmbPhEmail_Click passes to clearPlaceholder, or the placeholder would be taken for a real
// address.
void fCustDisp::InitPhEmailCombo() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"));
    c->clear();
    for (int i = 1; i <= 3; ++i)
        c->addItem(QStringLiteral("携帯Email%1未入力").arg(i));
}

// ShowBukkenName only ever shows these two labels and does not hide them when nothing matches, so
// a name from an earlier customer has to be taken away here.
void fCustDisp::ClearBukkenName() {
    ctl<QWidget>(QStringLiteral("lblBname"))->hide();
    auto* name = ctl<QLabel>(QStringLiteral("lblBukkennm"));
    name->clear();
    name->hide();
}

// Fills the form for m_custNo. When no row has that number the record's boxes keep what they had,
// but the wishes, the calendar and the two selections at the end are still run. The mail boxes
// must already hold their three placeholders.
void fCustDisp::LoadCustRecord() {
    {
        // The inner block ends the life of the recordset and the database before LoadKiboData
        // opens its own.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A table name cannot be a query parameter, so it is joined into the text; the customer
        // number is bound to the question mark.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ")
                                                 + StoreTables::name(QStringLiteral("顧客マスタ"), m_set)
                                                 + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {m_custNo.trimmed().toLongLong()});
        // Declared after rs and db, so it is destroyed first, while both still exist.
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            // Copies one column's text into one box. It holds rs by reference and must not outlive
            // this block.
            auto set = [this, &rs](const char16_t* control, const char16_t* column) {
                ctl<VbTextBox>(QString::fromUtf16(control))->setText(rs[column].text());
            };
            const ldb::Field kind = rs[u"顧客種別"];
            // A null kind, or one outside 0 to 3, leaves the label as it is and keeps the table
            // from being read beyond its end.
            if (!kind.isNull() && kind.toLong() >= 0 && kind.toLong() < 4) {
                const Kind& k = kKinds[kind.toLong()];
                auto* label = ctl<QLabel>(QStringLiteral("lbHide"));
                label->setText(QString::fromUtf16(k.caption));
                label->setAutoFillBackground(true);
                VbControl::setBackColor(label, k.back);
                // The palette is read after the back colour is set; a copy taken earlier would
                // undo any palette change made by setBackColor when it is put back.
                QPalette p = label->palette();
                // Splits 0x00BBGGRR into Qt's red, green, blue order: 0x00FFFF gives 255, 255, 0,
                // so 成約済 is written in yellow on red.
                p.setColor(QPalette::WindowText, QColor(int(k.fore & 0xFF), int((k.fore >> 8) & 0xFF), int(k.fore >> 16)));
                label->setPalette(p);
            }
            set(u"txtTourokuDate", u"登録日");
            set(u"txtReachDate", u"成約日");
            // A readable date is shortened to the form "24/05/20"; anything else is shown as
            // stored, so that odd content stays visible.
            const std::optional<QDateTime> edited = VbDate::CDate(rs[u"編集日"].text());
            ctl<VbTextBox>(QStringLiteral("txtEditDate"))
                ->setText(edited ? edited->toString(QStringLiteral("yy/MM/dd")) : rs[u"編集日"].text());
            // Must be filled before cmbAddressCust_Click runs below, because that handler takes
            // the property number from this box and not from the record.
            ctl<VbTextBox>(QStringLiteral("txtSBukken"))->setText(positive(rs[u"成約物件番号"]));
            ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->setText(QString::number(rs[u"顧客番号"].toLong()));
            ctl<VbTextBox>(QStringLiteral("txtCustCode"))->setText(rs[u"顧客コード"].text().trimmed());
            set(u"txtKokyaku", u"氏名");
            set(u"txtFurigana", u"氏名フリガナ");
            set(u"txtSeibetu", u"性別");
            ctl<VbTextBox>(QStringLiteral("txtToshi"))->setText(positive(rs[u"年齢"]));
            set(u"txtPostCust", u"郵便番号");
            auto* address = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
            address->clear();
            // Entry 0 is the current address and entry 1 the former one. cmbAddressCust_Click
            // tells them apart by position, and ShowBukkenName compares against entry 0, so the
            // former address is added even when it is empty.
            address->addItem(rs[u"住所"].text());
            address->addItem(rs[u"旧住所"].text());
            address->setListIndex(0);
            cmbAddressCust_Click();
            set(u"txtTel", u"TEL");
            set(u"txtFax", u"FAX");
            set(u"txtBirth", u"生年月日");
            ctl<VbTextBox>(QStringLiteral("txtJinin"))->setText(positive(rs[u"人員"]));
            set(u"TxKeiyaku", u"契約形態");
            ctl<VbCheckBox>(QStringLiteral("ChkMrktPrc"))->setValue(rs[u"相場可"].toBool() ? 1 : 0);
            set(u"txtURL", u"URL");
            const std::pair<const char16_t*, const char16_t*> pc[] = {
                {u"Email", u"Email送信"}, {u"Email2", u"Email送信2"}, {u"Email3", u"Email送信3"}};
            const std::pair<const char16_t*, const char16_t*> phone[] = {
                {u"携帯Email", u"携帯送信"}, {u"携帯Email2", u"携帯送信2"}, {u"携帯Email3", u"携帯送信3"}};
            // Entry i of the combo belongs to column pair i. A blank address leaves the
            // placeholder, while the send flag is stored as item data 1 or 0 in either case; the
            // click handlers copy it to the check box. The array reference accepts exactly three
            // pairs.
            auto fillMail = [&rs](VbComboBox* combo, const std::pair<const char16_t*, const char16_t*>(&cols)[3]) {
                for (int i = 0; i < 3; ++i) {
                    const QString address = rs[cols[i].first].text().trimmed();
                    if (!address.isEmpty())
                        combo->setItemText(i, address);
                    combo->setItemData(i, rs[cols[i].second].toBool() ? 1 : 0);
                }
                combo->setListIndex(0);
            };
            fillMail(ctl<VbComboBox>(QStringLiteral("cmbEmail")), pc);
            // Needs the texts, flags and selection set by fillMail. If the first address is blank,
            // the selected text is "Email1未入力" and the handler ends with nothing selected.
            cmbEmail_Click();
            set(u"txtHandyTel", u"携帯電話");
            fillMail(ctl<VbComboBox>(QStringLiteral("cmbPhEmail")), phone);
            cmbPhEmail_Click();
            set(u"txtOffice", u"会社_学校名");
            set(u"TxOnsPstNm", u"部署名");
            set(u"TxExecutive", u"役職");
            set(u"txtRaiten", u"来店");
            set(u"txtRiyuu", u"理由");
            set(u"txtWorks", u"職業");
            set(u"txtGyosyu", u"業種");
            set(u"txtRank", u"ランク");
            set(u"txtTanto", u"担当者");
            set(u"txtFree1", u"フリー1");
            set(u"txtFree2", u"フリー2");
            set(u"txtFree3", u"フリー3");
            set(u"txtDate(3)", u"入居日");
            ctl<VbCheckBox>(QStringLiteral("chkNyuukyo"))->setValue(rs[u"即入居"].toBool() ? 1 : 0);
            if (const QString moveIn = MoveInText(rs[u"入居年月"].text()); !moveIn.isEmpty())
                ctl<VbTextBox>(QStringLiteral("txtNyuuDate"))->setText(moveIn);
            set(u"TxSoki", u"早期入居");
            set(u"TxSokibi", u"早期可能日");
            set(u"txtMemo", u"メモ");
            // The service list must exist by now: SetupCheck builds the other three lists itself
            // but only refills this one.
            m_checks[3]->setCheckCode(rs[u"接客状況コード"].text());
            setStatusText(2, LastSendLine(rs));
        }
    }
    // Runs whether or not a record was found. It has to come before SetKiboTabPictures, which
    // reads the wishes it loads into m_kibo.
    LoadKiboData();
    SetKiboTabPictures();
    // The day is read once, so the month label and the calendar agree even if midnight passes in
    // between.
    const QDate today = Clock::today();
    ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(today.toString(QStringLiteral("yyyy/MM")));
    MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));
    ssSelect_Click(2);
    ssSelectMail_Click(0);
}

// Fills two boxes from the same history: CobHistory newest first and CobHideHty in the opposite
// order. Both are emptied before the early returns, so a missing number, a missing record or an
// empty history leaves no old lines.
void fCustDisp::LoadHistoryCombo() {
    auto* list = ctl<VbComboBox>(QStringLiteral("CobHistory"));
    auto* hidden = ctl<VbComboBox>(QStringLiteral("CobHideHty"));
    list->clear();
    hidden->clear();
    const qint64 no = customerNumber();
    if (no < 0)
        return;
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ")
                                             + StoreTables::name(QStringLiteral("顧客マスタ"), m_set)
                                             + QStringLiteral(" WHERE 顧客番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {no});
    RecordsetCloser close(rs);
    if (rs.eof())
        return;
    const QStringList lines = HistoryLines(rs[u"接客履歴"].text());
    // Walking backwards makes entry i of CobHistory entry count-1-i here: of five lines, the
    // newest is 0 there and 4 here. Code that goes from one box to the other depends on this.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        hidden->addItem(*it);
    for (const QString& line : lines)
        list->addItem(line);
    if (list->count() > 0)
        list->setListIndex(0);
}

// Marks the ten wish tabs whose wish holds a matching condition. Both outcomes are written, so
// marks of the previous customer vanish; the tab at index 10 holds no wish and is not touched.
void fCustDisp::SetKiboTabPictures() {
    const QIcon picture = style()->standardIcon(QStyle::SP_DialogYesButton);
    for (int i = 0; i < 10; ++i) {
        const bool marked = mMatchingHelper::HasMatchingCondition(m_kibo[size_t(i)], mMatchingHelper::KindCounts);
        m_kiboTabs->setTabData(i, marked ? QStringLiteral("PICUP") : QString());
        m_kiboTabs->setTabIcon(i, marked ? picture : QIcon());
    }
}

void fCustDisp::clearPlaceholder(VbComboBox* selector, const QString& stem) {
    // An address not entered shows as "<stem><n>未入力"; choosing it leaves the box empty
    // (no entry selected), as a typed text that is no entry does.
    const QString text = selector->currentText();
    for (int n = 1; n <= 3; ++n)
        if (text == stem + QString::number(n) + QStringLiteral("未入力")) {
            // Both mail handlers return at once on a negative index, so a click event raised by
            // this change would do nothing more.
            selector->setListIndex(-1);
            return;
        }
}

// Shows the send flag of the chosen address and names the check box after it: entries 0, 1 and 2
// give "Email", "Email2" and "Email3".
void fCustDisp::cmbEmail_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbEmail"));
    auto* check = ctl<VbCheckBox>(QStringLiteral("chkEmail"));
    const int i = c->listIndex();
    // With nothing selected, the check box keeps the flag and caption of the last chosen entry.
    if (i < 0)
        return;
    check->setValue(c->itemData(i) == 1 ? 1 : 0);
    check->setText(i == 0 ? QStringLiteral("Email") : QStringLiteral("Email") + QString::number(i + 1));
    // Comes last, since it may drop the selection from which the flag and the caption were read.
    clearPlaceholder(c, QStringLiteral("Email"));
}

// Works like cmbEmail_Click, with the phone addresses' own check box, captions and placeholder
// stem.
void fCustDisp::cmbPhEmail_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"));
    auto* check = ctl<VbCheckBox>(QStringLiteral("chkHandyEMail"));
    const int i = c->listIndex();
    if (i < 0)
        return;
    check->setValue(c->itemData(i) == 1 ? 1 : 0);
    check->setText(i == 0 ? QStringLiteral("携帯Email") : QStringLiteral("携帯Email") + QString::number(i + 1));
    clearPlaceholder(c, QStringLiteral("携帯Email"));
}

void fCustDisp::cmbAddressCust_Click() {
    const int i = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"))->listIndex();
    auto* label = ctl<QLabel>(QStringLiteral("lblCustInfo"), 15);
    // Only entry 1 is the former address; any other index, no selection included, is treated as
    // the current one. The property name belongs to the current address, so it is hidden here.
    if (i == 1) {
        label->setText(QStringLiteral("旧住所"));
        ctl<QWidget>(QStringLiteral("lblBname"))->hide();
        ctl<QWidget>(QStringLiteral("lblBukkennm"))->hide();
        return;
    }
    label->setText(QStringLiteral("住所"));
    ShowBukkenName(qint64(VbConvert::Val(ctl<VbTextBox>(QStringLiteral("txtSBukken"))->text())));
}

// Shows the name of the contracted property only if its address is the customer's own current
// address. It compares with entry 0 of the address box, not with the text on display. Without a
// match the labels stay as they are.
void fCustDisp::ShowBukkenName(qint64 bukkenNo) {
    if (bukkenNo <= 0)
        return;
    const QString own = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"))->list(0);
    ldb::Database db;
    OpenIfNone open(db);
    // The search does not stop at a hit: if both tables hold a matching property, the name from
    // T_不要物件 is the one that remains.
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件名,住所1,住所2,物件分類 FROM ")
                                                 + QString::fromUtf16(table) + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        RecordsetCloser close(rs);
        if (rs.eof())
            continue;
        // The two parts are trimmed and joined with nothing between them, so the customer's
        // address has to be written the same way, character for character, to match.
        const QString address = rs[u"住所1"].text().trimmed() + rs[u"住所2"].text().trimmed();
        const QString name = rs[u"物件名"].text().trimmed();
        if (address == own && !name.isEmpty()) {
            ctl<QWidget>(QStringLiteral("lblBname"))->show();
            auto* label = ctl<QLabel>(QStringLiteral("lblBukkennm"));
            label->setText(name);
            label->show();
        }
    }
}

// Opens the large view only when the one-line box cannot show the memo: when the text is at least
// as wide as the box, or holds a line break.
void fCustDisp::txtMemo_GotFocus() {
    auto* memo = ctl<VbTextBox>(QStringLiteral("txtMemo"));
    const QString text = memo->text();
    if (QFontMetrics(font()).horizontalAdvance(text) >= memo->width() || text.contains(QStringLiteral("\r\n")))
        ShowMemoLarge();
}

// The large box receives a read-only copy; nothing is written back to txtMemo from here.
void fCustDisp::ShowMemoLarge() {
    auto* memo = ctl<VbTextBox>(QStringLiteral("txtMemo"));
    auto* large = ctl<VbTextArea>(QStringLiteral("TxMemoL"));
    // Gives the memo's lower left corner in form coordinates, however deeply the box is nested in
    // frames.
    const QPoint at = memo->mapTo(this, QPoint(0, memo->height()));
    // The height is 1500 twips, which makes 100 pixels at 15 twips per pixel. The lower bound of 1
    // avoids a division by zero.
    large->setGeometry(at.x(), at.y(), memo->width(), 1500 / std::max(1, int(TwipsPerPixel)));
    large->setReadOnly(true);
    large->setPlainText(memo->text());
    large->raise();
    large->show();
    large->setFocus();
    large->moveCursor(QTextCursor::End);
}

void fCustDisp::pbWeb_Click() {
    QString url = ctl<VbTextBox>(QStringLiteral("txtURL"))->text().trimmed();
    if (url.isEmpty())
        return;
    if (url.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        url = QStringLiteral("http://") + url;
    // Only web pages: a file, a program or another scheme is never handed on.
    if (!ProductSettings::isWebAddress(url)) {
        Logger().WarnOut(QStringLiteral("fCustDisp.pbWeb_Click: not a web address"));
        return;
    }
    // StrictMode makes a malformed address an invalid QUrl; the default mode would try to repair
    // it into something the user did not enter.
    if (!Launcher::instance().openUrl(QUrl(url, QUrl::StrictMode)))
        Logger().WarnOut(QStringLiteral("fCustDisp.pbWeb_Click: the browser could not be started"));
}

// Asks for the documents window with the customer number as key; without a number above 0 nothing
// is opened.
void fCustDisp::pbDocument_Click() {
    const qint64 no = customerNumber();
    if (no <= 0)
        return;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fEstDocumentsRequest{.DocumentsNumber = std::int32_t(no), .MasterCallType = 2, .UseDocMode = 2,
                                              .MailListMode = 0},
                         window);
}

// Counts the files in the customer's folder and shows the result on the button: yellow with the
// count, plain with a "no files" hint, or plain without a hint when there is no customer number.
// The count is taken afresh on each call.
void fCustDisp::ShowDocumentState() {
    auto* button = ctl<QWidget>(QStringLiteral("pbDocument"));
    const qint64 no = customerNumber();
    m_documentCount = 0;
    if (no >= 0) {
        // The customer's folder is built from the parsed number; links are not followed.
        const QString folder =
            AppEnv::nativePath(AppFolder() + QStringLiteral("CustFileManager\\") + QString::number(no) + u'\\');
        // A folder that does not exist leaves the count at 0 and looks the same as an empty one.
        if (QFileInfo(folder).isDir()) {
            // Files at every depth count, hidden and system ones included; folders themselves do
            // not, so empty subfolders add nothing.
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++m_documentCount;
            }
        }
    }
    const bool yellow = no >= 0 && m_documentCount > 0;
    // The empty style sheet matters as much as the yellow one: it removes the colour left by a
    // customer who had files.
    button->setStyleSheet(yellow ? QStringLiteral("background-color: #FFFF00;") : QString());
    button->setProperty("BackColor", yellow ? QStringLiteral("#FFFF00") : QString());
    if (no < 0)
        button->setToolTip(QString());
    else if (m_documentCount > 0)
        button->setToolTip(QString::number(m_documentCount) + QStringLiteral("個のファイルが保存されています"));
    else
        button->setToolTip(QStringLiteral("ファイルが保存されていません"));
}
