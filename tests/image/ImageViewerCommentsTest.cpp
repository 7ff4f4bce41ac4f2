// The image dialog's comment panel: the limits and the joined lines, the default short
// comment of a new picture, reading and writing the slot's row.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "ImageViewerFixture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"

class ImageViewerCommentsTest : public ImageViewerTest {
protected:
    QString column(const char* name, int kind, int order) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM 画像マスタ WHERE 物件番号=1234 AND 種類=%2 AND 表示順=%3")
                .arg(QString::fromUtf8(name))
                .arg(kind)
                .arg(order),
            ldb::RecordsetKind::Snapshot);
        const QString v = rs.eof() ? QStringLiteral("<none>") : rs.field(0).text();
        rs.close();
        return v;
    }
};

TEST_F(ImageViewerCommentsTest, LimitsLinesAndTheDefaultOfANewPicture) {
    dImageViewEx& d = dImageViewEx::instance();
    IniFile::writeKeys(AppEnv::nativePath(ini), QStringLiteral("DefaultEasyComment"),
                       {{QStringLiteral("ImageDef_z_6"), QStringLiteral("日当良好")},
                        {QStringLiteral("ImageDef_z_28"), QStringLiteral("その他")}});
    chosen = picture(QStringLiteral("pics\\c.png"), 40, 30, "PNG");
    struct Case {
        int slot;
        const char* expected;
    };
    for (const Case& c : {Case{6, "日当良好"}, Case{40, "その他"}, Case{0, ""}}) {
        onShown = [&](dImageViewEx& v) {
            auto* simple = v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"));
            EXPECT_EQ(simple->text(), QString::fromUtf8(c.expected)) << c.slot;
            EXPECT_EQ(simple->tag(), QString::fromUtf8(c.expected)) << c.slot;
        };
        d.ImgIndex = c.slot;
        d.EazyCommentSymbol = 1;
        d.OpenDlg(nullptr, QString());
    }
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Comment"));
        EXPECT_EQ(v.shownPanel(), 4);
        auto* comment = v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"));
        auto* simple = v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"));
        comment->typeText(QString(60, u'あ'));
        EXPECT_EQ(comment->text().size(), 50);
        simple->setText(QString());
        QTest::keyClicks(simple, QStringLiteral("12345678901"));
        EXPECT_EQ(simple->text(), QStringLiteral("1234567890"));
        // Enter changes nothing; a pasted text of two lines becomes one.
        QTest::keyClick(simple, Qt::Key_Return);
        EXPECT_EQ(simple->text(), QStringLiteral("1234567890"));
        comment->clear();
        comment->typeText(QStringLiteral("南向き\r\n角部屋"));
        EXPECT_EQ(comment->text(), QStringLiteral("南向き角部屋"));
        comment->setText(QStringLiteral("一行目\n二行目"));
        EXPECT_EQ(comment->text(), QStringLiteral("一行目二行目"));
        EXPECT_TRUE(v.IsModified);
    };
    d.ImgIndex = 6;
    d.OpenDlg(nullptr, QString());
}

TEST_F(ImageViewerCommentsTest, ReadAtViewWrittenAtSaveLostWithoutSave) {
    dImageViewEx& d = dImageViewEx::instance();
    row(1234, 2, 3, 0, 0);  // 写真3 = slot 6, コメント empty
    exec(QStringLiteral("UPDATE 画像マスタ SET コメント=NULL, 簡易コメント='駅近' WHERE 物件番号=1234"));
    picture(QStringLiteral("Jpeg\\6\\1234p6.jpg"), 40, 30);
    // Viewing shows the row; a Null comment is empty and loading is no edit.
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->text(), QString());
        EXPECT_EQ(v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"))->text(), QStringLiteral("駅近"));
        EXPECT_FALSE(v.IsModified);
        v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->setText(QStringLiteral("未保存"));
        EXPECT_TRUE(v.IsModified);
        answer = MsgBox::vbNo;
        v.ToolbarCommand(QStringLiteral("ID_Close"));
    };
    d.ImgIndex = 6;
    d.ViewDlg(nullptr, true);
    EXPECT_EQ(column("コメント", 2, 3), QString()) << "closed with No: the row is unchanged";

    // Saving writes both columns.
    onShown = [&](dImageViewEx& v) {
        v.findChild<VbTextBox*>(QStringLiteral("txtImageComment"))->setText(QStringLiteral("南向き"));
        v.findChild<VbTextBox*>(QStringLiteral("txtImageSimpleComment"))->setText(QStringLiteral("2LDK"));
        v.RefreshTools();
        v.tool(QStringLiteral("ID_Save"))->trigger();
    };
    d.ImgIndex = 6;
    d.ViewDlg(nullptr, true);
    EXPECT_EQ(column("コメント", 2, 3), QStringLiteral("南向き"));
    EXPECT_EQ(column("簡易コメント", 2, 3), QStringLiteral("2LDK"));
}
