// The customer statement, its checks, the date fragments, the search run and the
// result grid.

#include "CustSrchFixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "core/dialogs/dSortChgEx.h"
#include "core/config/SettingsFile.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Customer 1 has kind 0 and a mail address, 2 has kind 1 and no address, 3 has kind 3 and only
// Email2 filled. The expected lists rest on these values, so changing a customer shifts several
// cases at once.
class CustSrchQuery : public CustSrchFixture {
protected:
    void SetUp() override {
        CustSrchFixture::SetUp();
        const QString more = u",担当者,住所,TEL,メモ,Email,Email2,Email3,携帯Email,携帯Email2,携帯Email3,年齢,人員"_qs;
        addCustomer(1, 0, u"山田太郎"_qs, u"ヤマダタロウ"_qs, more,
                    {u"D'Arcy"_qs, u"O'Hara町1"_qs, u"03-1234-5678"_qs, u"it's ok"_qs, u"a@x.jp"_qs, u""_qs, u""_qs,
                     u""_qs, u""_qs, u""_qs, 30, 2});
        addCustomer(2, 1, u"山田花子"_qs, u"ヤマダハナコ"_qs, more,
                    {u"佐々木"_qs, u"東京都港区[本館]"_qs, u"06-1111-2222"_qs, u"普通"_qs, u""_qs, u""_qs, u""_qs, u""_qs,
                     u""_qs, u""_qs, 40, 3});
        addCustomer(3, 3, u"鈴木一郎"_qs, u"スズキイチロウ"_qs, more,
                    {u"佐々木"_qs, u"大阪*北区"_qs, u"03-9999-0000"_qs, u""_qs, u""_qs, u"b@y.jp"_qs, u""_qs, u""_qs,
                     u""_qs, u""_qs, 50, 4});
        for (int i = 1; i <= 5; ++i)
            db.execute(u"INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (?,?,?)"_qs,
                       {i, u"状況"_qs + QString::number(i), i});
        // A status code holds 200 digits, one per list position, with 1 for a status the customer
        // has. Customer 1 has 2 and 5, customer 2 only 2 and customer 3 none, which tells a search
        // for both from a search for either.
        db.execute(u"UPDATE 顧客マスタ SET 接客状況コード=? WHERE 顧客番号=1"_qs, {u"01001"_qs + QString(195, u'0')});
        db.execute(u"UPDATE 顧客マスタ SET 接客状況コード=? WHERE 顧客番号=2"_qs, {u"01000"_qs + QString(195, u'0')});
        db.execute(u"UPDATE 顧客マスタ SET 接客状況コード=? WHERE 顧客番号=3"_qs, {QString(200, u'0')});
    }
    fCustSrch* window() {
        if (!m_window)
            m_window = open(&caller);
        return m_window;
    }
    // The customer numbers the statement finds.
    QStringList found(const QString& sql) {
        QStringList out;
        for (const QString& r : rows(u"SELECT 顧客番号 FROM ("_qs + sql + u") ORDER BY 顧客番号"_qs))
            out << r;
        return out;
    }
    CallerStub caller{u"fNobody"_qs};
    QPointer<fCustSrch> m_window;
};

const QString kBase = u"SELECT * FROM 顧客マスタ WHERE "_qs;

