#include "LookupFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <climits>

#include "core/data/cRoomConverter.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DbErrors.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

template <typename F>
int errorOf(F&& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

QStringList entries(QWidget* w) {
    QStringList out;
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    return out;
}

} // namespace

class RoomConverterTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec(QStringLiteral("DELETE FROM B_間取マスタ"));
        // number, name, order: listed by order, not by number.
        struct { int no; const char* name; int order; } rows[] = {
            {5, "LDK", 1}, {1, " k ", 0}, {120, "BIG", 2}, {0, "r", 3}, {99, "X", 4}, {-1, "NEG", 5}, {7, "ldk", 6},
        };
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (?,?,?)"),
                 {r.no, QString::fromLatin1(r.name), r.order});
    }
    void pointAtFile(cRoomConverter& c) {
        c.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        c.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    }
};

TEST_F(RoomConverterTest, LoadsTheTypesInDisplayOrder) {
    cRoomConverter c;
    EXPECT_EQ(c.Items(), nullptr);
    c.setDatabase(db);
    c.ReadMadori();
    EXPECT_TRUE(db.isOpen());  // a given database stays open
    ASSERT_NE(c.Items(), nullptr);
    QStringList seen;
    for (const auto& item : *c.Items())
        seen << item->Key() + u':' + item->Name() + u':' + QString::number(item->Number()) + u':'
                    + QString::number(item->Order());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:K:1:0"), QStringLiteral("2:LDK:5:1"), QStringLiteral("3:BIG:120:2"),
                                 QStringLiteral("4:R:0:3"), QStringLiteral("5:X:99:4"), QStringLiteral("6:NEG:-1:5"),
                                 QStringLiteral("7:LDK:7:6")}));
}

TEST_F(RoomConverterTest, CodesFromRoomsAndNames) {
    cRoomConverter c;
    pointAtFile(c);  // loaded by the first lookup
    struct Case { int rooms; const char* name; int code; };
    const Case cases[] = {
        {2, "ldk", 105},  // letter case ignored; the first LDK in display order wins over type 7
        {1, "LDK", 5},    {3, " k ", 201}, {2, "X", 199}, {1, "R", 0},
        {0, "LDK", -1},   {-3, "LDK", -1}, {2, "", -1},   {2, "SLDK", -1},
        {2, "BIG", -1},   // type 120 cannot take part in a code
        {2, "NEG", -1},
        {2, "ＬＤＫ", -1},  // only ASCII letters fold
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.GetMadoriCode(k.rooms, QString::fromUtf8(k.name)), k.code) << k.rooms << k.name;
    // A code beyond 32 bits is an overflow for the caller.
    EXPECT_EQ(errorOf([&] { c.GetMadoriCode(INT_MAX, QStringLiteral("LDK")); }), 6);
}

TEST_F(RoomConverterTest, CodesSplitIntoRoomsAndNames) {
    cRoomConverter c;
    c.setDatabase(db);
    struct Case { int code; int rooms; const char* name; const char* text; };
    const Case cases[] = {
        {0, 1, "R", "1R"}, {99, 1, "X", "1X"}, {100, 2, "R", "2R"}, {199, 2, "X", "2X"}, {105, 2, "LDK", "2LDK"},
        {50, 1, "(kept)", ""},  // no type 50: rooms set, name left as it was
    };
    for (const Case& k : cases) {
        int rooms = -7;
        QString name = QStringLiteral("(kept)");
        c.SplitMadoriCode(k.code, rooms, name);
        EXPECT_EQ(rooms, k.rooms) << k.code;
        EXPECT_EQ(name, QString::fromLatin1(k.name)) << k.code;
        EXPECT_EQ(c.GetMadoriText(k.code), QString::fromLatin1(k.text)) << k.code;
    }
    int rooms = -7;
    QString name = QStringLiteral("(kept)");
    c.SplitMadoriCode(-1, rooms, name);
    EXPECT_EQ(rooms, -7);
    EXPECT_EQ(name, QStringLiteral("(kept)"));
    EXPECT_TRUE(c.GetMadoriText(-1).isEmpty());
}

TEST_F(RoomConverterTest, TextsReadAsLayouts) {
    cRoomConverter c;
    c.setDatabase(db);
    struct Case { const char* text; int code; int rooms; const char* name; };
    const Case cases[] = {
        {"2LDK+S", 105, 2, "LDK"},
        {"2ldk", 105, 2, "ldk"},  // the name as written; the lookup ignores case
        {"間取3k南向き", 201, 3, "k"},
        {"２ＬＤＫ", -1, 0, ""},  // full-width digits and letters are no layout text
        {"LDK", -1, 0, ""},
        {"", -1, 0, ""},
        {"4SLDK", -1, 4, "SLDK"},
        {"99999999999LDK", -1, 0, ""},  // too many rooms for 32 bits
    };
    for (const Case& k : cases) {
        int rooms = 55;
        QString name = QStringLiteral("old");
        EXPECT_EQ(c.SplitMadori(QString::fromUtf8(k.text), rooms, name), k.code) << k.text;
        EXPECT_EQ(rooms, k.rooms) << k.text;
        EXPECT_EQ(name, QString::fromUtf8(k.name)) << k.text;
    }
}

