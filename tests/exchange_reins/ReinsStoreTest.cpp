// The storing-time conversions of the REINS import window: the special-features and
// property-type codes from the type text, the single/family judgement, the
// mail-publication preset and the floor text.
#include <gtest/gtest.h>

#include <QDir>
#include <QRadioButton>
#include <set>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/fReinsGet.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

// Lets gtest print a QString in a failed comparison as quoted UTF-8 text. gtest looks PrintTo up
// in the namespace of the argument's type, and QString lives in the global one, so this overload
// has to stay outside the anonymous namespace below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

// Fixed answers for the store questions the window may ask. SetUp registers the fixture's own
// instance by address, so TearDown has to withdraw it before the fixture is destroyed.
class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// A special-features code with the given positions set.
QString flags(std::set<int> positions) {
    // The index in the code is the 特選No, so flags({0, 3}) is 200 characters with '1' at indexes 0
    // and 3 and '0' elsewhere. Positions have to lie in 0 to 199 to keep that length.
    QString code(200, u'0');
    for (int p : positions)
        code[p] = u'1';
    return code;
}

// Gives each test a fresh main database in a temporary folder and one window loaded against it.
// The tests fill the masters, set the window's controls and call its conversion methods directly,
// without reading a file. User name, store context, message handler and ConfigSetting are shared
// by the whole process, which is why TearDown resets them one by one.
class ReinsStore : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        ConfigSetting.ReinsArea = 0;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbOK; });
        // Specials: residential 0 (empty name), 3, 5 (Null name), 199 and two outside the
        // code; business 1.
        const struct {
            // The names at 200 and -1 are マンション on purpose: that word occurs in the type texts
            // below, so only the range of the number can keep these two rows out of the code.
            int flag, no;
            const char16_t* name;
        } specials[] = {{0, 0, u""},           {0, 3, u"ペット可"}, {0, 5, nullptr},  {0, 199, u"角部屋"},
                        {0, 200, u"マンション"}, {0, -1, u"マンション"}, {1, 1, u"店舗"}};
        // A nullptr name is bound as a null QVariant and stored as Null, while u"" is stored as an
        // empty string. The two behave in opposite ways: the empty name is found in any text, the
        // Null name in none.
        for (const auto& s : specials)
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (?, ?, ?)"),
                       {s.flag, s.no, s.name ? QVariant(QString::fromUtf16(s.name)) : QVariant()});
        // Form_Load is called by hand because the window is created directly and not through
        // fReinsGet::Open. It runs after the databases are open and the message handler is set, so
        // a message during loading gets an answer and does not stop the run.
        w = new fReinsGet();
        w->Form_Load();
    }
    // The window goes first, while the database, the store context and the user name it was loaded
    // with are still in place.
    void TearDown() override {
        delete w;
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        ConfigSetting.ReinsArea = 0;
    }
    // The four entries of 種目マスタ, IDs 0 to 3 (nullptr: a Null name).
    void setKinds(std::initializer_list<const char16_t*> names) {
        // The old rows are removed so that the IDs can start at 0 again; a name's place in the
        // list becomes its ID. Letter "k" reads IDs 0 and 1, letter "z" IDs 2 and 3.
        db.execute(QStringLiteral("DELETE FROM 種目マスタ"));
        int id = 0;
        for (const char16_t* n : names)
            db.execute(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (?, ?)"),
                       {id++, n ? QVariant(QString::fromUtf16(n)) : QVariant()});
    }
    void judgeBy(bool on, int option) {
        // The check box turns the judging on or off; the radio button picks its measure. With the
        // box off the option has no effect on the result.
        w->ctl<VbCheckBox>(QStringLiteral("chkShumoku"))->setValue(on ? 1 : 0);
        w->ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), option)->setChecked(true);
    }
    void setBox(const char* name, const QString& text) { w->ctl<VbTextBox>(QString::fromLatin1(name))->setText(text); }
    void setPlan(const char* combo, const QString& type) {
        auto* c = w->ctl<VbComboBox>(QString::fromLatin1(combo));
        // Entry 0 stands for "no type", which switches that floor-plan threshold off. Another type
        // has to be present in the combo's list, filled when the window loads.
        c->setListIndex(type.isEmpty() ? 0 : c->findText(type));
    }

    TempAppFolder folder;
    Store store;
    ldb::Database db;
    fReinsGet* w = nullptr;
};

