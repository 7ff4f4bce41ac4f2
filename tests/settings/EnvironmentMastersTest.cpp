// The master lists of the environment window: loading, the list commands, the feature
// icons and flyer flags, and their save with the icon files.
#include "EnvironmentFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QUrl>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "core/config/SettingsPaths.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGridModel.h"

#include "core/shellkt/mShellKt_masters.h"

using EnvironmentMastersTest = EnvironmentFixture;

TEST_F(EnvironmentMastersTest, SubKindNamesRefuseBlanksAndAreWrittenTrimmedTogether) {
    for (int id = 0; id < 5; ++id)
        exec(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (%1, 'N%1')").arg(id));
    mShellKt::LoadMasterData(db);
    open();
    auto* box = window->findChild<VbTextBox*>(QStringLiteral("TxSyubetu1(1)"));
    EXPECT_EQ(box->text(), QStringLiteral("N1"));
    box->setText(QStringLiteral("   "));
    bool cancel = false;
    window->TxSyubetu1_Validate(1, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(messages.value(0), QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください"));

    // A change of letter case alone writes nothing.
    box->setText(QStringLiteral("n1"));
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 名称 FROM 種目マスタ WHERE ID=1")), QStringList{QStringLiteral("N1")});
    delete window;
    window = nullptr;

    mShellKt::LoadMasterData(db);
    open();
    window->findChild<VbTextBox*>(QStringLiteral("TxSyubetu1(0)"))->setText(QStringLiteral("  単身  "));
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 名称 FROM 種目マスタ ORDER BY ID")),
              (QStringList{QStringLiteral("単身"), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"),
                           QStringLiteral("N4")}));
}

TEST_F(EnvironmentMastersTest, SubKindNamesTypedIntoAnEmptyMasterAreStoredAsNewRows) {
    exec(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (1, '旧')"));
    mShellKt::LoadMasterData(db);
    open();
    const char16_t* typed[] = {u"単身", u"家族", u"店舗", u"事務所"};
    for (int i = 0; i < 4; ++i)
        window->findChild<VbTextBox*>(QStringLiteral("TxSyubetu1(%1)").arg(i))->setText(QString::fromUtf16(typed[i]));
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID & ':' & 名称 FROM 種目マスタ ORDER BY ID")),
              (QStringList{QStringLiteral("0:単身"), QStringLiteral("1:家族"), QStringLiteral("2:店舗"),
                           QStringLiteral("3:事務所")}));
}

TEST_F(EnvironmentMastersTest, LineAndStationCaptionsJoinTheOfficesWordsAsTheyAre) {
    struct Case {
        const char16_t* train;
        const char16_t* station;
        const char16_t* frame;
        const char16_t* lineLabel;
        const char16_t* button;
    };
    const Case cases[] = {
        {u"", u"", u"、情報", u"名称", u"・情報変更"},
        {u"路線", u"停留所", u"路線、停留所情報", u"路線名称", u"路線・停留所情報変更"},
        {u"沿線名", u"駅名", u"沿線名、駅名情報", u"沿線名名称", u"沿線名・駅名情報変更"},  // no 名 dropped
    };
    for (const Case& c : cases) {
        ConfigSetting.TrainNm = QString::fromUtf16(c.train);
        ConfigSetting.StationNm = QString::fromUtf16(c.station);
        const QString file = AppEnv::nativePath(SettingsPaths::sysCfgFile(store.SelectNumber()));
        IniFile::clearCache();
        IniFile::writeString(file, QStringLiteral("Area"), QStringLiteral("TrainNm"), ConfigSetting.TrainNm);
        IniFile::writeString(file, QStringLiteral("Area"), QStringLiteral("StationNm"), ConfigSetting.StationNm);
        IniFile::clearCache();
        open();
        EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("frTrain"))->title(), QString::fromUtf16(c.frame));
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbEnsen"))->text(), QString::fromUtf16(c.lineLabel));
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("pbRailChg"))->text(), QString::fromUtf16(c.button));
        delete window;
        window = nullptr;
    }
}

