// fEstMastEx: the date buttons pbDate and the date boxes txtKDate.
//
// Confirm now (0) and the planned confirmation (1) record the confirmation at once in
// the row of the stored class (the class Tag the load set, not the combo), without a
// save of the whole property; like every write of the window they need the register
// right. The contract (2) and registration (3) buttons only fill their box.
//
// Date boxes take digits, "-", "/" and the era letters S, H and R (at most two
// separators) and, when left, show a date as "yy/mm/dd"; era years go through the
// one era table.

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>

#include "core/accounts/IStoreContext.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"

namespace {

// Turns typed text into calendar dates and keeps the date boxes in step with the confirmation
// fields of the property row. Key presses are filtered first; Enter or leaving a box then runs
// txtKDate_Check, which parses through ReadDateText and rewrites an accepted date in its short
// form. When a box loses focus, KakuninDateEnable decides from box 0 whether box 1 and its button
// can be used. pbDate_Click fills the boxes by code, and for a property that has a number it
// writes the row first and changes the boxes after that.
const QString kCaption = QStringLiteral("物件マスタ");

// The century is dropped, and ReadDateText restores it by its own split at 30, so the round trip
// holds for the years 1930 to 2029: 2025-03-07 is shown as 25/03/07 and read back as 2025.
QString shortDate(QDate d) { return VbFormat::Format(d, u"yy/mm/dd"); }

// Accepts the ASCII digits 0 to 9, so full-width digits fail, and so does an empty part such as
// the month in "2024//5".
bool allDigits(QStringView t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Gives no value for anything that is not a full date; callers use that both as the validity test
// and as the parse. The year may have four digits, one or two digits, or an era letter with one or
// two digits: "R6/5/1" becomes 2024-05-01.
std::optional<QDate> fEstMastEx::ReadDateText(const QString& text) {
    // Either separator splits, also mixed, so "24-5/1" gives three parts. A leading or trailing
    // separator leaves an empty part, which the digit checks below refuse.
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[-/]")));
    if (parts.size() != 3)
        return std::nullopt;
    const QString& y = parts[0];
    int year = 0;
    const Era::Entry* era = nullptr;
    // The order of the branches matters for all-digit years: a three-digit year matches neither of
    // the first two and falls to the era branch, where its first character must be an era letter.
    if (allDigits(y) && y.size() == 4) {
        year = y.toInt();
    } else if (allDigits(y) && y.size() <= 2) {
        year = y.toInt();
        // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
        year += year < 30 ? 2000 : 1900;
    } else if (y.size() >= 2 && y.size() <= 3 && allDigits(QStringView(y).mid(1))) {
        // Upper-casing lets "r6" count like "R6". An unknown letter or an era year of 0 ends the
        // parse below.
        era = Era::fromCodeLetter(y.at(0).toUpper());
        const int eraYear = y.mid(1).toInt();
        if (era == nullptr || eraYear < 1)
            return std::nullopt;
        year = Era::westernYear(*era, eraYear);
    } else {
        return std::nullopt;
    }
    if (!allDigits(parts[1]) || !allDigits(parts[2]) || parts[1].size() > 2 || parts[2].size() > 2)
        return std::nullopt;
    // QDate takes impossible combinations such as month 2, day 30 without an error and is then
    // merely invalid, which is why isValid() is asked next.
    const QDate date(year, parts[1].toInt(), parts[2].toInt());
    // An era date lies on or after the era's first day (S01/01/01 is no date).
    if (!date.isValid() || (era != nullptr && date < era->start))
        return std::nullopt;
    return date;
}

void fEstMastEx::connectDateBox(int index) {
    auto* box = ctl<VbTextBox>(u"txtKDate"_qs, index);
    if (index == 4)
        return; // the edit stamp is shown only
    connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) {
        if (!m_asciiCode)
            return;
        // The converter is one member object used for all the date boxes, so its rules are set
        // again at every key press and no box depends on what was set before.
        m_asciiCode->StyleReset();
        m_asciiCode->setText(box->text());
        m_asciiCode->setPressChar(QStringLiteral("[-/0-9SHRshr]"));
        m_asciiCode->setWatchChar(QStringLiteral("[-/]"));
        m_asciiCode->setWatchCount(2);
        m_asciiCode->setEnglishCase(1);
        m_asciiCode->KeyAsciiConv(key, true);
    });
    // Key 13 is Enter: it checks the text at once, and a refused date keeps the focus in its box.
    connect(box, &VbTextBox::KeyDown, this, [this, box, index](int& key, int&) {
        if (key == 13 && !txtKDate_Check(index))
            box->setFocus();
    });
    connect(box, &VbTextBox::Validate, this, [this, index](bool& cancel) { cancel = !txtKDate_Check(index); });
    connect(box, &VbTextBox::LostFocus, this, [this] { KakuninDateEnable(); });
}