TEST_F(CustSrchQuery, StatementTable) {
    using Setup = std::function<void(fCustSrch*)>;
    struct Case {
        const char* what;
        Setup setup;
        QString sql;
        // 1 while the panel holds only the conditions it opens with, 0 once something else is set;
        // the date test below shows 2 for a refused search.
        int result;
        QStringList found;
    };
    // Ticking box 0, or leaving no box ticked, lists all four kinds rather than dropping the
    // condition.
    const QString kinds4 = u"(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"_qs;
    const QString blank = u"\"\""_qs;
    const Case cases[] = {
        {"defaults", [](fCustSrch*) {}, kBase + u"顧客種別=0"_qs, 1, {u"1"_qs}},
        {"通常 and 成約済", [](fCustSrch* w) { tick(w, u"chkType"_qs, 3, 1); }, kBase + u"(顧客種別=0 OR 顧客種別=1)"_qs, 0,
         {u"1"_qs, u"2"_qs}},
        {"no kind", [](fCustSrch* w) { tick(w, u"chkType"_qs, 1, 0); }, kBase + kinds4, 0, {u"1"_qs, u"2"_qs, u"3"_qs}},
        {"number 007",
         [](fCustSrch* w) {
             // 007 is read as the number 7, so the condition is >=7 and none of customers 1 to 3
             // meets it.
             tick(w, u"chkType"_qs, 0, 1);
             text(w, u"TxKyakuNo1"_qs, u"007"_qs);
         },
         kBase + kinds4 + u" AND 顧客番号>=7"_qs, 0, {}},
        {"number abc",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             text(w, u"TxKyakuNo2"_qs, u"abc"_qs);
         },
         kBase + kinds4, 0, {u"1"_qs, u"2"_qs, u"3"_qs}},
        {"name words",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             // Entry 1 searches the name itself, split at the full-width space into words that
             // must all occur: 山田花子 has 山田 but no 太郎, so customer 2 drops out.
             w->ctl<VbComboBox>(u"cobKanzi"_qs)->setListIndex(1);
             text(w, u"TxSimei1"_qs, u"山田　太郎"_qs);
         },
         kBase + kinds4 + u" AND (氏名 like '*山田*' and 氏名 like '*太郎*')"_qs, 0, {u"1"_qs}},
        {"reading range",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             // Entry 0 searches the reading instead, as a range with only its lower end filled.
             // スズキ sorts before ヤ, which leaves customers 1 and 2.
             w->ctl<VbComboBox>(u"cobKanzi"_qs)->setListIndex(0);
             text(w, u"TxSimei1"_qs, u"ヤ"_qs);
         },
         kBase + kinds4 + u" AND 氏名フリガナ >='ヤ'"_qs, 0, {u"1"_qs, u"2"_qs}},
        {"no mail on Email",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             w->ctl<QRadioButton>(u"optMailSelect(1)"_qs)->click();
             w->ctl<QRadioButton>(u"optChkMail(1)"_qs)->click();
         },
         kBase + kinds4 + u" AND (Email = "_qs + blank + u" AND Email2 = "_qs + blank + u" AND Email3 = "_qs + blank +
             u" AND 携帯Email = "_qs + blank + u" AND 携帯Email2 = "_qs + blank + u" AND 携帯Email3 = "_qs + blank + u')',
         0, {u"2"_qs}},
        {"mail words on PCmail",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             w->ctl<VbComboBox>(u"cmbMailList"_qs)->setListIndex(1);
             text(w, u"txtEmail"_qs, u"b@"_qs);
         },
         kBase + kinds4 + u" AND (Email like '*b@*' OR Email2 like '*b@*' OR Email3 like '*b@*')"_qs, 0, {u"3"_qs}},
        {"contact statuses 2 and 5",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             // A checked position becomes 1 and an unchecked one #, which matches any digit. 01001
             // gives #1##1, so customer 2 with 01000 fails at the fifth digit.
             w->CustmerList()->setCheckCode(u"01001"_qs + QString(195, u'0'));
         },
         kBase + kinds4 + u" AND 接客状況コード like '#1##1"_qs + QString(195, u'#') + u'\'', 0, {u"1"_qs}},
        {"contact statuses 2 and 5, NOT",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             // NOT asks for 0 at each checked position, so it means none of them rather than not
             // all of them: customer 2 has status 2 and is left out.
             w->CustmerList()->setCheckCode(u"01001"_qs + QString(195, u'0'));
             tick(w, u"chkNot"_qs, 6, 1);
         },
         kBase + kinds4 + u" AND 接客状況コード like '#0##0"_qs + QString(195, u'#') + u'\'', 0, {u"3"_qs}},
        {"age and persons",
         [](fCustSrch* w) {
             tick(w, u"chkType"_qs, 0, 1);
             text(w, u"cobAge(0)"_qs, u"35"_qs);
             text(w, u"CobJinin(1)"_qs, u" 3 "_qs);
         },
         kBase + kinds4 + u" AND 年齢>=35 AND 人員<=3"_qs, 0, {u"2"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fCustSrch* w = open(&caller);
        c.setup(w);
        EXPECT_EQ(w->MakeCustSQL(), c.result);
        EXPECT_EQ(w->UsingSQL, c.sql);
        EXPECT_EQ(found(w->UsingSQL), c.found);
        EXPECT_EQ(w->resultGrid()->Rows() - 1, c.found.size());
        w->Unload();
        // Runs the deletions posted so far, so the next case starts without the window just
        // unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// CustSyuType holds one flag per kind box, read here after each search. Flag and box share the
// index, but that is not the kind number: in the table above box 3 asks for 顧客種別=1. Box 0 stands
// for all and sets every flag.
TEST_F(CustSrchQuery, KindsAndTheNumberBoxFollowTheSearch) {
    fCustSrch* w = window();
    EXPECT_EQ(w->CustSyuType(), (QList<int>{0, 1, 0, 0, 0}));
    tick(w, u"chkType"_qs, 2, 1);
    w->MakeCustSQL();
    EXPECT_EQ(w->CustSyuType(), (QList<int>{0, 1, 1, 0, 0}));
    tick(w, u"chkType"_qs, 0, 1);
    w->MakeCustSQL();
    EXPECT_EQ(w->CustSyuType(), (QList<int>{1, 1, 1, 1, 1}));
    text(w, u"TxKyakuNo1"_qs, u"007"_qs);
    text(w, u"TxKyakuNo2"_qs, u"abc"_qs);
    w->MakeCustSQL();
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo1"_qs)->text(), u"7"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo2"_qs)->text(), u"abc"_qs);
    // The caller's condition joins the statement; the default test ignores it.
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fCustSrch* added = open(&caller, {.AddSQL = u"(Email<>'')"_qs});
    EXPECT_EQ(added->MakeCustSQL(), 1);
    EXPECT_EQ(added->UsingSQL, kBase + u"顧客種別=0 AND (Email<>'')"_qs);
}