TEST_F(EnvironmentMastersTest, FeaturedItemsLoadPerKindAndSaveInTheirNewOrder) {
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 0, 'A', 'tokusen0', -1, 0)"));
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 1, 'B', 'tokusen1', 0, 1)"));
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 2, 'C', '', 0, 1)"));
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (1, 0, 'X', 'tokusen0', 0, 0)"));
    exec(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, ファイル名) VALUES (1, -1, 'tokusen5')"));
    open();
    select(QStringLiteral("Syumoku_0"));
    FlexGrid* g = grid("vfSyumokuList");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("A"));
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(window->node(QStringLiteral("Syumoku_1"))->text(0), QStringLiteral("事業用 (1)"));

    // Added and deleted again: no trace.
    answerName(QStringLiteral("一時"));
    click("pbSyumokuAdd");
    ASSERT_EQ(g->Rows(), 5);
    g->Select(4, 1);
    answers = {MsgBox::vbYes};
    click("pbSyumokuDel");
    EXPECT_EQ(window->tokusenTree().GroupItems().Item(QStringLiteral("0"))->SubItems().Count(), 3);

    // C (row 3) moves to the top; two new entries get free page names.
    g->Select(3, 1);
    click("pbSyumokuUp");
    click("pbSyumokuUp");
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("C"));
    cSubItems& kind0 = window->tokusenTree().GroupItems().Item(QStringLiteral("0"))->SubItems();
    answerName(QStringLiteral("新1"));
    click("pbSyumokuAdd");
    answerName(QStringLiteral("新2"));
    click("pbSyumokuAdd");
    EXPECT_EQ(kind0.findItem(1, QStringLiteral("新1"))->Number(), 3);
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選名称, 特選No, 表示順番, ファイル名 FROM 特選マスタ WHERE 切替フラグ=0 ORDER BY 表示順番")),
              (QStringList{QStringLiteral("C|0|0|"), QStringLiteral("A|1|1|tokusen0"), QStringLiteral("B|2|2|tokusen1"),
                           QStringLiteral("新1|3|3|tokusen3"), QStringLiteral("新2|4|4|tokusen4")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選名称 FROM 特選マスタ WHERE 切替フラグ=1")), QStringList{QStringLiteral("X")});
}

// A save writes the specials and the features row by row by their ID: a renamed entry
// keeps its row, a deleted one loses only its own, a new one gets a new ID (never one
// given before), the other kinds' rows stay as they were.
TEST_F(EnvironmentMastersTest, ASaveWritesTheMasterRowsByTheirIds) {
    struct Case {
        const char* what;
        QString node;
        const char* list;
        const char* edit;
        const char* del;
        const char* add;
        std::function<void(int kind, int no, const char* name)> insert;
        QString stored;
        QStringList expected;
    };
    const Case cases[] = {
        {"specials", QStringLiteral("Syumoku_0"), "vfSyumokuList", "pbSyumokuEdit", "pbSyumokuDel", "pbSyumokuAdd",
         [this](int kind, int no, const char* name) {
             exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                                 "VALUES (%1, %2, '%3', 'tokusen%2', 0, %2)")
                      .arg(kind)
                      .arg(no)
                      .arg(QString::fromUtf8(name)));
         },
         QStringLiteral("SELECT ID, 切替フラグ, 特選名称, 特選No, 表示順番, ファイル名 FROM 特選マスタ ORDER BY ID"),
         {QStringLiteral("1|0|A|0|0|tokusen0"), QStringLiteral("2|0|B2|1|1|tokusen1"), QStringLiteral("4|1|X|0|0|tokusen0"),
          QStringLiteral("6|0|新|2|2|tokusen2")}},
        {"features", QStringLiteral("Tokusyoku_K"), "vfTokusyokuList", "pbTokusyokuEdit", "pbTokusyokuDel",
         "pbTokusyokuAdd", [this](int kind, int no, const char* name) { addFeature(kind, no, name); },
         QStringLiteral("SELECT ID, 種別番号, 特色名称, 特色No, 表示順番 FROM 特色マスタ ORDER BY ID"),
         {QStringLiteral("1|0|A|0|0"), QStringLiteral("2|0|B2|1|1"), QStringLiteral("4|1|X|0|0"),
          QStringLiteral("6|0|新|2|2")}},
    };
    for (const Case& c : cases) {
        c.insert(0, 0, "A");
        c.insert(0, 1, "B");
        c.insert(0, 2, "C");
        c.insert(1, 0, "X");
        c.insert(1, 1, "gone");
        exec(QStringLiteral("DELETE FROM ") + (c.node.startsWith(u"Syumoku") ? QStringLiteral("特選マスタ") : QStringLiteral("特色マスタ"))
             + QStringLiteral(" WHERE ID=5"));
        open();
        select(c.node);
        FlexGrid* g = grid(c.list);
        ASSERT_EQ(g->Rows(), 4) << c.what;
        g->Select(2, 1);
        answerName(QStringLiteral("B2"));
        click(c.edit);
        g->Select(3, 1);
        answers = {MsgBox::vbYes};
        click(c.del);
        answerName(QStringLiteral("新"));
        click(c.add);
        messages.clear();
        save();
        EXPECT_FALSE(window->isVisible()) << c.what << messages.join(u'\n').toStdString();
        EXPECT_EQ(rows(c.stored), c.expected) << c.what;
        delete window;
        window = nullptr;
    }
}

