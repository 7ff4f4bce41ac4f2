/*
 * Prepares the database that the load and save tests of the register window start from, with short
 * ways to query it and read the window's boxes. SetUp runs the base fixture first, then inserts
 * the master rows and last the property, whose line, station and agent numbers point at those
 * rows. A typical test opens the window with openOn, reads it through text and comboText, saves,
 * and compares the stored row through one. Prompts gather in boxes, so a test can demand silence
 * or a certain report.
 */
#pragma once
// A register window over a small installation: lines and stations, layout types,
// specials of kind 0, three agents and one fully filled property (number 501).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "property_fields/FieldsFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLUtilities.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"

using RecordStore = FieldsStore;

class RecordTest : public FieldsWindowTest {
protected:
    void SetUp() override {
        FieldsWindowTest::SetUp();
        exec(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (10, '東線', 0)");
        exec(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (20, '西線', 1)");
        exec(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (20, 201, '西一', 0)");
        exec(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (20, 202, '西二', 1)");
        // Numbers and display orders run 1 to 3 under flag 0, so a special code with a 1 beyond
        // its third character names a special the list does not have.
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, ?, ?, ?)",
                 {i, QStringLiteral("特選%1").arg(i), i});
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, URL, 携帯電話, 業者種別) VALUES "
             "(1, '東都不動産', '03-1111-2222', '03-1111-3333', 'a@tt.jp', 'http://tt.jp', '090-1', 1)");
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, URL, 携帯電話, 業者種別) VALUES "
             "(2, '西都ハウス', '06-2222-1111', '', 'b@sh.jp', '', '', 2)");
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, URL, 携帯電話, 業者種別) VALUES "
             "(3, '大家 太郎', '045-333', '', '', '', '080-3', 4)");
        // The counter from which a new property takes its number: the first one saved as new
        // becomes 120, well apart from the stored 501.
        exec(u"UPDATE 共通定義マスタ SET 物件番号=120");
        addFullProperty(501);
    }
    // Each message box: its prompt recorded, answered OK.
    int onBox(const MsgBox::Request& r) override {
        // Kept in the order shown, so a test can check both how many prompts came and how the
        // first one begins.
        boxes << r.prompt;
        return MsgBox::vbOK;
    }

    void exec(const char16_t* sql, const QVariantList& params = {}) { db.execute(QString::fromUtf16(sql), params); }
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return queryRows(db, sql, params); }
    // Gives the first row as one string, its columns parted by a bar, for example
    // "R02/04|2020/04". A query without rows gives "(none)", which cannot be mistaken for a row
    // whose one text column is empty.
    QString one(const QString& sql, const QVariantList& params = {}) {
        const QStringList r = rows(sql, params);
        return r.isEmpty() ? QStringLiteral("(none)") : r.first();
    }

    // Every column of the identification, access, building and agent groups filled.
    void addFullProperty(int no, const QString& table = QStringLiteral("T_取扱物件")) {
        // The values are bound by position, so a column added to the list needs its value at the
        // same place and one more question mark. The special code is "101" plus 197 zeros, 200
        // characters in all. The class is 0 in the default table and 2 in another one. The third
        // line and station hold -1 as display number and number, meaning none, and the floor -1
        // stands for B1.
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(
            " (物件番号, 物件コード, 種別, 区分, 物件担当者, 種目コード, 特選コード, 広告可, HP公開, 公開オプション, ポータル公開, "
            "物件分類, 確認日, 確認予定日, 登録日, 成約日, 編集日, 物件名, 物件名フリガナ, 号室, 郵便番号, 住所1, 住所2, "
            "沿線, 沿線表示番号, 沿線番号, 駅名, 駅表示番号, 駅番号, バス, 徒歩, 距離, "
            "沿線2, 沿線表示番号2, 沿線番号2, 駅名2, 駅表示番号2, 駅番号2, バス2, 徒歩2, 距離2, "
            "沿線3, 沿線表示番号3, 沿線番号3, 駅名3, 駅表示番号3, 駅番号3, バス3, 徒歩3, 距離3, "
            "バス停種別, バス停名, バス停手段, バス停時間, 最寄施設距離, タイプ, 建物構造, 階建, 階, 階迄, 和暦築年月, 西暦築年月, "
            "向き, 面積㎡, 引渡時期, 引渡年月, 現況, レインズ番号, 間取番号, 部屋数, 間取, 間取詳細, 間取予備, 総戸数, "
            "元付業者No, 客付業者No, オーナーNo, 担当者) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
            "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {no, QStringLiteral("K-") + QString::number(no), 0, QStringLiteral("A"), QStringLiteral("山田"), QStringLiteral("10"),
             QStringLiteral("101") + QString(197, u'0'), true, true, 2, 1,
             table == u"T_取扱物件" ? 0 : 2, QStringLiteral("26/06/01"), QDateTime(QDate(2026, 6, 15), QTime()),
             QStringLiteral("26/05/01"), QStringLiteral("26/06/10"), QStringLiteral("2026/06/01 09:00:00"),
             QStringLiteral("青山ハイツ"), QStringLiteral("アオヤマハイツ"), QStringLiteral("203"), QStringLiteral("107-0062"),
             QStringLiteral("港区南青山"), QStringLiteral("1-2-3"),
             QStringLiteral("西線"), 1, 20, QStringLiteral("西二"), 1, 202, 5.0, 7.0, 400.0,
             QStringLiteral("東線"), 0, 10, QStringLiteral(""), -1, -1, 3.0, 4.0, 800.0,
             QStringLiteral(""), -1, -1, QStringLiteral(""), -1, -1, 0.0, 12.0, 1000.0,
             QStringLiteral("バス停"), QStringLiteral("青山一丁目"), QStringLiteral("徒歩"), 3.0, 350.0,
             QStringLiteral("マンション"), QStringLiteral("RC"), 5, -1, 0, QStringLiteral("H05/11"), QStringLiteral("1993/11"),
             QStringLiteral("南"), 25.5, QStringLiteral("期日指定"), QStringLiteral("2026/08/31"), QStringLiteral("空室"),
             QStringLiteral("100012345678"), 107, 2.0, QStringLiteral("LDK"), QStringLiteral("洋6 洋5 LDK12"),
             QStringLiteral("S"), 12.0, 1, 2, 3, QStringLiteral("佐藤")});
    }

    // The window on one stored property (as another window opens it).
    fEstMastEx* openOn(int no) {
        // The load result is not checked here, because some tests expect it to fail; the caller
        // looks at ReadResult. The window has no parent, and tests that open a property a second
        // time delete the first window before that.
        auto* w = new fEstMastEx;
        w->ShowSingle(no, false, nullptr);
        return w;
    }

    // The columns a load and save carry through the identification, access, building
    // and agent groups.
    static QString carriedColumns() {
        // The edit date is missing from this list although addFullProperty fills it: a save stamps
        // it anew, so a comparison before and after would differ.
        return QStringLiteral(
            "物件番号, 物件コード, 種別, 区分, 物件担当者, 種目コード, 特選コード, 広告可, HP公開, 公開オプション, ポータル公開, "
            "物件分類, 確認日, 確認予定日, 登録日, 成約日, 物件名, 物件名フリガナ, 号室, 郵便番号, 住所1, 住所2, "
            "沿線, 沿線表示番号, 沿線番号, 駅名, 駅表示番号, 駅番号, バス, 徒歩, 距離, "
            "沿線2, 沿線表示番号2, 沿線番号2, 駅名2, 駅表示番号2, 駅番号2, バス2, 徒歩2, 距離2, "
            "沿線3, 沿線表示番号3, 沿線番号3, 駅名3, 駅表示番号3, 駅番号3, バス3, 徒歩3, 距離3, "
            "バス停種別, バス停名, バス停手段, バス停時間, 最寄施設距離, タイプ, 建物構造, 階建, 階, 階迄, 和暦築年月, 西暦築年月, "
            "向き, 面積㎡, 引渡時期, 引渡年月, 現況, レインズ番号, 間取番号, 部屋数, 間取, 間取詳細, 間取予備, 総戸数, "
            "元付業者No, 客付業者No, オーナーNo, 担当者");
    }
    // The result of the lookup is used at once, so the name must belong to a VbTextBox. A member
    // of a control array is named with its index, as in txtKDate(1).
    QString text(fEstMastEx* w, const QString& name) const { return w->ctl<VbTextBox>(name)->text(); }
    QString comboText(fEstMastEx* w, const QString& name) const { return w->ctl<VbComboBox>(name)->text(); }
};