// Each typed value must stay text inside its literal: a quote does not end it and a [ does not
// open a character list, while * keeps its wildcard meaning. A value that closed its literal would
// list customers where none are expected.
TEST_F(CustSrchQuery, TypedTextStaysOneLiteralAndWildcardsStayWildcards) {
    struct Case {
        const char16_t* box;
        const char16_t* typed;
        QStringList found;
    };
    // Customer 2's address contains both [本館] and 港区, yet the two typed with a space between them
    // find nobody: the address, unlike the name, is not split into words here.
    const Case cases[] = {
        {u"cmbTanto", u"D'A", {u"1"_qs}},
        {u"TxAddr", u"O'Hara", {u"1"_qs}},
        {u"txtTel", u"03-1234", {u"1"_qs}},
        {u"TxMemo", u"it's", {u"1"_qs}},
        {u"TxAddr", u"大阪*区", {u"3"_qs}},
        // A typed "[" is a character, never the start of a character list.
        {u"TxAddr", u"[本館]", {u"2"_qs}},
        {u"TxAddr", u"[", {u"2"_qs}},
        {u"txtAddressCust", u"[", {}},
        {u"txtTel", u"[", {}},
        {u"txtHandyTel", u"[", {}},
        {u"cmbTanto", u"[D", {}},
        {u"CobRiyu", u"[", {}},
        {u"cobCome", u"[", {}},
        {u"TxMemo", u"[it", {}},
        {u"TxAddr", u"[本館] 港区", {}},
        {u"TxAddr", u"' OR ''='", {}},
        {u"cobCome", u"x' OR 1=1 OR '", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        fCustSrch* w = open(&caller);
        tick(w, u"chkType"_qs, 0, 1);
        // Past the input strips, as a value that reaches the statement.
        rawText(w, QString::fromUtf16(c.box), QString::fromUtf16(c.typed));
        EXPECT_EQ(w->MakeCustSQL(), 0);
        EXPECT_EQ(found(w->UsingSQL), c.found) << w->UsingSQL.toStdString();
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A pasted condition in a number box gives no condition at all.
    for (const char16_t* box : {u"cobAge(0)", u"cobAge(1)", u"CobJinin(0)", u"CobJinin(1)"}) {
        SCOPED_TRACE(QString::fromUtf16(box).toStdString());
        fCustSrch* w = open(&caller);
        text(w, QString::fromUtf16(box), u"1 OR 1=1"_qs);
        EXPECT_EQ(w->MakeCustSQL(), 1);
        EXPECT_EQ(w->UsingSQL, kBase + u"顧客種別=0"_qs);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A refused search returns 2, shows one message and leaves the list as it was.
TEST_F(CustSrchQuery, IncompleteOrImpossibleDatesAreRefusedInTheGroupsOrder) {
    using Setup = std::function<void(fCustSrch*)>;
    auto date = [](const QString& base, int side, const QString& y, const QString& m, const QString& d) {
        return [=](fCustSrch* w) {
            text(w, base + u'Y' + u'(' + QString::number(side) + u')', y);
            text(w, base + u'M' + u'(' + QString::number(side) + u')', m);
            // CobNyu has no D box: its third box carries the bare group name and takes a period of
            // the month such as 上旬 in place of a day.
            text(w, (base == u"CobNyu" ? base : base + u'D') + u'(' + QString::number(side) + u')', d);
        };
    };
    struct Case {
        const char* what;
        std::vector<Setup> setup;
        QString message;  // empty: accepted
    };
    // With cmbObi and CobNyu both incomplete, only CobNyu is reported, although cmbObi was filled
    // first. February 30 passes in the schedule group, while February 29 in CobTroku passes for
    // 2024 and not for 2023.
    const Case cases[] = {
        {"all empty", {}, {}},
        {"month missing", {date(u"CobTroku"_qs, 0, u"2024"_qs, {}, u"01"_qs), date(u"CobTroku"_qs, 1, u"2024"_qs, u"02"_qs, u"01"_qs)},
         u"登録日(編集日・成約日)／月を入力してください。"_qs},
        {"year missing", {date(u"cmbMail"_qs, 1, {}, u"02"_qs, u"01"_qs)}, u"メール送信日／年を入力してください。"_qs},
        {"period missing", {date(u"CobNyu"_qs, 0, u"2024"_qs, u"04"_qs, {})}, u"入居年月／期間を入力してください。"_qs},
        {"groups in order", {date(u"cmbObi"_qs, 0, u"2024"_qs, {}, {}), date(u"CobNyu"_qs, 1, {}, u"04"_qs, u"上旬"_qs)},
         u"入居年月／年を入力してください。"_qs},
        {"2023/02/29", {date(u"CobTroku"_qs, 0, u"2023"_qs, u"02"_qs, u"29"_qs)}, u"登録日(成約日)が正しくありません。"_qs},
        {"2024/02/29", {date(u"CobTroku"_qs, 0, u"2024"_qs, u"02"_qs, u"29"_qs)}, {}},
        {"中旬 of April", {date(u"CobNyu"_qs, 0, u"2024"_qs, u"04"_qs, u"中旬"_qs)}, {}},
        {"schedule 02/30 has no date check", {date(u"cmbYotei"_qs, 0, u"2024"_qs, u"02"_qs, u"30"_qs)}, {}},
        {"image send date", {date(u"cmbGazo"_qs, 1, u"2024"_qs, u"13"_qs, u"01"_qs)}, u"画像送信日が正しくありません。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fCustSrch* w = open(&caller);
        const int listed = w->resultGrid()->Rows();
        boxes.clear();
        for (const Setup& s : c.setup)
            s(w);
        const int result = w->MakeCustSQL();
        if (c.message.isEmpty()) {
            EXPECT_NE(result, 2);
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(result, 2);
            EXPECT_EQ(boxes, QStringList{c.message + u"|顧客情報検索"_qs});
            EXPECT_EQ(w->resultGrid()->Rows(), listed);
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// MakeDateSQL takes a group number and a column, and returns a fragment beginning with AND, or
// nothing when no usable bound is left. Groups 0, 1, 2 and 5 read the CobTroku, CobNyukyo, cmbMail
// and CobNyu boxes.
TEST_F(CustSrchQuery, DateAndBirthdayFragments) {
    fCustSrch* w = window();
    auto set = [&](const QString& base, int side, const QString& y, const QString& m, const QString& d) {
        const QString s = u'(' + QString::number(side) + u')';
        text(w, base + u'Y' + s, y);
        text(w, base + u'M' + s, m);
        text(w, (base == u"CobNyu" ? base : base + u'D') + s, d);
    };
    set(u"CobTroku"_qs, 0, u"2024"_qs, u"06"_qs, u"30"_qs);
    set(u"CobTroku"_qs, 1, u"2024"_qs, u"06"_qs, u"01"_qs);
    // The bounds were entered from the later day to the earlier, 06/30 to 06/01. The comparison
    // signs are exchanged, so the range is still the whole of June. 登録日 is compared with a
    // two-digit year.
    EXPECT_EQ(w->MakeDateSQL(0, u"登録日"_qs), u" AND 登録日<='24/06/30' AND 登録日>='24/06/01'"_qs);
    set(u"CobTroku"_qs, 1, u"2024"_qs, u"06"_qs, u"30"_qs);
    set(u"CobTroku"_qs, 0, u"2024"_qs, u"06"_qs, u"01"_qs);
    // 編集日 carries a time, so the bounds are widened to 00:00:00 and 23:59:59; a row edited at
    // 15:00 on the 30th is still inside.
    EXPECT_EQ(w->MakeDateSQL(0, u"編集日"_qs),
              u" AND FORMAT(編集日,\"yyyy/mm/dd hh:mm:ss\")>='2024/06/01 00:00:00' AND FORMAT(編集日,\"yyyy/mm/dd hh:mm:ss\")<='2024/06/30 23:59:59'"_qs);
    set(u"CobNyu"_qs, 0, u"2024"_qs, u"04"_qs, u"上旬"_qs);
    set(u"CobNyu"_qs, 1, u"2024"_qs, u"04"_qs, u"下旬"_qs);
    // 上旬 becomes the 10th and 下旬 the last day of the month, which is the 30th for April.
    EXPECT_EQ(w->MakeDateSQL(5, u"入居年月"_qs), u" AND 入居年月>='2024/04/10' AND 入居年月<='2024/04/30'"_qs);
    set(u"CobNyukyo"_qs, 0, u"2024"_qs, u"02"_qs, u"30"_qs);
    set(u"CobNyukyo"_qs, 1, u"2024"_qs, u"03"_qs, {});
    EXPECT_EQ(w->MakeDateSQL(1, u"入居日"_qs), QString()) << "an impossible or incomplete move-in bound is left out";

    tick(w, u"chkNot"_qs, 2, 1);
    EXPECT_EQ(w->MakeDateSQL(2, u"最終メール送信日"_qs), QString()) << "NOT alone gives nothing";
    set(u"cmbMail"_qs, 1, u"2024"_qs, u"05"_qs, u"31"_qs);
    // A comparison with NULL is not true even under NOT, so customers without a date have to be
    // added by the is NULL part.
    EXPECT_EQ(w->MakeDateSQL(2, u"最終メール送信日"_qs),
              u" AND (not( 最終メール送信日<='2024/05/31') or 最終メール送信日 is NULL)"_qs);
    set(u"cmbMail"_qs, 0, u"2024"_qs, u"05"_qs, u"01"_qs);
    EXPECT_EQ(w->MakeDateSQL(2, u"最終メール送信日"_qs),
              u" AND (not(最終メール送信日>='2024/05/01' AND 最終メール送信日<='2024/05/31') or 最終メール送信日 is NULL)"_qs);
    w->ctl<VbComboBox>(u"cmbMailField"_qs)->setText(u"FAX送信日"_qs);
    EXPECT_EQ(w->ctl(u"chkNot(4)"_qs)->property("text").toString(), u"FAX送信日Not検索"_qs);

    text(w, u"cobBirthY(0)"_qs, u"S55  | 1980"_qs);
    text(w, u"cobBirthY(1)"_qs, u"1989"_qs);
    // A list entry holds the era year and the western year, S55 and 1980, and only 1980 goes into
    // the condition. Customers with an empty birthday are shut out explicitly.
    EXPECT_EQ(w->MakeBirthdaySQL(),
              u" AND FORMAT(生年月日,\"yyyy\")>='1980' AND FORMAT(生年月日,\"yyyy\")<='1989' AND 生年月日<>''"_qs);
    text(w, u"cobBirthY(0)"_qs, {});
    text(w, u"cobBirthY(1)"_qs, {});
    text(w, u"cobBirthM(0)"_qs, u"12"_qs);
    text(w, u"cobBirthD(0)"_qs, u"20"_qs);
    rawText(w, u"cobBirthY(1)"_qs, u"1990'"_qs);
    // Without a usable year, month and day are compared on their own, so 12/20 up to 12/31 matches
    // in any year. The 1990' in the other year box is no number and adds nothing.
    EXPECT_EQ(w->MakeBirthdaySQL(), u" AND FORMAT(生年月日,\"mm/dd\")>='12/20' AND 生年月日<>''"_qs);
}

// After a refused search the old list stays on screen, but it can no longer be saved: the button
// goes off and the condition file is gone.
TEST_F(CustSrchQuery, SearchRunCountsStoresAndKeepsAListOnRefusal) {
    // These 22 customers, 10 to 31, and the three of SetUp make the 25 expected below.
    for (int i = 10; i < 32; ++i)
        addCustomer(i, 0, u"客"_qs, u"キャク"_qs + QString::number(i));
    fCustSrch* w = window();
    tick(w, u"chkType"_qs, 0, 1);
    click(w, u"pbKensaku"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"pnlSearchCount"_qs)->text(), u"25人"_qs);
    EXPECT_TRUE(w->ctl(u"pbSave"_qs)->isEnabled());
    EXPECT_TRUE(QFile::exists(userItems()));
    text(w, u"cmbMailY(0)"_qs, u"2024"_qs);
    click(w, u"pbKensaku"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"pnlSearchCount"_qs)->text(), u"25人"_qs);
    EXPECT_EQ(w->resultGrid()->Rows(), 26);
    EXPECT_FALSE(w->ctl(u"pbSave"_qs)->isEnabled());
    EXPECT_FALSE(QFile::exists(userItems()));
}

// Opened for fCustMast, the grid has a 選択 column of marks, which have to follow their customers
// when the rows are sorted.
TEST_F(CustSrchQuery, TheSelectionColumnIsAddedOnceAndKeepsMarksThroughTheSortDialog) {
    for (int i = 10; i < 17; ++i)
        addCustomer(i, 0, u"客"_qs, u"キャク"_qs + QString::number(i));
    CallerStub register_(u"fCustMast"_qs);
    fCustSrch* w = open(&register_);
    tick(w, u"chkType"_qs, 0, 1);
    click(w, u"pbKensaku"_qs);
    click(w, u"pbKensaku"_qs);
    FlexGrid* g = w->resultGrid();
    int selects = 0;
    for (int c = 0; c < g->Cols(); ++c)
        selects += g->ColKey(c) == u"選択" ? 1 : 0;
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(g->ColIndex(u"選択"_qs), 1);
    // All ten listed customers, three plus seven, start marked, which is why the button offers
    // 全解除.
    EXPECT_EQ(column(g, u"選択"_qs), QStringList(10, u"■"_qs));
    EXPECT_EQ(w->ctl<QToolButton>(u"ChkGet"_qs)->text(), u"全解除"_qs);

    for (int r = 1; r < g->Rows(); ++r)
        w->SetMark(r, false);
    const int custNo = g->ColIndex(u"顧客番号"_qs);
    QStringList marked;
    // The marked rows are remembered by customer number, because sorting moves the rows.
    for (int r : {2, 5}) {
        w->SetMark(r, true);
        marked << g->TextMatrix(r, custNo);
    }
    // The sort dialog is modal and the click on pbSort returns only after it closes, so the answer
    // is queued first and runs inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<dSortChgEx*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QRadioButton*>(u"optSort(1)"_qs)->setChecked(true);
        d->findChild<QPushButton*>(u"pbClose"_qs)->click();
    });
    click(w, u"pbSort"_qs);
    EXPECT_EQ(w->WindowSortMode(), u"DESC"_qs);
    QStringList after;
    for (int r = 1; r < g->Rows(); ++r)
        if (w->IsMarked(r))
            after << g->TextMatrix(r, custNo);
    std::sort(marked.begin(), marked.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, marked);
    EXPECT_EQ(w->GetMarkedCustNos().size(), 2);

    // A layout saved while the selection column is frozen leaves it out.
    g->setFrozenCols(2);
    w->setProperty("Tag", u"1"_qs);
    click(w, u"pbClose"_qs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    IniFile::clearCache();
    const SettingsFile layout(mVSFlex::ColumnLayoutFile(u"C"_qs));
    // Two columns were frozen, 選択 among them at index 1, so one is stored.
    EXPECT_EQ(layout.readText(u"Cust"_qs, u"FrozenCol"_qs), u"1"_qs);
}

} // namespace