TEST_F(EnvironmentMastersTest, PageNamesSkipThoseOfSavedSearchesAndOfEachOther) {
    exec(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, ファイル名) VALUES (1, -1, 'tokusen5')"));
    open();
    cItemStruct& tree = window->tokusenTree();
    EXPECT_EQ(window->MakeTokusenFileName(tree, 5), QStringLiteral("tokusen6"));
    auto e = tree.GroupItems().Item(QStringLiteral("1"))->SubItems().Add(QStringLiteral("1"), QStringLiteral("n"));
    e->setTag(QStringLiteral("TOKUSEN6"));
    EXPECT_EQ(window->MakeTokusenFileName(tree, 5), QStringLiteral("tokusen7"));
    e->setAction(4);  // a deleted entry frees its name
    EXPECT_EQ(window->MakeTokusenFileName(tree, 5), QStringLiteral("tokusen6"));
}

// Typing in the three name lists, and in a cell editor of theirs, never starts conversion.
TEST_F(EnvironmentMastersTest, TheNameListsTakeNoInputMethod) {
    open();
    for (const char* name : {"vfSyumokuList", "vfTokusyokuList", "vfCustmerList"}) {
        SCOPED_TRACE(name);
        FlexGrid* g = grid(name);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_FALSE(g->viewport()->testAttribute(Qt::WA_InputMethodEnabled));
        if (QByteArray(name) == "vfTokusyokuList")
            continue;  // its cells do not edit but the icon cell (the same delegate)
        g->setRows(2);
        g->setEditable(2);
        g->setTextMatrix(1, 0, QStringLiteral("x"));
        g->edit(g->model()->index(0, 0));
        QWidget* editor = g->indexWidget(g->model()->index(0, 0));
        if (editor == nullptr)
            editor = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
        g->setRows(1);
    }
}

// The icon cell edits as a "..." button that opens the icon dialog; no other cell edits,
// and a double-click on the icon cell opens nothing.
TEST_F(EnvironmentMastersTest, TheIconCellsButtonOpensTheIconDialog) {
    addFeature(0, 0, "角部屋");
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    const int tag = g->ColIndex(QStringLiteral("Tag"));
    QStringList titles;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        titles << r.title;
        return QString();
    });
    for (int c : {1, g->ColIndex(QStringLiteral("Visible")), tag}) {
        bool cancel = false;
        emit g->BeforeEdit(1, c, cancel);
        EXPECT_EQ(cancel, c != tag) << c;
    }
    bool cancel = false;
    emit g->BeforeEdit(0, tag, cancel);
    EXPECT_TRUE(cancel);
    g->Select(1, tag);
    emit g->DblClick();
    EXPECT_TRUE(titles.isEmpty());
    emit g->CellButtonClick(1, tag);
    EXPECT_EQ(titles, QStringList{QStringLiteral("角部屋のアイコン選択")});
    FileChooser::setHandler({});
}

