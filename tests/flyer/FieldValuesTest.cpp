// Template field values: the placeholders of a text filled from the company settings,
// the document and the property of the frame being drawn.
#include "FlyerFixture.h"
#include "platform/vb/Clock.h"

// Nearly every test goes through valueOf(), which draws a whole template for a single text, so the
// expected values are those that end up on the page.
class FieldValues : public FlyerFixture {
protected:
    void TearDown() override {
        // An invalid date and time releases the clock that a test may have fixed, so later tests
        // see the real time again.
        Clock::setFixed(QDateTime());
        FlyerFixture::TearDown();
    }
    // The text drawn for a residential property of these columns from a template text.
    QString valueOf(const QString& content, const QVariantMap& columns) {
        // The template files are written anew on each call, before choose() loads them. After that
        // the order matters: the old property is cleared, the new row set, and only then is the
        // page drawn.
        writeFile(QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("Company.txt"), {QStringLiteral("250,180,0,0")});
        writeFile(QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("Bukken_k.txt"),
                  {textLine(content, 0, 0, 250, 100, {{26, QStringLiteral("1")}})});
        choose(QStringLiteral("v"), 0);
        // Works on a copy, so the caller's map stays as it was. The type is forced to 0, while the
        // property number 5 is only a default that a test can override.
        QVariantMap row = columns;
        row.insert(QStringLiteral("種別"), 0);
        if (!row.contains(QStringLiteral("物件番号")))
            row.insert(QStringLiteral("物件番号"), 5);
        renderer->ClearBukkenData(0, 0);
        renderer->SetDataByRecordset(0, 0, property(row));
        renderer->DocumentByTemplateEx();
        return texts().join(u'|');
    }
    // The blanks inside the brackets are part of the syntax: the same key written without them is
    // not recognised and is drawn as plain text.
    QString key(const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); }
};

