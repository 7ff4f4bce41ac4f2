#include "LookupFixture.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "settings/mShellKt_rank.h"
#include "platform/controls/VbComboBox.h"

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
        const auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstRank"));
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        // The user adds an item while the editor is open.
        exec(QStringLiteral("INSERT INTO ランクマスタ2 (切替フラグ,番号,ランク名称,表示順位) VALUES (3,3,'二番C',5)"));
        editor->reject();
    });
    mShellKt::ShowRankMaster(3, QStringLiteral("顧客ランク"), &combo);

    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("顧客ランク"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("二番B"), QStringLiteral("二番A")}));  // the set's table, in order
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("二番B"), QStringLiteral("二番A"), QStringLiteral("二番C")}));
    EXPECT_EQ(combo.text(), QStringLiteral("二番A"));
    EXPECT_EQ(combo.itemData(3), 3);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