TEST_F(EnvironmentMastersTest, ListEditingRulesOfTheContactStatuses) {
    open();
    select(QStringLiteral("Custmer_Tokusyoku"));
    FlexGrid* g = grid("vfCustmerList");
    cSubItems& items = window->contactTree().GroupItems().Item(QStringLiteral("10"))->SubItems();

    // The keyboard cannot add the first entry; the button can.
    window->ListKeyUp(fInfoWinEx::ListContact, Qt::Key_Insert);
    EXPECT_EQ(items.Count(), 0);
    answerName(QStringLiteral("来店"));
    click("pbCustmerAdd");
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(1)->Key(), QStringLiteral("1"));
    EXPECT_EQ(items.Item(1)->Number(), 1);
    EXPECT_EQ(items.Item(1)->Order(), 1);
    EXPECT_EQ(window->node(QStringLiteral("Custmer_Tokusyoku"))->text(0), QStringLiteral(" 接客状況 (1)"));
    // The new-entry mark sits in the Name cell, at the left and vertically centred.
    EXPECT_FALSE(g->CellPicture(1, 1).isNull());
    EXPECT_EQ(FlexGridModel::qtAlignment(g->CellPictureAlignment(1, 1)), Qt::AlignLeft | Qt::AlignVCenter);

    // F2 renames only in the Name column; "、" is stored as "，" with the notice.
    g->Select(1, g->ColIndex(QStringLiteral("Key")));
    window->ListKeyUp(fInfoWinEx::ListContact, Qt::Key_F2);
    EXPECT_EQ(items.Item(1)->Name(), QStringLiteral("来店"));
    g->Select(1, 1);
    answerName(QStringLiteral("来店、案内"));
    window->ListKeyUp(fInfoWinEx::ListContact, Qt::Key_F2);
    EXPECT_EQ(items.Item(1)->Name(), QStringLiteral("来店，案内"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("来店，案内"));
    EXPECT_EQ(messages.last(), QStringLiteral("「、」は使用できないため、「，」に変換しました。"));
    EXPECT_EQ(items.Item(1)->Action(), 3);

    // The limit: 200 valid entries; loaded entries marked deleted do not count.
    for (int i = 2; i <= 200; ++i)
        items.Add(QString::number(i), QStringLiteral("s%1").arg(i))->setOrder(i);
    messages.clear();
    click("pbCustmerAdd");
    EXPECT_EQ(messages.value(0), QStringLiteral("最大登録数は 200 個までです。\r\nこれ以上追加できません。"));
    EXPECT_EQ(items.Count(), 200);

    // Delete in the Name column, asked; an entry added in this edit leaves at once.
    window->FillJokyoList(10);
    g->Select(1, 1);
    answers = {MsgBox::vbNo};
    window->ListKeyUp(fInfoWinEx::ListContact, Qt::Key_Delete);
    EXPECT_EQ(items.Count(), 200);
    answers = {MsgBox::vbYes};
    window->ListKeyUp(fInfoWinEx::ListContact, Qt::Key_Delete);
    EXPECT_EQ(items.Count(), 199);
}

TEST_F(EnvironmentMastersTest, StatusesSavedInTheirNewOrder) {
    exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (0, '来店', 0)"));
    exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (1, '案内', 1)"));
    exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (2, '申込', 2)"));
    open();
    select(QStringLiteral("Custmer_Tokusyoku"));
    FlexGrid* g = grid("vfCustmerList");
    g->Select(3, 1);
    click("pbCustUP");
    g->Select(1, 1);
    answers = {MsgBox::vbYes};
    click("pbCustmerDel");
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 状況No, 状況名称, 表示順番 FROM 接客状況マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("0|申込|0"), QStringLiteral("1|案内|1")}));
}

