#include "LookupFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "settings/fRankMast.h"
#include "settings/mShellKt_rank.h"
#include "platform/controls/VbComboBox.h"
#include "ui/grid/FlexGrid.h"

class RankTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec(QStringLiteral("DELETE FROM ランクマスタ"));  // the shipped lists give way to these rows
        struct { const char16_t* table; int list, no; const char16_t* name; int order; } rows[] = {
            {u"ランクマスタ", 3, 1, u"基本A", 1},  {u"ランクマスタ2", 3, 1, u"二番A", 1},
            {u"ランクマスタ2", 3, 2, u"二番B", 0}, {u"ランクマスタ", 8, 4, u"八", 1},
            {u"ランクマスタ", 6, 1, u"1R", 2},     {u"ランクマスタ", 6, 2, u"1K", 1},
            {u"ランクマスタ", 22, 1, u"屋内", 0},  {u"ランクマスタ", 22, 2, u"1R", 0},
            {u"ランクマスタ", 17, 1, u"店舗", 0},  {u"ランクマスタ", 7, 1, u"RC造", 0},
        };
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO %1 (切替フラグ,番号,ランク名称,表示順位) VALUES (?,?,?,?)")
                     .arg(QString::fromUtf16(r.table)),
                 {r.list, r.no, QString::fromUtf16(r.name), r.order});
        StoreTables::setSelectNumber(QStringLiteral("2"));
    }
    // The names the editor lists.
    static QStringList names(const QWidget& editor) {
        QStringList out;
        const auto* grid = editor.findChild<FlexGrid*>(QStringLiteral("VsRank"));
        for (int r = 1; grid && r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, grid->ColIndex(QStringLiteral("名称")));
        return out;
    }
    static QStringList items(const QComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }
};

TEST_F(RankTest, FillRankComboReadsTheSetsTableForItsLists) {
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    ldb::Database none;
    mShellKt::FillRankCombo(&combo, 3, none);
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("二番B"), QStringLiteral("二番A")}));
    EXPECT_EQ(combo.itemData(2), 1);
    mShellKt::FillRankCombo(&combo, 8, db);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("八")}));
}

TEST_F(RankTest, FillRankNameComboMergesTheKindVariants) {
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    combo.addItem(QStringLiteral("1K"));
    combo.setListIndex(0);
    ldb::Database none;
    mShellKt::FillRankNameCombo(&combo, 17, none);
    // 1R takes the lowest display order of all its rows (0 in list 22), so it comes before 1K.
    const QStringList expected{QString(), QStringLiteral("1R"), QStringLiteral("1K"), QStringLiteral("店舗"),
                               QStringLiteral("屋内")};
    EXPECT_EQ(items(combo), expected);
    EXPECT_EQ(combo.text(), QStringLiteral("1K"));  // reselected
    mShellKt::FillRankNameCombo(&combo, 6, none);
    EXPECT_EQ(items(combo), expected);

    combo.setText(QStringLiteral("屋内"));
    exec(QStringLiteral("DELETE FROM ランクマスタ WHERE ランク名称='屋内'"));
    mShellKt::FillRankNameCombo(&combo, 22, none);
    EXPECT_EQ(combo.listIndex(), -1);  // the remembered text is gone

    mShellKt::FillRankNameCombo(&combo, 9, none);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("取得失敗"));
}