// Returns true when the box may be left. An empty box passes as "no date"; an accepted date is
// rewritten in the box, a refused one is left as typed after the message.
bool fEstMastEx::txtKDate_Check(int index) {
    auto* box = ctl<VbTextBox>(u"txtKDate"_qs, index);
    const QString text = box->text();
    if (text.isEmpty())
        return true;
    // Both separators count together, so "2024-5/1" has two. None or one leads to a message naming
    // the missing part; three or more reach ReadDateText, which refuses them for having more than
    // three parts.
    const int separators = mShellKt::CountString(text, u"/"_qs) + mShellKt::CountString(text, u"-"_qs);
    QString message;
    if (separators == 0) {
        message = QStringLiteral("月、日を入力してください");
    } else if (separators == 1) {
        message = QStringLiteral("日を入力してください");
    } else if (const std::optional<QDate> date = ReadDateText(text)) {
        box->setText(shortDate(*date));
        return true;
    } else {
        const QDate today = Clock::today();
        message = QStringLiteral("入力した文字が日付として認識できません\r\n西暦で入力する場合は ")
                  + QString::number(today.year()) + QStringLiteral("/01/01 、和暦で入力する場合は ") + Era::code(today)
                  + QStringLiteral("/01/01 としてください。");
    }
    MsgBox::show(message, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
    return false;
}

// Box 1 and its button work from the confirmation date in box 0, so they are enabled just while
// box 0 holds a readable date.
void fEstMastEx::KakuninDateEnable() {
    const bool date = ReadDateText(ctl<VbTextBox>(u"txtKDate"_qs, 0)->text()).has_value();
    ctl<QWidget>(u"txtKDate"_qs, 1)->setEnabled(date);
    ctl<QWidget>(u"pbDate"_qs, 1)->setEnabled(date);
}

void fEstMastEx::pbDate_Click(int index) {
    auto box = [this](int i) { return ctl<VbTextBox>(u"txtKDate"_qs, i); };
    const QDate today = Clock::today();
    if (index == 2 || index == 3) {
        box(index)->setText(shortDate(today));
        return;
    }
    if (index != 0 && index != 1)
        return;

    const QString numberText = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
    if (numberText.isEmpty()) {
        if (RegisterState == 1) {
            if (index == 0)
                box(0)->setText(shortDate(today));
            box(1)->setText(shortDate(today.addDays(KakuninYotei)));
        } else {
            MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                         QStringLiteral("物件情報登録"), this);
        }
        // Text set by code moves no focus, so the LostFocus handler does not run and the enabling
        // has to be renewed here.
        if (index == 0)
            KakuninDateEnable();
        return;
    }

    // With a number both commands write the row at once: the right of every write of the
    // window. The boxes of a property not yet stored are filled without it.
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(QStringLiteral("登録"), kCaption);
        MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical, kCaption + QStringLiteral("登録"), this);
        return;
    }

    {
        WaitPointer wait;
        QDate planned = today.addDays(KakuninYotei);
        // The planned date counts from the confirmation date in box 0, or from today when that
        // cannot be read. With KakuninYotei at 14, 24/05/01 in box 0 gives 24/05/15.
        if (index == 1)
            if (const std::optional<QDate> confirmed = ReadDateText(box(0)->text()))
                planned = confirmed->addDays(KakuninYotei);
        const qint32 no = GetBukkenNo();
        const bool stored = VbConvert::Val(ctl<VbComboBox>(u"cobClass"_qs)->tag()) == 0;
        ldb::Database db;
        try {
            mShellKt::OpenMainDatabase(db);
            cSQLEstBuilder builder;
            const QString table = builder.Utilities().GetQueryCollection(stored ? u"tbl0"_qs : u"tbl1"_qs);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 確認日,確認予定日,編集日 FROM ") + table
                                                     + QStringLiteral(" WHERE 物件番号=?"),
                                                 ldb::RecordsetKind::Dynaset, 0, {no});
            if (!rs.eof()) {
                rs.edit();
                if (index == 0)
                    rs[u"確認日"] = shortDate(today);
                // The null QTime makes QDateTime use midnight, so the field holds a plain date.
                rs[u"確認予定日"] = QDateTime(planned, QTime());
                rs[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
                // The boxes change after this call, so a failed write jumps to the handler with
                // the old dates still shown.
                rs.update();
                if (index == 0)
                    box(0)->setText(shortDate(today));
                box(1)->setText(shortDate(planned));
                box(4)->setText(shortDate(today));
            }
            rs.close();
            mShellKt::CloseObjects(db);
        } catch (const AppError& e) {
            mShellKt::CloseObjects(db);
            showError(e, errorReportBox(QStringLiteral("fEstMastEx.pbDate_Click")));
            return;
        }
        if (m_masterCallType == 0) {
            // The position is taken before the query rebuilds the list and put back afterwards;
            // the order cannot change.
            StoreListPosition(2, false);
            DBQuery_Search();
            RestoreListPosition(2);
        }
        mLogData::Write(index == 0 ? QStringLiteral("確認日") : QStringLiteral("確認予定日"), kCaption,
                        QStringLiteral("物件No-") + numberText);
    }
    if (index == 0)
        KakuninDateEnable();
}