// A drag near the bottom of the feature list scrolls it down; over its first row in view
// it scrolls back up; an icon file is accepted over a row.
TEST_F(EnvironmentMastersTest, ADragOverTheFeatureListScrollsItNearItsEdges) {
    for (int n = 0; n < 40; ++n)
        addFeature(0, n, QStringLiteral("特色%1").arg(n).toUtf8().constData());
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    g->setFixedHeight(160);
    for (int r = 1; r < g->Rows(); ++r)
        g->setRowHeight(r, 300);
    QApplication::processEvents();
    ASSERT_GT(g->Rows(), 30);
    ASSERT_LT(g->BottomRow(), g->Rows() - 1);
    QMimeData data;
    const QString file = app.path(QStringLiteral("Temp\\drag.ico"));
    makeIcon(file, Qt::green);
    data.setUrls({QUrl::fromLocalFile(file)});
    const auto dragAt = [&](int y) {
        QDragEnterEvent enter(QPoint(10, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &enter);
        return enter.isAccepted();
    };
    const int top = g->TopRow();
    const int bottomY = g->rowViewportPosition(g->BottomRow() - 1) + 2;
    EXPECT_TRUE(dragAt(bottomY));
    EXPECT_GT(g->TopRow(), top);
    const int scrolled = g->TopRow();
    dragAt(g->rowViewportPosition(scrolled - 1) + 2);
    EXPECT_LT(g->TopRow(), scrolled);
}

TEST_F(EnvironmentMastersTest, FeatureIconsAreCheckedWhenChosenOrDropped) {
    addFeature(0, 0, "角部屋");
    addFeature(0, 1, "南向き");
    addFeature(1, 3, "駅前");
    makeIcon(icon(QStringLiteral("k0.ico")), Qt::red);
    makeIcon(icon(QStringLiteral("k1.ico")), Qt::red, true);
    exec(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ, 物件種別, 評価カテゴリ, 評価名称) VALUES (1, 0, 3, '南向き')"));
    exec(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ, 物件種別, 評価カテゴリ, 評価名称) VALUES (1, 1, 3, '南向き')"));
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    const int tag = g->ColIndex(QStringLiteral("Tag"));
    EXPECT_FALSE(g->CellPicture(1, tag).isNull());  // k0.ico loaded
    EXPECT_TRUE(g->CellPicture(2, tag).isNull());   // a text file is no icon
    // A press on the header row or on the count column is cancelled: the current cell stays.
    g->Select(2, 1);
    QHeaderView* header = g->horizontalHeader();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(tag - 1) + 4, header->height() / 2));
    QTest::mousePress(g->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(4, g->verticalHeader()->sectionViewportPosition(0) + 4));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    cSubItems& kind0 = window->tokusyokuTree().GroupItems().Item(QStringLiteral("0"))->SubItems();
    EXPECT_EQ(kind0.Item(1)->Flags(), 1);
    EXPECT_EQ(kind0.Item(2)->Flags(), 0);

    const QString outside = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(outside, Qt::blue);
    const QString fake = app.path(QStringLiteral("Temp\\fake.ico"));
    makeIcon(fake, Qt::blue, true);
    struct Case {
        QString file;
        int row;
        int answer;
        const char* message;
        int result;
    } cases[] = {
        {icon(QStringLiteral("z3.ico")), 2, MsgBox::vbYes, "そのアイコンは使用中のため選択できません。", -1},
        {fake, 2, MsgBox::vbYes, "ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。", -1},
        {outside, 1, MsgBox::vbNo, "既にアイコンが登録されています。上書きしてもよろしいですか？", -1},
        {outside, 2, MsgBox::vbYes, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.clear();
        answers = {c.answer};
        g->Select(c.row, tag);
        EXPECT_EQ(window->SetTokusyokuIcon(c.file, c.row, tag), c.result);
        EXPECT_EQ(messages.value(0), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(kind0.Item(2)->Using(), 2);
    EXPECT_EQ(kind0.Item(2)->Tag(), outside);

    // A drop needs exactly one .ico file.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    window->DropTokusyokuFiles({outside, outside}, 1);
    window->DropTokusyokuFiles({app.path(QStringLiteral("Temp\\a.txt"))}, 1);
    EXPECT_EQ(kind0.Item(1)->Using(), 0);
    window->DropTokusyokuFiles({outside}, 1);
    EXPECT_EQ(kind0.Item(1)->Using(), 1);

    // A rename keeps the evaluation item of the same kind in step.
    g->Select(2, 1);
    answerName(QStringLiteral("南向き、角"));
    click("pbTokusyokuEdit");
    EXPECT_EQ(kind0.Item(2)->Name(), QStringLiteral("南向き，角"));
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 物件種別, 評価名称 FROM 評価条件マスタ ORDER BY 物件種別")),
              (QStringList{QStringLiteral("0|南向き，角"), QStringLiteral("1|南向き")}));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k0.ico"))), QColor(Qt::blue));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k1.ico"))), QColor(Qt::blue));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("Temp\\20160614093005_k0.ico"))));
}

