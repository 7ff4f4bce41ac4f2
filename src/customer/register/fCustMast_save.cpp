// fCustMast: the customer row of 顧客マスタ<N> as the register writes it: the date
// checks, the row written from the inputs inside the register's transaction (a new
// number from the one counter of every data set in new and copy mode), the values
// shown and remembered after the commit, and the contracted property's address.

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/CustomerTable.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Gets the register's inputs into one customer row in two stages: SaveCustRecord fills the row
// through the database handle the caller passes in and queues the cleaned values in m_savedTexts,
// and ShowSavedRecord later copies that queue into the boxes. The gap between them lets the caller
// commit or roll back first, so a failed save leaves the typed inputs as they were.
// CheckInputDates and SaveCustRecord return true to stop the save, while customerCounterReady
// returns true to go on. ReadCustListRowAgain puts the list's recordset back on its stored row
// after an error. ApplySeiyakuAddress stands apart: it reads property rows and changes inputs, not
// the customer row.
const QString kTitle = QStringLiteral("顧客情報登録");

// A date input's text as year/month/day with "/" and a two- or four-digit year
// (00 to 29 are 20xx, 30 to 99 19xx); nothing for any other text.
std::optional<QDate> readInputDate(const QString& text) {
    // The year is two or four digits, so "006/1/1" does not match. Month and day may have one
    // digit: "05/1/9" gives 2005-01-09.
    static const QRegularExpression kForm(QStringLiteral("^(\\d{2}|\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const QRegularExpressionMatch m = kForm.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(1).toInt();
    // The length of the text decides, not the value: "29" becomes 2029 and "30" becomes 1930,
    // while a four-digit "0029" would stay the year 29.
    if (m.captured(1).size() == 2)
        year += year < 30 ? 2000 : 1900;
    // The pattern lets through days that do not exist, such as 06/02/30; QDate's own validity test
    // turns those away.
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A checked date input recast as "yy/mm/dd"; empty stays empty.
QString recastDate(const QString& text) {
    if (text.isEmpty())
        return text;
    // "2006/1/5" becomes "06/01/05". Text that cannot be read as a date comes back unchanged, so
    // CheckInputDates has to run before the row is written.
    const auto date = readInputDate(text);
    return date ? date->toString(QStringLiteral("yy/MM/dd")) : text;
}

QString shortDate(QDate date) { return date.toString(QStringLiteral("yy/MM/dd")); }

// The stored status code of CombMode's positions 通常, 商談中, 成約済, 客止め.
int kindCode(int position) {
    // The codes do not follow the list order: position 1 is stored as 3, position 2 as 1 and
    // position 3 as 2. A combo with nothing chosen (-1) falls back to 0, the same code as the
    // first position.
    static const int kCodes[] = {0, 3, 1, 2};
    return position >= 0 && position < 4 ? kCodes[position] : 0;
}

// The inputs the row is written from; ShowSavedRecord remembers each one's value.
const QStringList kWrittenInputs = [] {
    // Names with an index in brackets are elements of a control array and are looked up by that
    // full text. TxKyakuNo and txtCustCode are not listed; ShowSavedRecord sets their tags itself.
    QStringList names = {u"CombMode"_qs,    u"txtSBukken"_qs,  u"TxKyaku"_qs,    u"txtFurigana"_qs, u"cmbSeibetu"_qs,
                         u"cmbToshi"_qs,    u"txtPostCust"_qs, u"txTel"_qs,      u"txFax"_qs,       u"TxHandy"_qs,
                         u"cmbWorks"_qs,    u"TxOffice"_qs,    u"TxOnsPstNm"_qs, u"TxExecutive"_qs, u"cmbRaiten"_qs,
                         u"cmbIndstryTyp"_qs, u"ChkMrktPrc"_qs, u"CobKeiyaku"_qs, u"cmbRiyuu"_qs,   u"chkNyuukyo"_qs,
                         u"cmbNyuuY"_qs,    u"cmbNyuuM"_qs,    u"cmbNyuuJun"_qs, u"CobSoki"_qs,     u"CobSokibi"_qs,
                         u"cmbJinin"_qs,    u"txtURL"_qs,      u"cmbTanto"_qs,   u"cmbRank"_qs,     u"ComFree1"_qs,
                         u"ComFree2"_qs,    u"ComFree3"_qs,    u"TxMemo"_qs,     u"cobBirthY"_qs,   u"cobBirthM"_qs,
                         u"cobBirthD"_qs,   u"txtAddressCust(0)"_qs, u"txtAddressCust(1)"_qs};
    for (int i = 0; i < 4; ++i)
        names << QStringLiteral("txtDate(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("txtEmail(%1)").arg(i) << QStringLiteral("chkEmailCheck(%1)").arg(i)
              << QStringLiteral("txtPhEmail(%1)").arg(i) << QStringLiteral("chkPhEmailCheck(%1)").arg(i);
    return names;
}();

// The value an input remembers: list-only combos their position, check boxes 0 or 1,
// the others their text.
QString rememberedValue(QWidget* w) {
    // An editable combo can hold text that is in none of its entries, so its position would not
    // tell one typed value from another.
    if (auto* c = qobject_cast<VbComboBox*>(w))
        return c->isEditable() ? c->text() : QString::number(c->listIndex());
    if (auto* k = qobject_cast<VbCheckBox*>(w))
        return QString::number(k->value());
    if (auto* t = qobject_cast<VbTextBox*>(w))
        return t->text();
    if (auto* a = qobject_cast<VbTextArea*>(w))
        return a->text();
    // Reached by a control of none of the four kinds, which is remembered as empty.
    return QString();
}

} // namespace

// ---------------------------------------------------------------- checks

bool fCustMast::CheckInputDates() {
    auto* year = ctl<VbComboBox>(QStringLiteral("cmbNyuuY"));
    auto* month = ctl<VbComboBox>(QStringLiteral("cmbNyuuM"));
    auto* third = ctl<VbComboBox>(QStringLiteral("cmbNyuuJun"));
    // Counts how many of year, month and third of the month are filled, 0 to 3. The third is
    // trimmed so that an entry of blanks counts as not given.
    const int given = int(!year->text().isEmpty()) + int(!month->text().isEmpty()) + int(!third->text().trimmed().isEmpty());
    if (given == 3) {
        try {
            // The result is dropped; the call is made for the error it raises on parts that form
            // no date. SaveCustRecord converts the same three texts again when it fills the row.
            CustomerTable::MoveInDate({year->text(), month->text(), third->text().trimmed()});
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("顧客情報登録エラー"), .numberLabel = QStringLiteral("ｴﾗｰ番号 : "),
                          .descriptionLabel = QStringLiteral("説明 : "), .buttons = MsgBox::vbExclamation,
                          .procedure = QStringLiteral("fCustMast.CheckInputDates"), .parent = this});
            // The one failure path of the save: the list's current row is read again.
            ReadCustListRowAgain();
            return true;
        }
    } else if (given > 0) {
        // One or two parts are filled. OK empties all three, so no partial date reaches the row;
        // any other answer stops the save and leaves the inputs for the user to complete.
        if (MsgBox::show(QStringLiteral("入居年月日が全て入力されていません。\n入居年月日を登録できませんがよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation, kTitle, this) != MsgBox::vbOK)
            return true;
        year->setText(QString());
        month->setText(QString());
        third->setListIndex(0);
    }
    // Index 2 is left out because SaveCustRecord does not read that box: it shows the edit date,
    // which comes from the clock.
    const std::pair<int, const char16_t*> dates[] = {{0, u"登録日もしくが日付として認識できません。"},
                                                     {1, u"成約日が日付として認識できません。"},
                                                     {3, u"入居日が日付として認識できません。"}};
    for (const auto& [index, line] : dates) {
        const QString text = ctl<VbTextBox>(QStringLiteral("txtDate"), index)->text();
        // An empty date is allowed. The shortest text the pattern takes, "06/1/1", has six
        // characters, so the length test refuses nothing that readInputDate would accept. The
        // first bad date is reported and ends the check.
        if (text.isEmpty() || (text.size() > 5 && readInputDate(text)))
            continue;
        MsgBox::show(QString::fromUtf16(line) + QStringLiteral("\n例：06/01/01 の形式で登録してください。"), MsgBox::vbCritical,
                     QStringLiteral("日付認識"), this);
        return true;
    }
    return false;
}

// Tells whether the counter table holds at least one row, since a new customer number is taken
// from there. It opens a database of its own and closes it before the message box, so nothing
// stays open while the user reads. Unlike CheckInputDates, true here means the save may go on.
bool fCustMast::customerCounterReady() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Count(*) AS 件数 FROM ") + RecordNumbers::kTable,
                                         ldb::RecordsetKind::Snapshot);
    const bool ready = !rs.eof() && rs[u"件数"].toLong() > 0;
    mShellKt::CloseObjects(db, rs);
    if (!ready)
        MsgBox::show(QStringLiteral("共通定義マスタが異常です！！"), MsgBox::vbCritical, kTitle, this);
    return ready;
}

// ---------------------------------------------------------------- the row

bool fCustMast::SaveCustRecord(ldb::Database& db) {
    // Emptied first, so that a save that stops early leaves no values or number from the one
    // before it for ShowSavedRecord to show.
    m_savedTexts.clear();
    m_savedNo.clear();
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    // One reading of the clock serves the registration date, the edit time and the date shown, so
    // a save running across midnight cannot store two different days.
    const QDateTime now = Clock::now();
    const QString today = shortDate(now.date());
    // Reads the control's text as it stands now. A control of another kind gives an empty string
    // instead of an error, so a wrong name here would store an empty column unnoticed.
    auto text = [this](const QString& name) -> QString {
        QWidget* w = ctl<QWidget>(name);
        if (auto* c = qobject_cast<VbComboBox*>(w))
            return c->text();
        if (auto* t = qobject_cast<VbTextBox*>(w))
            return t->text();
        if (auto* a = qobject_cast<VbTextArea*>(w))
            return a->text();
        return QString();
    };
    // A value other than 1 is stored as false.
    auto ticked = [this](const QString& name) { return ctl<VbCheckBox>(name)->value() == 1; };
    // Queues a value for its box without touching the box, because the transaction may still be
    // rolled back.
    auto shown = [this](const QString& name, const QString& value) { m_savedTexts << SavedInput{name, value}; };

    try {
        ldb::Recordset rs;
        qint64 number = 0;
        // Mode 1 changes the existing row; the other modes add one, and mode 2 is the copy that
        // also takes the service history further down.
        if (intEditMode == 1) {
            bool ok = false;
            number = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().toLongLong(&ok);
            // Text that is not a number searches for -1, a number the branch below refuses to
            // store, and so ends in the same message as an unknown customer number.
            rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                  ldb::RecordsetKind::Dynaset, 0, {ok ? number : -1});
            if (rs.eof()) {
                rs.close();
                // The caller rolls back; the box follows.
                DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("顧客番号が違います！！"),
                                      MsgBox::vbCritical, kTitle, this);
                return true;
            }
            rs.edit();
        } else {
            // A negative result means there is no number to use, and the error is raised before a
            // row is begun.
            number = RecordNumbers::take(db, QStringLiteral("顧客番号"));
            if (number < 0)
                throw VbError(94, QStringLiteral("Null の使い方が不正です。"));
            rs = db.openRecordset(table, ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
            rs.addNew();
            rs[u"顧客番号"] = number;
        }
        const QString numberText = QString::number(number);

        rs[u"顧客種別"] = kindCode(ctl<VbComboBox>(QStringLiteral("CombMode"))->listIndex());
        // Only an existing row keeps the date typed in the box; a new or copied customer is
        // registered today, whatever the box shows.
        const QString registered = intEditMode == 1 ? recastDate(text(QStringLiteral("txtDate(0)"))) : today;
        rs[u"登録日"] = registered;
        shown(QStringLiteral("txtDate(0)"), registered);
        const QString contracted = recastDate(text(QStringLiteral("txtDate(1)")));
        rs[u"成約日"] = contracted;
        shown(QStringLiteral("txtDate(1)"), contracted);
        // The box gets the short date, while the column below stores the same moment with its
        // time.
        shown(QStringLiteral("txtDate(2)"), today);
        rs[u"編集日"] = now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        const QString moveIn = recastDate(text(QStringLiteral("txtDate(3)")));
        rs[u"入居日"] = moveIn;
        shown(QStringLiteral("txtDate(3)"), moveIn);
        const QString bukken = text(QStringLiteral("txtSBukken"));
        rs[u"成約物件番号"] = TypedBukkenNo(bukken);  // pbToroku refuses any other text
        rs[u"顧客番号"] = number;
        shown(QStringLiteral("TxKyakuNo"), numberText);
        // With CCodeMode 0 an empty code takes the customer number, so customer 1234 gets the code
        // "1234". In other modes an empty code is stored as empty.
        QString code = text(QStringLiteral("txtCustCode"));
        if (code.isEmpty() && ConfigSetting.CCodeMode == 0)
            code = numberText;
        rs[u"顧客コード"] = code;
        shown(QStringLiteral("txtCustCode"), code);
        QString name = mShellKt::RemoveNewLines(text(QStringLiteral("TxKyaku")), true);
        // Measured after the line breaks are gone, so removing those alone does not count as
        // losing characters for the caret below.
        const qsizetype typed = name.size();
        for (const QChar c : QStringLiteral("|'%&~^[]\\/,\"()#"))
            name.remove(c);
        rs[u"氏名"] = name;
        // a name that lost characters gets its caret one back from where it stood
        const int caret = ctl<VbTextBox>(QStringLiteral("TxKyaku"))->selStart();
        // A caret of -1 tells ShowSavedRecord to leave the caret alone. For "A&B" with the caret
        // at 2, the name becomes "AB" and the caret 1. It goes back one place however many
        // characters were dropped, and the clamp keeps it inside the shorter name.
        m_savedTexts << SavedInput{QStringLiteral("TxKyaku"), name,
                                   name.size() == typed ? -1 : std::clamp(caret - 1, 0, int(name.size()))};
        rs[u"氏名フリガナ"] = text(QStringLiteral("txtFurigana"));
        rs[u"性別"] = ctl<VbComboBox>(QStringLiteral("cmbSeibetu"))->currentText();
        // Val takes the number at the start of the text, so an empty age is stored as 0; the same
        // holds for the head count further down.
        rs[u"年齢"] = VbConvert::Val(text(QStringLiteral("cmbToshi")));
        rs[u"郵便番号"] = text(QStringLiteral("txtPostCust"));
        rs[u"住所"] = text(QStringLiteral("txtAddressCust(0)"));
        rs[u"旧住所"] = text(QStringLiteral("txtAddressCust(1)"));
        rs[u"TEL"] = text(QStringLiteral("txTel"));
        rs[u"FAX"] = text(QStringLiteral("txFax"));
        // The four arrays run in parallel: index i picks the column and flag that belong to box i.
        // They are spelled out because the first column of each set carries no digit while the
        // boxes count from 0, so box 1 goes to Email2.
        const char16_t* pc[] = {u"Email", u"Email2", u"Email3"};
        const char16_t* pcFlag[] = {u"Email送信", u"Email送信2", u"Email送信3"};
        const char16_t* ph[] = {u"携帯Email", u"携帯Email2", u"携帯Email3"};
        const char16_t* phFlag[] = {u"携帯送信", u"携帯送信2", u"携帯送信3"};
        for (int i = 0; i < 3; ++i) {
            const QString box = QStringLiteral("txtEmail(%1)").arg(i);
            // Read from the stored boxes, not from the selector combo, which shows one of the
            // three addresses at a time. The cleaned text goes to both the row and the queue, so
            // box and row agree after the save.
            const QString address = mShellKt::RemoveNewLines(text(box), true);
            rs[pc[i]] = address;
            shown(box, address);
            rs[pcFlag[i]] = ticked(QStringLiteral("chkEmailCheck(%1)").arg(i));
        }
        rs[u"携帯電話"] = text(QStringLiteral("TxHandy"));
        for (int i = 0; i < 3; ++i) {
            const QString box = QStringLiteral("txtPhEmail(%1)").arg(i);
            const QString address = mShellKt::RemoveNewLines(text(box), true);
            rs[ph[i]] = address;
            shown(box, address);
            rs[phFlag[i]] = ticked(QStringLiteral("chkPhEmailCheck(%1)").arg(i));
        }
        rs[u"職業"] = text(QStringLiteral("cmbWorks"));
        rs[u"会社_学校名"] = text(QStringLiteral("TxOffice")).trimmed();
        rs[u"部署名"] = text(QStringLiteral("TxOnsPstNm")).trimmed();
        rs[u"役職"] = text(QStringLiteral("TxExecutive")).trimmed();
        rs[u"来店"] = text(QStringLiteral("cmbRaiten"));
        rs[u"業種"] = text(QStringLiteral("cmbIndstryTyp")).trimmed();
        rs[u"相場可"] = ticked(QStringLiteral("ChkMrktPrc"));
        rs[u"契約形態"] = text(QStringLiteral("CobKeiyaku")).trimmed();
        rs[u"理由"] = text(QStringLiteral("cmbRiyuu"));
        rs[u"即入居"] = ticked(QStringLiteral("chkNyuukyo"));
        // Trimmed the same way as in CheckInputDates, so the conversion works on the very text
        // that was checked there.
        rs[u"入居年月"] = CustomerTable::MoveInDate(
            {text(QStringLiteral("cmbNyuuY")), text(QStringLiteral("cmbNyuuM")), text(QStringLiteral("cmbNyuuJun")).trimmed()});
        rs[u"早期入居"] = text(QStringLiteral("CobSoki")).trimmed();
        rs[u"早期可能日"] = text(QStringLiteral("CobSokibi")).trimmed();
        rs[u"人員"] = VbConvert::Val(text(QStringLiteral("cmbJinin")));
        rs[u"URL"] = text(QStringLiteral("txtURL")).trimmed();
        rs[u"担当者"] = text(QStringLiteral("cmbTanto"));
        rs[u"ランク"] = text(QStringLiteral("cmbRank"));
        rs[u"フリー1"] = text(QStringLiteral("ComFree1"));
        rs[u"フリー2"] = text(QStringLiteral("ComFree2"));
        rs[u"フリー3"] = text(QStringLiteral("ComFree3"));
        rs[u"メモ"] = text(QStringLiteral("TxMemo"));
        // In the other modes the column is not touched, so changing a customer keeps the stored
        // history.
        if (intEditMode == 2) {
            // The copy takes the service history as the list shows it, its entries joined
            // again at CRLF: the list holds the stored text's pieces (an empty last one after
            // a closing CRLF), so the copy stores the source's text and a copy of a copy
            // gains no empty entries.
            auto* history = ctl<VbComboBox>(QStringLiteral("CobHistory"));
            // For a stored "A\r\nB\r\n" the list holds "A", "B" and an empty entry, and joining
            // them gives the same text back. Skipping empty entries here would lose the closing
            // line break.
            QStringList lines;
            for (int i = 0; i < history->count(); ++i)
                lines << history->itemText(i);
            rs[u"接客履歴"] = lines.join(QStringLiteral("\r\n"));
        }
        // Read once, so that the stored code, the names looked up from it and the value remembered
        // after the save all come from the same choice.
        const QString statusCode = ofgCustmer->CheckCode();
        rs[u"接客状況コード"] = statusCode;
        rs[u"接客状況"] = CustomerTable::GetJokyoNames(db, statusCode);
        const QString y = text(QStringLiteral("cobBirthY")), m = text(QStringLiteral("cobBirthM")),
                      d = text(QStringLiteral("cobBirthD"));
        // Stored when all three parts are chosen, as in "1980/2/3"; with one missing the column
        // gets an empty string instead of a partial date.
        rs[u"生年月日"] = !y.isEmpty() && !m.isEmpty() && !d.isEmpty() ? y + u'/' + m + u'/' + d : QString();
        rs.update();
        rs.close();
        // Set after the update has gone through, so a number in m_savedNo means that the row was
        // written. The commit is still the caller's to do.
        m_savedNo = numberText;
        m_savedJokyoCode = statusCode;
    } catch (const AppError& e) {
        // The failure may come after several values were queued; dropping them keeps
        // ShowSavedRecord from showing a row that was not stored. The message goes through the
        // workspace, like the one for an unknown number, to wait for the caller's rollback.
        m_savedTexts.clear();
        m_savedNo.clear();
        DeferredMessage::showError(DeferredMessage::workspaceOf(db), e,
                                   {.title = QStringLiteral("顧客情報登録エラー"), .numberLabel = QStringLiteral("ｴﾗｰ番号 : "),
                                    .descriptionLabel = QStringLiteral("説明 : "), .buttons = MsgBox::vbExclamation,
                                    .procedure = QStringLiteral("fCustMast.SaveCustRecord"), .parent = this});
        ReadCustListRowAgain();
        return true;
    }
    return false;
}

void fCustMast::ReadCustListRowAgain() {
    // CheckInputDates and SaveCustRecord call this from their catch blocks, so an error raised by
    // edit() below is not caught there and goes on to their callers.
    ldb::Recordset rs = m_dbCust->recordset();
    // A list this layer cannot write (a joined query) has nothing pending to drop.
    if (!rs.isSet() || !rs.isOpen() || !rs.updatable())
        return;
    // A half-made edit has to be dropped before the position moves and a new edit begins.
    rs.cancelUpdate();
    // The list's current row is the recordset's; before a row is chosen, the first.
    const int row = m_vsCust->Row();
    // Grid rows count from 1 below the heading and records from 0, so grid row 3 is position 2. A
    // row outside the records, such as the heading, falls back to the first record.
    if (rs.recordCount() > 0)
        rs.setPosition(row >= 1 && row <= rs.recordCount() ? row - 1 : 0);
    rs.edit();    // the row as it is stored now; none (an empty list) or a deleted one raises
    rs.update();  // nothing changed: nothing written
    m_vsCust->viewport()->update();
}

// Run this once the save is committed. The queued texts go into the boxes first, because the tags
// set afterwards are read from the controls and would otherwise remember the text from before
// cleaning. pLoadFlg is put back to its earlier value and not simply to false, so a call made
// during a load does not end that load's state.
void fCustMast::ShowSavedRecord() {
    const bool wasLoading = pLoadFlg;
    pLoadFlg = true;
    for (const SavedInput& s : std::as_const(m_savedTexts)) {
        QWidget* w = ctl<QWidget>(s.name);
        auto* t = qobject_cast<VbTextBox*>(w);
        // A box that already shows the stored text is not written again. The caret is placed after
        // the text, since setting the text moves it.
        if (t != nullptr && t->text() != s.text)
            t->setText(s.text);
        if (t != nullptr && s.caret >= 0)
            t->setSelStart(s.caret);
    }
    for (const QString& name : kWrittenInputs)
        if (QWidget* w = ctl<QWidget>(name))
            VbControl::setTag(w, rememberedValue(w));
    // Has to follow the loop above, which gave this combo an untrimmed text or a position as its
    // tag; here the trimmed text replaces it.
    auto* third = ctl<VbComboBox>(QStringLiteral("cmbNyuuJun"));
    third->setTag(third->text().trimmed());
    for (const char* name : {"TxKyakuNo", "txtCustCode"}) {
        auto* box = ctl<VbTextBox>(QString::fromLatin1(name));
        box->setTag(box->text());
    }
    // The status code just stored becomes the one later changes are compared with.
    LoadedJokyoCode = m_savedJokyoCode;

    // The address and e-mail pick lists take the stored addresses.
    auto* addresses = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    const QString address = ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"))->text();
    // Entry 0 is the current address and entry 1 the former one. An empty current address updates
    // its entry but is not selected.
    addresses->setItemText(0, address);
    if (!address.isEmpty())
        addresses->setListIndex(0);
    addresses->setItemText(1, ctl<VbTextBox>(QStringLiteral("txtAddressCust(1)"))->text());
    for (const auto& [box, list] : {std::pair{u"txtEmail"_qs, u"cmbEmail"_qs}, std::pair{u"txtPhEmail"_qs, u"cmbPhEmail"_qs}}) {
        auto* combo = ctl<VbComboBox>(list);
        // Changing the entry that is selected also changes the text of an editable combo, so the
        // text is kept here and put back below. Signals are blocked meanwhile, or the change
        // handler would write the passing text into one of the stored address boxes.
        const QString before = combo->text();
        combo->blockSignals(true);
        // An empty address leaves its entry as it is, so the prompt asking for that address stays
        // in the list.
        for (int i = 0; i < 3 && i < combo->count(); ++i)
            if (const QString a = ctl<VbTextBox>(box, i)->text(); !a.isEmpty())
                combo->setItemText(i, a);
        if (combo->isEditable())
            combo->setEditText(before);
        combo->blockSignals(false);
    }
    pLoadFlg = wasLoading;
    gblnCustListReload = true;
}

// ---------------------------------------------------------------- contracted property

void fCustMast::ApplySeiyakuAddress(qint32 bukkenNo) {
    // Property numbers start at 1; anything lower means no property is given, and nothing is
    // opened or changed.
    if (bukkenNo < 1)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    auto* label = ctl<QLabel>(QStringLiteral("lblCustInfo(85)"));
    auto* address = ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"));
    auto* old = ctl<VbTextBox>(QStringLiteral("txtAddressCust(1)"));
    auto* post = ctl<VbTextBox>(QStringLiteral("txtPostCust"));
    auto* addresses = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    // Holds what is needed from a property row, so that the database can be closed before a
    // question waits for the user.
    struct Found {
        QString name, post, address;
        bool current;
    };
    QList<Found> found;
    // Both tables are searched, so a number present in each gives two entries. They are handled in
    // this order, and the second is compared with the address box as the first left it.
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件名,郵便番号,住所1,住所2,号室,物件分類 FROM ") +
                                                 QString::fromUtf16(table) + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        if (!rs.eof()) {
            found << Found{rs[u"物件名"].text(), VbString::Trim(rs[u"郵便番号"].text()),
                           PropertyAddress(rs[u"住所1"].text(), rs[u"住所2"].text(), rs[u"号室"].text(), true),
                           table == std::u16string_view(u"T_取扱物件")};
        }
        rs.close();
    }
    mShellKt::CloseObjects(db);
    // The questions come after the database is closed.
    for (const Found& f : std::as_const(found)) {
        if (!label->text().isEmpty() && f.address == address->text()) {
            // The address is the property's already: its name as stored, shown even when
            // empty, so the label never keeps another property's name.
            label->setText(f.name);
            for (const char* w : {"lblCustInfo(70)", "lblCustInfo(85)", "pbEstNameCopy"})
                ctl<QWidget>(QString::fromLatin1(w))->setVisible(true);
            continue;
        }
        const QString prompt = (f.current ? QStringLiteral("指定した成約物件番号は『通常』物件に設定されています。成約物件番号の住所で上書きしますか？")
                                          : QStringLiteral("成約物件の住所で上書きしますか？")) +
                               QStringLiteral("\r\n上書きしない場合は「いいえ」をクリックしてください。");
        // The default is the second button, No, so pressing Enter keeps the typed address. A
        // refusal moves on to the next property found.
        if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("住所上書き"), this) != MsgBox::vbYes)
            continue;
        // Built before entry 0 and the post code are overwritten below. Post code "123-4567" and
        // address "A" become the former address "123-4567 A". A single blank means that both were
        // empty, and then the former address already in entry 1 is kept.
        const QString previous = post->text() + u' ' + addresses->itemText(0);
        if (previous != u" ")
            addresses->setItemText(1, previous);
        old->setText(addresses->itemText(1));
        address->setText(f.address);
        addresses->setItemText(0, f.address);
        post->setText(f.post);
        ShowEstName(VbString::Trim(f.name));
    }
}