TEST_F(ReinsStore, SpecialFeaturesCodeSetsTheFlagsOfTheNamesInTheTypeText) {
    // A current code is kept only if it has exactly 200 characters, and flags are then added to
    // it: {10, 199} plus the names at 0 and 3 gives {0, 3, 10, 199}. With 199 or 201 characters
    // its ones are dropped and the result is just {0, 3}. An empty type text gives an empty code
    // even when flag 7 was set.
    const struct {
        const char16_t* type;
        QString current;
        const char* letter;
        QString expected;
    } cases[] = {
        {u"", flags({7}), "k", QString()},
        // The empty name is in every text; the Null name in none; 200 and -1 lie outside.
        {u"ペット可マンション", QString(), "k", flags({0, 3})},
        {u"ペット可マンション", QString(199, u'1'), "k", flags({0, 3})},
        {u"ペット可マンション", QString(201, u'1'), "k", flags({0, 3})},
        {u"ペット可マンション", flags({10, 199}), "k", flags({0, 3, 10, 199})},
        {u"角部屋", QString(), "k", flags({0, 199})},
        // Exact in width and case.
        {u"ﾍﾟｯﾄ可", QString(), "k", flags({0})},
        // Business rows read the specials of 切替フラグ 1.
        {u"店舗付きペット可", QString(), "z", flags({1})},
        {u"事務所", flags({4}), "z", flags({4})},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromUtf16(c.type);
        const QString letter = QString::fromLatin1(c.letter);
        const QString code = w->MakeTokusenCode(type, c.current, letter);
        EXPECT_EQ(code, c.expected) << type.toStdString();
        // Applied again with its own result, the code stays.
        if (!code.isEmpty()) {
            EXPECT_EQ(w->MakeTokusenCode(type, code, letter), code) << type.toStdString();
        }
    }
}

TEST_F(ReinsStore, PropertyTypeCodeMatchesTheKindNamesAsPatterns) {
    // Each name is a pattern that has to cover the whole type text, so マンション fails on ペット可マンション
    // and *マンション matches. The result has one character for each of the two IDs read. A current
    // code of exactly two characters is merged: "01" with a match on the first entry gives "11".
    // "1" and "010" have the wrong length and are dropped, giving "10".
    const struct {
        std::initializer_list<const char16_t*> names;
        const char16_t* type;
        const char* current;
        const char* letter;
        const char* expected;
    } cases[] = {
        {{u"*マンション", u"*アパート", u"店舗*", u"*事務所"}, u"", "01", "k", ""},
        {{u"マンション", u"アパート", u"店舗", u"事務所"}, u"ペット可マンション", "", "k", "00"},
        {{u"*マンション", u"アパート", u"店舗", u"事務所"}, u"ペット可マンション", "01", "k", "11"},
        {{u"*マンション", u"アパート", u"店舗", u"事務所"}, u"ペット可マンション", "", "k", "10"},
        {{u"*マンション", u"アパート", u"店舗", u"事務所"}, u"ペット可マンション", "1", "k", "10"},
        {{u"*マンション", u"アパート", u"店舗", u"事務所"}, u"ペット可マンション", "010", "k", "10"},
        // Wildcards, trimmed type text, case and width.
        {{u"#LDK", u"[!1]K", u"", u""}, u"　2LDK ", "", "k", "10"},
        {{u"#LDK", u"[!1]K", u"", u""}, u"2K", "", "k", "01"},
        {{u"#LDK", u"[!1]K", u"", u""}, u"1K", "", "k", "00"},
        {{u"*room", u"ＲＯＯＭ", u"", u""}, u"ROOM", "", "k", "00"},
        // A Null name matches nothing; business rows read IDs 2 and 3.
        {{nullptr, u"*", u"店舗*", u"?務所"}, u"店舗付住宅", "", "k", "01"},
        {{nullptr, u"*", u"店舗*", u"?務所"}, u"店舗付住宅", "", "z", "10"},
        {{nullptr, u"*", u"店舗*", u"?務所"}, u"事務所", "10", "z", "11"},
    };
    for (const auto& c : cases) {
        // The kinds change after Form_Load has run, so this loop also requires MakeSyumokuCode to
        // use the table as it stands at the call and not a list remembered from loading.
        setKinds(c.names);
        const QString type = QString::fromUtf16(c.type);
        const QString letter = QString::fromLatin1(c.letter);
        const QString code = w->MakeSyumokuCode(type, QString::fromLatin1(c.current), letter);
        EXPECT_EQ(code, QString::fromLatin1(c.expected)) << type.toStdString() << " " << c.current;
        if (!code.isEmpty()) {
            EXPECT_EQ(w->MakeSyumokuCode(type, code, letter), code) << type.toStdString();
        }
    }
}