// A feature icon dragged in from the file manager: a drag that enters below the rows is
// taken in and may drop once it is over a row; a drop proposed as a move (Shift held) is
// a copy, so the file manager keeps the user's file.
TEST_F(EnvironmentMastersTest, AnIconDragEnteringBelowTheRowsDropsAsACopyOnARow) {
    addFeature(0, 0, "南向き");
    addFeature(0, 1, "角地");
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    QApplication::processEvents();
    const QString file = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(file, Qt::blue);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(AppEnv::nativePath(file))});
    const int last = g->Rows() - 1;
    const QPoint below(20, g->rowViewportPosition(last - 1) + g->rowHeight(last - 1) + 10);
    ASSERT_LT(below.y(), g->viewport()->height());
    const QPoint onRow1 = g->visualRect(g->model()->index(0, 1)).center();
    QDragEnterEvent enter(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent stay(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &stay);
    EXPECT_FALSE(stay.isAccepted());
    QDragMoveEvent over(onRow1, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(g->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(onRow1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(g->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    cSubItems& kind0 = window->tokusyokuTree().GroupItems().Item(QStringLiteral("0"))->SubItems();
    EXPECT_TRUE(kind0.Item(1)->Tag().endsWith(u"blue.ico")) << kind0.Item(1)->Tag().toStdString();
    EXPECT_NE(kind0.Item(1)->Using(), 0);
    EXPECT_EQ(kind0.Item(2)->Using(), 0);
}

TEST_F(EnvironmentMastersTest, FlyerFlagsStopAtThirtySixPerKind) {
    for (int i = 0; i < 37; ++i)
        addFeature(0, i, QStringLiteral("f%1").arg(i).toUtf8().constData(), i < 36);
    addFeature(1, 0, "g0");
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    const int visible = g->ColIndex(QStringLiteral("Visible"));
    EXPECT_EQ(window->CountFlyerIcons(), 36);
    g->Select(37, visible);
    window->ListKeyUp(fInfoWinEx::ListTokusyoku, Qt::Key_Space);
    EXPECT_EQ(messages.value(0), QStringLiteral("チラシ印刷に表示できるアイコンは各種別３６個までです。\r\nこれ以上選択できません。"));
    EXPECT_EQ(g->CellChecked(37, visible), int(FlexGrid::Unchecked));
    g->Select(1, visible);
    window->ListKeyUp(fInfoWinEx::ListTokusyoku, Qt::Key_Space);  // off
    g->Select(37, visible);
    window->ListKeyUp(fInfoWinEx::ListTokusyoku, Qt::Key_Space);  // on
    EXPECT_EQ(g->CellChecked(37, visible), int(FlexGrid::Checked));
    select(QStringLiteral("Tokusyoku_Z"));
    EXPECT_EQ(window->CountFlyerIcons(), 0);
    select(QStringLiteral("Tokusyoku_P"));
    EXPECT_TRUE(grid("vfTokusyokuList")->ColHidden(visible));
}

TEST_F(EnvironmentMastersTest, IconFilesFollowTheRenumberedFeatures) {
    for (int i = 0; i < 4; ++i)
        addFeature(0, i, QStringLiteral("f%1").arg(i).toUtf8().constData());
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        makeIcon(icon(QStringLiteral("k%1.ico").arg(i)), colours[i]);
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    // Delete f1; swap f2 and f3.
    g->Select(2, 1);
    answers = {MsgBox::vbYes};
    click("pbTokusyokuDel");
    g->Select(2, 1);
    click("pbTokusyokuDown");
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 特色名称, 特色No FROM 特色マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("f0|0"), QStringLiteral("f3|1"), QStringLiteral("f2|2")}));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k0.ico"))), QColor(Qt::red));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k1.ico"))), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k2.ico"))), QColor(Qt::blue));
    EXPECT_FALSE(QFile::exists(icon(QStringLiteral("k3.ico"))));
    EXPECT_EQ(colourOf(app.path(QStringLiteral("Temp\\20160614093005_k1.ico"))), QColor(Qt::green));
    EXPECT_EQ(QDir(app.path(QStringLiteral("Icon"))).entryList(QDir::Files).size(), 3);
}