TEST_F(RankTest, EvaluationItemsKeepApostrophes) {
    const QString name = QStringLiteral("O'Brien's 駅");
    mShellKt::EditEvaluationItem(1, 40, name, {}, -1);
    mShellKt::EditEvaluationItem(1, 40, name, {}, -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE 評価タイプ=1 AND 物件種別=-1 AND 評価カテゴリ=40")), 2);

    mShellKt::EditEvaluationItem(2, 40, name, QStringLiteral("Ann's"), -1);  // only the first match
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE 評価名称='Ann''s'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE 評価名称='O''Brien''s 駅'")), 1);

    mShellKt::EditEvaluationItem(3, 40, name, {}, -1);
    mShellKt::EditEvaluationItem(3, 40, QStringLiteral("' OR ''='"), {}, -1);  // matches nothing
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ")), 1);
    mShellKt::EditEvaluationItem(2, 41, QStringLiteral("Ann's"), QStringLiteral("x"), -1);  // other category
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE 評価名称='Ann''s'")), 1);
}

TEST_F(RankTest, ShowRankMasterOpensTheEditorThenRefillsTheCombo) {
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    combo.addItem(QStringLiteral("二番A"));
    combo.setListIndex(0);
    QString title;
    QStringList shown;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!editor) {
            ADD_FAILURE() << "no modal editor";
            return;
        }
        modal = editor->objectName() == QStringLiteral("fRankMast");
        title = editor->windowTitle();
        shown = names(*editor);
        // The user adds an item while the editor is open.
        exec(QStringLiteral("INSERT INTO ランクマスタ2 (切替フラグ,番号,ランク名称,表示順位) VALUES (3,3,'二番C',5)"));
        editor->reject();
    });
    mShellKt::ShowRankMaster(3, QStringLiteral("顧客ランク"), &combo);

    EXPECT_TRUE(modal);
    EXPECT_TRUE(title.startsWith(QStringLiteral("顧客ランク"))) << title.toStdString();  // with the short caption of the store
    EXPECT_EQ(shown, (QStringList{QStringLiteral("二番B"), QStringLiteral("二番A")}));  // the set's table, in order
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("二番B"), QStringLiteral("二番A"), QStringLiteral("二番C")}));
    EXPECT_EQ(combo.text(), QStringLiteral("二番A"));
    EXPECT_EQ(combo.itemData(3), 3);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RankTest, FillShowsTheListInDisplayOrderAndKeepsTheChoiceWherePossible) {
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (6,3,'2DK',0)"));
    VbComboBox list(QStringLiteral("cmbList"), nullptr);
    VbComboBox free(QStringLiteral("cmbFree"), nullptr, true);
    ldb::Database none;
    for (VbComboBox* c : {&list, &free}) {
        mShellKt::FillRankCombo(c, 6, none);
        EXPECT_EQ(items(*c), (QStringList{QString(), QStringLiteral("2DK"), QStringLiteral("1K"), QStringLiteral("1R")}));
        EXPECT_EQ(c->itemData(0), 0);
        EXPECT_EQ(c->itemData(1), 3);
        EXPECT_EQ(c->itemData(3), 1);
        c->setText(QStringLiteral("1K"));
    }
    EXPECT_EQ(list.listIndex(), 2);

    // Refilled with the same item still there: chosen again.
    mShellKt::FillRankCombo(&list, 6, none);
    EXPECT_EQ(list.listIndex(), 2);
    // After a rename the list chooses nothing (exact match only); the editable combo keeps its text.
    exec(QStringLiteral("UPDATE ランクマスタ SET ランク名称='1k' WHERE 切替フラグ=6 AND 番号=2"));
    mShellKt::FillRankCombo(&list, 6, none);
    mShellKt::FillRankCombo(&free, 6, none);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(free.text(), QStringLiteral("1K"));
    EXPECT_EQ(items(free).value(2), QStringLiteral("1k"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RankTest, AFailedFillKeepsWhatItAddedAndSaysSo) {
    // A row without a number stops the fill after the rows before it.
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (6,NULL,'壊れ',5)"));
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (6,9,'後',6)"));
    QList<int> buttons;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        titles << r.title;
        buttons << r.buttons;
        return int(MsgBox::vbOK);
    });
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    combo.addItem(QStringLiteral("前の項目"));
    ldb::Database none;
    mShellKt::FillRankCombo(&combo, 6, none);
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("1K"), QStringLiteral("1R")}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("取得失敗"));
    EXPECT_EQ(buttons[0], int(MsgBox::vbCritical));
    EXPECT_EQ(messages[0], QStringLiteral("ErrNumber：94\nErrDescription：Null の使い方が不正です。"));
    EXPECT_FALSE(none.isSet());  // the database the fill opened is closed again

    // A database error before the first row: the combo keeps its items.
    exec(QStringLiteral("DROP TABLE ランクマスタ2"));
    mShellKt::FillRankCombo(&combo, 3, db);
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("1K"), QStringLiteral("1R")}));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(titles[1], QStringLiteral("取得失敗"));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("ErrNumber：")));
    EXPECT_TRUE(db.isOpen());  // the caller's database stays open
}

TEST_F(RankTest, CustomerListsComeFromTheSelectedSetAndTheOthersFromTheBase) {
    for (int list : {3, 8, 10, 15, 19}) {
        exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (?,7,'基本',9)"), {list});
        exec(QStringLiteral("INSERT INTO ランクマスタ2 (切替フラグ,番号,ランク名称,表示順位) VALUES (?,7,'二番',9)"), {list});
    }
    struct Case { int list; const char* table; };
    const Case cases[] = {{3, "二番"}, {15, "二番"}, {19, "二番"}, {8, "基本"}, {10, "基本"}};
    ldb::Database none;
    for (const Case& c : cases) {
        VbComboBox combo(QStringLiteral("cmb"), nullptr);
        mShellKt::FillRankCombo(&combo, c.list, none);
        EXPECT_EQ(items(combo).last(), QString::fromUtf8(c.table)) << c.list;

        // The editor and its second fill read the same table.
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            shown = names(*editor);
            editor->reject();
        });
        VbComboBox map(QStringLiteral("cmbMap"), nullptr);
        mShellKt::ShowRankMaster(c.list, QStringLiteral("地域情報分類"), &map);
        EXPECT_EQ(shown.value(shown.size() - 1), QString::fromUtf8(c.table)) << c.list;
        EXPECT_EQ(items(map).last(), QString::fromUtf8(c.table)) << c.list;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RankTest, TheEditorIsOneInstanceWhoseSettingsStay) {
    const fRankMast fresh;
    EXPECT_EQ(fresh.Title(), QStringLiteral("ランクマスタ"));
    EXPECT_EQ(fresh.Mode(), 1);
    EXPECT_FALSE(fresh.Sort());
    EXPECT_TRUE(fresh.CompFields().isEmpty());
    EXPECT_TRUE(fresh.SelectNo().isEmpty());

    fRankMast& editor = fRankMast::shared();
    editor.setSort(true);
    editor.setCompFields(QStringLiteral("沿線,駅名"));
    QWidget* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (shown)
            static_cast<QDialog*>(shown)->reject();
    });
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    mShellKt::ShowRankMaster(13, QStringLiteral("小学校区設定"), &combo);
    EXPECT_EQ(shown, &editor);
    EXPECT_EQ(&fRankMast::shared(), &editor);
    EXPECT_EQ(editor.Mode(), 13);
    EXPECT_EQ(editor.Title(), QStringLiteral("小学校区設定"));
    EXPECT_TRUE(editor.Sort());  // left by the caller before
    EXPECT_EQ(editor.CompFields(), QStringLiteral("沿線,駅名"));
    editor.setSort(false);
    editor.setCompFields(QString());
}

TEST_F(RankTest, ANameOfAHundredCharactersIsStoredWhole) {
    const QString name(100, QChar(u'校'));
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (13,1,?,1)"), {name});
    VbComboBox combo(QStringLiteral("cmb"), nullptr);
    mShellKt::FillRankCombo(&combo, 13, db);
    EXPECT_EQ(items(combo).value(1), name);
}