TEST_F(ReinsStore, InvalidKindPatternRaises93) {
    // An opening bracket without its closing one is an invalid pattern, error 93 in Visual Basic.
    // The error has to reach the caller, not count as "no match".
    setKinds({u"[abc", u"*", u"", u""});
    try {
        w->MakeSyumokuCode(QStringLiteral("abc"), QString(), QStringLiteral("k"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 93);
    }
    // The other kind's entries are not read.
    EXPECT_EQ(w->MakeSyumokuCode(QStringLiteral("abc"), QString(), QStringLiteral("z")), u"00");
}

TEST_F(ReinsStore, SingleAndFamilyJudgement) {
    // A plan's number grows by 100 per room. A single threshold takes plans up to and including
    // its number, a family threshold those from its number up. "1.5" rooms with K acts as 2K =
    // 101, so 2K is single and 2DK = 103 is not. A family threshold of 2LDK lies above 103 and
    // below 3K = 201. For areas an entered 0 is a real limit and only an empty box is off, whereas
    // a room count of 0 switches its threshold off.
    const struct {
        bool on;
        int option;  // 0 by floor plan, 1 by area
        const char* singleRoom;
        const char* singleType;
        const char* familyRoom;
        const char* familyType;
        const char* singleArea;
        const char* familyArea;
        int rooms;
        const char* plan;
        double area;
        const char* code;
        const char* expected;
    } cases[] = {
        // Off: the code's first two characters, missing ones "0".
        {false, 1, "", "", "", "", "25", "25", 1, "K", 25, "101", "10"},
        {false, 1, "", "", "", "", "25", "25", 1, "K", 25, "", "00"},
        // By area: limits included, both flags possible, nothing cleared.
        {true, 1, "", "", "", "", "25", "25", 0, "", 25, "", "11"},
        {true, 1, "", "", "", "", "25", "", 0, "", 30, "", "00"},
        {true, 1, "", "", "", "", "20", "", 0, "", 30, "10", "10"},
        {true, 1, "", "", "", "", "0", "", 0, "", 0, "", "10"},
        {true, 1, "", "", "", "", "", "50", 0, "", 60, "", "01"},
        // By floor plan: 1LDK = 7, 2K = 101, 2DK = 103, 3K = 201.
        {true, 0, "1", "LDK", "", "", "", "", 1, "LDK", 0, "", "10"},
        {true, 0, "1", "LDK", "", "", "", "", 2, "DK", 0, "", "00"},
        {true, 0, "1.5", "K", "", "", "", "", 2, "K", 0, "", "10"},
        {true, 0, "1.5", "K", "", "", "", "", 2, "DK", 0, "", "00"},
        // 0.4 rooms is in force but makes the threshold -1: only unknown plans are single.
        {true, 0, "0.4", "K", "", "", "", "", 1, "R", 0, "", "00"},
        {true, 0, "0.4", "K", "", "", "", "", 1, "XYZ", 0, "", "10"},
        {true, 0, "1", "K", "", "", "", "", 0, "K", 0, "", "10"},
        // A room count of 0 or no type switches the threshold off.
        {true, 0, "0", "K", "", "", "", "", 1, "XYZ", 0, "", "00"},
        {true, 0, "1", "", "", "", "", "", 1, "XYZ", 0, "", "00"},
        {true, 0, "", "", "2", "LDK", "", "", 3, "K", 0, "", "01"},
        {true, 0, "", "", "2", "LDK", "", "", 2, "DK", 0, "", "00"},
        {true, 0, "", "", "2", "LDK", "", "", 2, "DK", 0, "1", "10"},
    };
    for (const auto& c : cases) {
        // All controls are set again for each case, also the ones it leaves empty, so no threshold
        // is carried over from the case before.
        judgeBy(c.on, c.option);
        setBox("txtSingleRoom", QString::fromLatin1(c.singleRoom));
        setBox("txtFamilyRoom", QString::fromLatin1(c.familyRoom));
        setPlan("CmbSingle", QString::fromLatin1(c.singleType));
        setPlan("CmbFamily", QString::fromLatin1(c.familyType));
        setBox("txtSingleMenseki", QString::fromLatin1(c.singleArea));
        setBox("txtFamilyMenseki", QString::fromLatin1(c.familyArea));
        const QString result = w->JudgeSyumoku(c.rooms, QString::fromLatin1(c.plan), c.area, QString::fromLatin1(c.code));
        EXPECT_EQ(result, QString::fromLatin1(c.expected))
            << c.option << " " << c.singleRoom << c.singleType << " " << c.familyRoom << c.familyType << " " << c.rooms
            << c.plan << " " << c.area;
        // Applied again, the result stays.
        EXPECT_EQ(w->JudgeSyumoku(c.rooms, QString::fromLatin1(c.plan), c.area, result), result);
    }
}

TEST_F(ReinsStore, FloorText) {
    // A capital B turns into a minus sign and the number after it is kept, so B2 gives -2.
    // Otherwise the leading number is taken, 12階 giving 12, and text without one gives 0. The
    // small b is not a basement mark, hence 0 for b1.
    const struct {
        const char16_t* floor;
        const char16_t* expected;
    } cases[] = {{u"", u"0"},     {u"B2", u"-2"},  {u"B1", u"-1"}, {u"B", u"-"},     {u"b1", u"0"},
                 {u"3F", u"3"},   {u"12階", u"12"}, {u"2.5", u"2.5"}, {u"地下", u"0"}};
    for (const auto& c : cases)
        EXPECT_EQ(fReinsGet::FlrStrChng(QString::fromUtf16(c.floor)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.floor).toStdString();
}

TEST_F(ReinsStore, MailPublicationOnlyOnANewRecordWithTheBoxTicked) {
    auto* box = w->ctl<VbCheckBox>(QStringLiteral("chkInputWay"));
    // SetMailKokai has to be called between addNew and update: it sets fields of the pending
    // record and tells a new record from an edited one by the recordset's state.
    auto add = [&](int number) {
        ldb::Recordset rs = w->MainDb().openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"));
        rs.addNew();
        rs[u"物件番号"] = number;
        w->SetMailKokai(rs);
        rs.update();
        rs.close();
    };
    box->setValue(1);
    add(1);
    box->setValue(0);
    add(2);
    // A stored record being edited is left alone.
    box->setValue(1);
    ldb::Recordset rs = w->MainDb().openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=2"));
    rs.edit();
    w->SetMailKokai(rs);
    rs.update();
    rs.close();
    // Record 1 was added with the box ticked and has both publication fields set. Record 2 was
    // added without the tick and keeps 0 and False, although the box was ticked while it was
    // edited.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号, 公開オプション, HP公開 FROM T_取扱物件 ORDER BY 物件番号")),
              (QStringList{u"1|1|True"_qs, u"2|0|False"_qs}));
}

} // namespace