TEST_F(FieldValues, PropertyFieldsAreFormattedByTheirRules) {
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    // Zero and negative rents differ: 0 shows the configured text, below 0 shows nothing. Areas
    // are multiplied by 0.3025 and cut, not rounded: 100 gives 30.25. Floor -1 reads B1, and
    // missing floors become a dash. A deposit without a unit stays empty, and the unit 実費 replaces
    // its amount.
    const struct {
        const char* name;
        QVariantMap columns;
        const char* expected;
    } cases[] = {
        {"賃料", {{u"賃料"_qs, 85000}}, "85,000"},
        {"賃料(円)", {{u"賃料"_qs, 85000}}, "85,000円"},
        {"賃料", {{u"賃料"_qs, 0}}, "相談"},
        {"賃料(円)", {{u"賃料"_qs, 0}}, "相談"},
        {"賃料", {{u"賃料"_qs, -1}}, ""},
        {"賃料(円)", {{u"賃料"_qs, -5000}}, ""},
        {"敷金", {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, "0ヶ月"},
        {"敷金", {{u"敷金"_qs, u"2"_qs}, {u"敷金単位"_qs, u""_qs}}, ""},
        {"敷金", {{u"敷金"_qs, u"2"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, "2ヶ月"},
        {"敷引_償却", {{u"敷引_償却"_qs, u"3"_qs}, {u"敷引_償却単位"_qs, u"実費"_qs}}, "実費"},
        {"面積㎡(坪)", {{u"面積㎡"_qs, 100}}, "30.25坪"},
        {"面積㎡(坪)", {{u"面積㎡"_qs, 20}}, "6.05坪"},
        // 302.499995 tsubo with the exact factor, cut to two decimals; 1000 ㎡ is 302.5 exactly
        {"面積㎡(坪)", {{u"面積㎡"_qs, 999.9999834711}}, "302.49坪"},
        {"面積㎡(坪)", {{u"面積㎡"_qs, 1000}}, "302.5坪"},
        {"面積㎡(坪)", {{u"面積㎡"_qs, 0}}, ""},
        {"面積㎡(㎡)", {{u"面積㎡"_qs, 25.5}}, "25.5㎡"},
        {"階建詳細", {{u"階建"_qs, 10}, {u"階"_qs, 3}, {u"階迄"_qs, 0}}, "3/10"},
        {"階建詳細", {{u"階建"_qs, 10}, {u"階"_qs, 3}, {u"階迄"_qs, 5}}, "3～5/10"},
        {"階建詳細", {{u"階建"_qs, 5}, {u"階"_qs, -1}, {u"階迄"_qs, 0}}, "B1/5"},
        {"階建詳細", {{u"階建"_qs, 0}, {u"階"_qs, 2}, {u"階迄"_qs, 0}}, "2/-"},
        {"階建詳細", {{u"階建"_qs, 8}, {u"階"_qs, 0}, {u"階迄"_qs, 0}}, "-/8"},
        {"階建詳細", {{u"階建"_qs, 0}, {u"階"_qs, 0}, {u"階迄"_qs, 0}}, "-/-"},
        {"保険料", {{u"火災保険"_qs, u"要"_qs}, {u"火災保険料"_qs, 15000}, {u"保険期間"_qs, u" 2年 "_qs}}, "15,000円/2年"},
        {"保険料", {{u"火災保険"_qs, u"要"_qs}, {u"火災保険料"_qs, 0}}, "要加入"},
        {"保険料", {{u"火災保険"_qs, u"不要"_qs}, {u"火災保険料"_qs, 15000}}, "不要"},
        {"築年月", {{u"和暦築年月"_qs, u"R02/04"_qs}}, "令和02年04月築"},
        {"築年月", {{u"和暦築年月"_qs, u"H31/04"_qs}}, "平成31年04月築"},
        {"特色", {{u"特色"_qs, u"バス・トイレ別、駐車場あり"_qs}}, "■バス・トイレ別　■駐車場あり"},
        {"バス徒歩距離", {{u"バス"_qs, 5}, {u"徒歩"_qs, 3}, {u"距離"_qs, 0}}, "バス5分 停歩3分"},
        {"バス徒歩距離", {{u"バス"_qs, 0}, {u"徒歩"_qs, 0}, {u"距離"_qs, 800}}, "距離800ｍ"},
        {"徒歩(分)", {{u"徒歩"_qs, 7}}, "7分"},
        {"距離2(ｍ)", {{u"距離2"_qs, 350}}, "350ｍ"},
        {"徒歩テキスト", {{u"徒歩"_qs, 7}}, "徒歩"},
        {"部屋数間取", {{u"部屋数"_qs, 2}, {u"間取"_qs, u"LDK"_qs}}, "2LDK"},
        {"建物構造", {{u"建物構造"_qs, u"ＲＣ造"_qs}}, "RC造"},
        {"最寄情報", {{u"バス停名"_qs, u"青葉台"_qs}, {u"バス停手段"_qs, u"徒歩"_qs}, {u"バス停時間"_qs, u"5"_qs}}, "青葉台より徒歩5分"},
        {"駐車場情報", {{u"駐車場料金"_qs, 10000}, {u"駐車場在否"_qs, u"有"_qs}}, "10,000（有）"},
        {"駐車場情報", {{u"駐車場料金"_qs, 10000}, {u"駐車場在否"_qs, u"空2台"_qs}}, "空2台"},
        {"物件名", {{u"物件名"_qs, u" 青葉荘 "_qs}}, "青葉荘"},
        {"タイプ", {{u"タイプ"_qs, u"MS"_qs}}, "マンション"},
        {"住所2", {{u"住所2"_qs, u"1-2-3"_qs}}, ""},
        {"未知の項目", {{u"物件名"_qs, u"青葉荘"_qs}}, ""},
    };
    // The message shows only the field name, which several rows share, so the actual and expected
    // values have to tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(key(QString::fromUtf8(c.name)), c.columns), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(FieldValues, ZeroTextsOfDepositsFollowTheirSwitch) {
    // With the switch on, the configured text replaces the whole value, amount and unit: the same
    // columns give 0ヶ月 in the test above.
    ConfigSetting.intShikikinZero = 1;
    ConfigSetting.strShikikinZero = QStringLiteral("なし");
    EXPECT_EQ(valueOf(key(QStringLiteral("敷金")), {{u"敷金"_qs, u"0"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}), QStringLiteral("なし"));
    // The rent's zero text is used also when it is empty.
    ConfigSetting.ChangingChinryo.clear();
    EXPECT_EQ(valueOf(key(QStringLiteral("賃料")), {{u"賃料"_qs, 0}}), QString());
}

TEST_F(FieldValues, HandoverDatesAreThirdsOfAMonthUntilThePast) {
    // The clock is fixed because the result depends on today. Seen from 28 December 2026, the 1st
    // of that month is past and reads as immediate. The year is that of the era: 2027 - 2018 = 9.
    // Day 15 falls in the middle third, day 25 in the last.
    Clock::setFixed(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    const struct {
        const char* kind;
        const char* date;
        const char* expected;
    } cases[] = {
        {"期日指定", "2027/03/15", "令和09年03月中旬"},
        {"", "2027/04/25", "令和09年04月下旬"},
        {"期日指定", "2026/12/01", "即時"},
        {"相談", "2027/03/15", "相談"},
        {"即入居可", "", "即入居可"},
    };
    // An empty kind with a date is treated like a fixed date, whereas kinds such as 相談 are shown
    // as they are and their date is ignored.
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(key(QStringLiteral("引渡詳細")), {{u"引渡時期"_qs, QString::fromUtf8(c.kind)},
                                                          {u"引渡年月"_qs, QString::fromUtf8(c.date)}}),
                  QString::fromUtf8(c.expected))
            << c.date;
}

TEST_F(FieldValues, KeysAreFilledEverywhereAndLineBreaksAtTheEndDropOnce) {
    const QVariantMap name{{u"物件名"_qs, u"青葉荘"_qs}};
    // Only one line break is taken off the end, so of two breaks one remains. A blank before the
    // closing percent sign is accepted for a property field but leaves the company key empty.
    const struct {
        const char* content;
        const char* expected;
    } cases[] = {
        {"[[ %物件名% ]]と[[ %物件名% ]]", "青葉荘と青葉荘"},
        {"[[ %物件名% ]][[ %改行% ]]", "青葉荘"},
        {"[[ %物件名% ]][[ %改行% ]][[ %改行% ]]", "青葉荘\r\n"},
        {"[[ %物件名 % ]]", "青葉荘"},
        {"[[%物件名%]]", "[[%物件名%]]"},
        {"[[ %会社名 % ]]", ""},
    };
    // The company name is set so that the empty result of the last case cannot come from an empty
    // setting.
    ConfigSetting.Company = QStringLiteral("青葉不動産");
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(QString::fromUtf8(c.content), name), QString::fromUtf8(c.expected)) << c.content;
}

TEST_F(FieldValues, TheDeadlineHeaderShowsOnlyWithADeadline) {
    // The deadline is a property of the renderer and not of the row, so it is set before valueOf()
    // draws. Without it the header text disappears together with the date.
    renderer->setDeadlineDate(QString());
    EXPECT_EQ(valueOf(key(QStringLiteral("有効期限ヘッダ")) + key(QStringLiteral("有効期限")), {}), QString());
    renderer->setDeadlineDate(QStringLiteral("2017/01/21"));
    renderer->setTitleCaption(QStringLiteral("おすすめ一覧"));
    EXPECT_EQ(valueOf(key(QStringLiteral("タイトル")) + u' ' + key(QStringLiteral("有効期限ヘッダ")) + key(QStringLiteral("有効期限")), {}),
              QStringLiteral("おすすめ一覧 有効期限：2017/01/21"));
}

TEST_F(FieldValues, TheCompanyBandFillsCompanyKeysAndNoPropertyField) {
    ConfigSetting.Company = QStringLiteral("青葉不動産");
    // The list counts from 0 and the keys from 1, so Member[2] fills 会員3.
    ConfigSetting.Member[2] = QStringLiteral("全日本不動産協会");
    writeFile(QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("Company.txt"),
              {QStringLiteral("250,180,0,0"), textLine(key(QStringLiteral("会社名")) + key(QStringLiteral("会員3")) + key(QStringLiteral("物件名")), 0, 0, 250, 10)});
    // Choosing the template is enough to draw the company band; no property has been set, and the
    // property key in the text leaves nothing behind.
    choose(QStringLiteral("c"), 0);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("青葉不動産全日本不動産協会")});
}

TEST_F(FieldValues, PictureFieldsNameTheSlotsFileOrTheNoImageFile) {
    const QString noImage = ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
    // Without picture rows every picture field is the no-image file.
    EXPECT_EQ(valueOf(key(QStringLiteral("写真1")) + u'|' + key(QStringLiteral("間取詳細")), {}),
              noImage + u'|' + noImage);
    EXPECT_TRUE(boxes.isEmpty());

    // The row belongs to property 5, the number valueOf() uses by default. From here on the
    // property has picture rows, and a malformed field name is reported where it was ignored
    // before.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (5, 1, 3, 1, 0)"));
    const QString plan3 = ImageObject().ImagePath(5, 11, 0, PublishFlag::Yes, 0);
    QDir().mkpath(QFileInfo(AppEnv::nativePath(plan3)).path());
    // Creates an empty file, which is enough because only its existence counts. The folder has to
    // be made first or the open would fail.
    QFile(AppEnv::nativePath(plan3)).open(QIODevice::WriteOnly);
    EXPECT_EQ(valueOf(key(QStringLiteral("間取3")), {{u"物件分類"_qs, 0}}), plan3);
    // 写真6 (slot 13) has no file and neither has the no-image file.
    EXPECT_EQ(valueOf(key(QStringLiteral("写真6")), {{u"物件分類"_qs, 0}}), QString());
    EXPECT_TRUE(boxes.isEmpty());
    // A name without a number or with one outside its range is an error: 間取詳細 passed without
    // picture rows and now raises a message. Each case must give exactly one box, so the list is
    // emptied every time.
    for (const char* bad : {"間取詳細", "写真", "写真21", "間取5"}) {
        boxes.clear();
        EXPECT_EQ(valueOf(key(QString::fromUtf8(bad)), {}), QString()) << bad;
        ASSERT_EQ(boxes.size(), 1) << bad;
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：9\r\n"))) << bad;
    }
}

TEST_F(FieldValues, GetFixedKeyFromTextListsEveryPlaceholderInOrder) {
    // The old entry shows that the list is replaced and not added to. Repeated keys are kept, and
    // a placeholder broken by a line feed is not found. Without any match the result is false and
    // the list is emptied.
    QStringList keys{QStringLiteral("old")};
    EXPECT_TRUE(renderer->GetFixedKeyFromText(QStringLiteral("[[ %賃料% ]]円 [[ %ロゴ% ]][[ %賃料% ]]\n[[ %a\n% ]]"), keys));
    EXPECT_EQ(keys, QStringList({QStringLiteral("[[ %賃料% ]]"), QStringLiteral("[[ %ロゴ% ]]"), QStringLiteral("[[ %賃料% ]]")}));
    EXPECT_FALSE(renderer->GetFixedKeyFromText(QStringLiteral("なし"), keys));
    EXPECT_TRUE(keys.isEmpty());
}