TEST_F(EnvironmentMastersTest, AFailedSaveLeavesTablesAndIconFilesAsTheyWere) {
    addFeature(0, 0, "f0");
    addFeature(0, 1, "f1");
    makeIcon(icon(QStringLiteral("k0.ico")), Qt::red);
    makeIcon(icon(QStringLiteral("k1.ico")), Qt::green);
    exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (0, '来店', 0)"));
    open();
    select(QStringLiteral("Tokusyoku_K"));
    FlexGrid* g = grid("vfTokusyokuList");
    g->Select(1, 1);
    answers = {MsgBox::vbYes};
    click("pbTokusyokuDel");
    select(QStringLiteral("Custmer_Tokusyoku"));
    answerName(QStringLiteral("案内"));
    click("pbCustmerAdd");
    failWritesWhen(db, QStringLiteral("接客状況マスタ"), "INSERT", QStringLiteral("NEW.状況名称 = '案内'"));
    messages.clear();
    save();
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT 特色名称, 特色No FROM 特色マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("f0|0"), QStringLiteral("f1|1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 状況名称 FROM 接客状況マスタ")), QStringList{QStringLiteral("来店")});
    EXPECT_EQ(colourOf(icon(QStringLiteral("k0.ico"))), QColor(Qt::red));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k1.ico"))), QColor(Qt::green));
    EXPECT_EQ(QDir(app.path(QStringLiteral("Icon"))).entryList(QDir::Files).size(), 2);
    clearForcedFailures(db);
}

TEST_F(EnvironmentMastersTest, ASaveAfterAnotherUsersChangeOfTheListsWritesNothingAndReloadsThem) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        QString otherUser;
        QString stored;
        QString node;
        int shown;
    };
    const Case cases[] = {
        {"special renamed by another user",
         [this] {
             select(QStringLiteral("Syumoku_0"));
             answerName(QStringLiteral("新1"));
             click("pbSyumokuAdd");
         },
         QStringLiteral("UPDATE 特選マスタ SET 特選名称='A2' WHERE 特選名称='A'"),
         QStringLiteral("SELECT 特選名称 FROM 特選マスタ ORDER BY 表示順番"), QStringLiteral("Syumoku_0"), 1},
        {"feature deleted by another user",
         [this] {
             select(QStringLiteral("Tokusyoku_K"));
             grid("vfTokusyokuList")->Select(1, 1);
             answers = {MsgBox::vbYes};
             click("pbTokusyokuDel");
         },
         QStringLiteral("DELETE FROM 特色マスタ WHERE 特色名称='f1'"),
         QStringLiteral("SELECT 特色名称 FROM 特色マスタ ORDER BY 表示順番"), QStringLiteral("Tokusyoku_K"), 1},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM 特選マスタ"));
        exec(QStringLiteral("DELETE FROM 特色マスタ"));
        exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 0, 'A', 'tokusen0', -1, 0)"));
        addFeature(0, 0, "f0");
        addFeature(0, 1, "f1");
        open();
        c.edit();
        exec(c.otherUser);
        const QStringList before = rows(c.stored);
        messages.clear();
        save();
        ASSERT_FALSE(messages.isEmpty()) << c.what;
        EXPECT_EQ(messages.last(), QStringLiteral("他のユーザーが特選または特色の一覧を変更したため、保存できませんでした。\r\n"
                                                  "最新の一覧を読み込み直しました。変更をやり直してから保存してください。"))
            << c.what;
        EXPECT_EQ(rows(c.stored), before) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        // The list shown is the stored one.
        select(c.node);
        const FlexGrid* g = grid(c.node.startsWith(u"Syumoku") ? "vfSyumokuList" : "vfTokusyokuList");
        EXPECT_EQ(g->Rows() - 1, c.shown) << c.what;
        EXPECT_EQ(g->TextMatrix(1, 1), before.value(0)) << c.what;

        // Saved again, nothing stands in the way.
        messages.clear();
        save();
        EXPECT_FALSE(window->isVisible()) << c.what << messages.join(u'\n').toStdString();
        EXPECT_EQ(rows(c.stored), before) << c.what;
        delete window;
        window = nullptr;
    }
}