TEST_F(RoomConverterTest, WhereTheTypesComeFrom) {
    // Neither a database nor a path: 17 on the first load; SplitMadori absorbs it.
    cRoomConverter none;
    EXPECT_EQ(errorOf([&] { none.ReadMadori(); }), 17);
    EXPECT_EQ(errorOf([&] { none.GetMadoriCode(2, QStringLiteral("LDK")); }), 17);
    int rooms = 0;
    QString name;
    EXPECT_EQ(none.SplitMadori(QStringLiteral("2LDK"), rooms, name), -1);
    EXPECT_EQ(rooms, 2);
    EXPECT_EQ(name, QStringLiteral("LDK"));
    // Nothing to look up: no load is needed.
    EXPECT_EQ(none.GetMadoriCode(0, QStringLiteral("LDK")), -1);
    EXPECT_TRUE(none.GetMadoriText(-1).isEmpty());

    // A path set after a database: the next load opens that file.
    cRoomConverter c;
    c.setDatabase(db);
    c.ReadMadori();
    cGroupItems* loaded = c.Items();
    c.setDatabasePath(AppFolder() + QStringLiteral("db\\missing.mdb"));
    EXPECT_EQ(errorOf([&] { c.ReadMadori(); }), 3024);
    EXPECT_EQ(c.Items(), loaded);  // a failed load keeps the list
    pointAtFile(c);
    c.ReadMadori();
    EXPECT_EQ(c.Items()->Count(), 7);
    EXPECT_TRUE(db.isOpen());

    // The list is kept until the next load.
    exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (8,'SLDK',7)"));
    EXPECT_EQ(c.GetMadoriCode(4, QStringLiteral("SLDK")), -1);
    c.ReadMadori();
    EXPECT_EQ(c.GetMadoriCode(4, QStringLiteral("SLDK")), 308);

    // A row without a display order fails the load; the list loaded before stays.
    exec(QStringLiteral("UPDATE B_間取マスタ SET 表示順=NULL WHERE 間取番号=8"));
    loaded = c.Items();
    EXPECT_EQ(errorOf([&] { c.ReadMadori(); }), 94);
    EXPECT_EQ(c.Items(), loaded);
    EXPECT_EQ(c.GetMadoriCode(4, QStringLiteral("SLDK")), 308);
}

TEST_F(RoomConverterTest, ListsAndSelection) {
    cRoomConverter c;
    c.setDatabase(db);
    VbComboBox combo(QStringLiteral("cmbMadori"), nullptr);
    QListWidget list;
    const QStringList names{QString(), QStringLiteral("K"), QStringLiteral("LDK"), QStringLiteral("BIG"),
                            QStringLiteral("R"), QStringLiteral("X"), QStringLiteral("NEG"), QStringLiteral("LDK")};
    for (QWidget* w : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&list)}) {
        SCOPED_TRACE(w == &combo ? "combo" : "list");
        c.SetMadoriList(w, false);
        EXPECT_EQ(entries(w), names.mid(1));
        c.SetMadoriList(w, true);
        EXPECT_EQ(entries(w), names);

        struct Step { bool byCode; int code; const char* name; bool select; int result; int selected; };
        const Step steps[] = {
            {false, 0, "LDK", true, 2, 2},  // the first of two equal entries
            {false, 0, "ldk", true, -1, -1},  // entries compare exactly
            {true, 100, "", true, 4, 4},      // 2R
            {true, 150, "", true, -1, -1},    // no type 50
            {true, 105, "", false, 2, -1},    // found, selection left alone
            {false, 0, "X", false, 5, -1},
            {true, -1, "", true, -1, -1},
            {false, 0, "", true, -1, -1},
        };
        for (const Step& s : steps) {
            const int r = s.byCode ? c.SelectMadoriCode(w, s.code, s.select)
                                   : c.SelectMadoriName(w, QString::fromLatin1(s.name), s.select);
            EXPECT_EQ(r, s.result) << s.code << s.name;
            EXPECT_EQ(w == &combo ? combo.currentIndex() : list.currentRow(), s.selected) << s.code << s.name;
        }
    }
    EXPECT_TRUE(list.selectedItems().isEmpty());

    // Other controls and no control.
    QLineEdit other;
    other.setText(QStringLiteral("x"));
    c.SetMadoriList(&other, true);
    EXPECT_EQ(other.text(), QStringLiteral("x"));
    c.SetMadoriList(nullptr, true);
    EXPECT_EQ(c.SelectMadoriName(nullptr, QStringLiteral("LDK"), true), 0);
    EXPECT_EQ(c.SelectMadoriCode(nullptr, 105, true), 0);

    // An empty table: only the blank entry, and every code operation answers "none".
    exec(QStringLiteral("DELETE FROM B_間取マスタ"));
    c.ReadMadori();
    c.SetMadoriList(&combo, true);
    EXPECT_EQ(entries(&combo), QStringList{QString()});
    EXPECT_EQ(c.GetMadoriCode(2, QStringLiteral("LDK")), -1);
    EXPECT_TRUE(c.GetMadoriText(105).isEmpty());
    EXPECT_EQ(c.SelectMadoriCode(&combo, 105, true), -1);
}
