/*
 * Writes the ticked settings into one property row, inside a transaction that the caller owns.
 * EditRecord opens the row, keeps its old class, kind and option, and changes the fields in a
 * fixed order, because later steps build on earlier ones or override them; the helpers for codes,
 * video and kind write into the same open recordset. One update near the end saves the row, and a
 * move to the other table follows it. Histories and image rows are written on the way, so a
 * failure needs the caller's rollback. Image moves and video lines are handed back in Outcome.
 */
#include "datamaint/PropertyBulkEdit.h"

#include "core/log/cLogger2.h"

#include <QDate>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/MaintListGrids.h"
#include "datamaint/fDBDel.h"
#include "exchange/placement/PlacementCodes.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbFormat.h"
#include "property/evaluation/cEvaluation.h"

namespace PropertyBulkEdit {

namespace {

QString tableOf(int cls) { return cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"); }

ldb::Recordset openRow(ldb::Database& db, int cls, qint32 no) {
    return db.openRecordset(QStringLiteral("SELECT * FROM ") + tableOf(cls) + QStringLiteral(" WHERE 物件番号=?"),
                            ldb::RecordsetKind::Dynaset, 0, {no});
}

// Looks in the definition of T_取扱物件 even when the open row belongs to T_不要物件. A field without a
// definition gives an invalid QVariant.
QVariant declaredDefault(const QString& field) {
    if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, QStringLiteral("T_取扱物件")))
        for (const ldb::FieldDef& f : def->fields)
            if (f.name == field)
                return f.defaultValue;
    return {};
}

// The list's ticks differ from the row's code over the positions the list shows.
bool differs(const CodeList& list, const QString& stored) {
    for (int i = 0; i < list.items; ++i) {
        // Positions past the end of either string count as unticked, so the codes "01" and "0100"
        // are equal over four items.
        const bool row = i < stored.size() && stored.at(i) == u'1';
        const bool now = i < list.code.size() && list.code.at(i) == u'1';
        if (row != now)
            return true;
    }
    return false;
}

void appendMemo(ldb::Recordset& rs, const QString& line) {
    if (line.isEmpty())
        return;
    const QString old = rs[u"メモ"].text();
    rs[u"メモ"] = old.isEmpty() ? line : old + QStringLiteral("　") + line;
}

QString todayShort() { return VbFormat::Format(Clock::today(), u"YY/MM/DD"); }

// The row's code written by the list's mode; false when no mode is chosen.
bool mergeCode(ldb::Recordset& rs, const QString& column, const CodeList& list, bool longCode) {
    if (list.mode == 1)
        rs[column] = list.code;
    else if (list.mode == 0 || list.mode == 2)
        rs[column] = fDBDel::MergeCheckCode(rs[column].text(), list.code, list.mode == 0, longCode);
    else
        return false;
    return true;
}

// Option 0 takes the newest id of the history and leaves the row alone if there is none, option 1
// clears the id, and option 2 clears it and lists the ids. Option 1 returns before the plugin
// database is opened.
void videoStep(ldb::Recordset& rs, qint32 no, int option, QString& lines) {
    if (option == 1) {
        rs[u"YoutubeID"] = QString();
        return;
    }
    ldb::Database plugin;
    mShellKt::OpenYouTubeDatabase(plugin);
    ldb::Recordset h = plugin.openRecordset(
        QStringLiteral("SELECT URLID FROM Youtube履歴 WHERE 物件番号=? ORDER BY 投稿時間 DESC"), ldb::RecordsetKind::Snapshot,
        0, {no});
    const QString current = rs[u"YoutubeID"].text();
    if (option == 0) {
        if (!h.eof())
            rs[u"YoutubeID"] = h[0].text();
    } else if (option == 2) {
        // The current id is skipped in the loop and added after it, so it is listed once whether
        // or not the history holds it: history A, B with current B gives the lines A and B.
        for (; !h.eof(); h.moveNext())
            if (const QString id = h[0].text(); id != current)
                lines += QString::number(no) + u' ' + id + QStringLiteral("\r\n");
        if (!current.isEmpty())
            lines += QString::number(no) + u' ' + current + QStringLiteral("\r\n");
        rs[u"YoutubeID"] = QString();
    }
    h.close();
    mShellKt::CloseObjects(plugin);
}

// The order matters: the memo of the lost specials is made before 特選コード is zeroed, and the type
// memo before タイプ goes to its default. Swapped, the memos would describe the reset values.
void kindStep(ldb::Recordset& rs, int oldKind, int newKind) {
    const auto byDefault = [&rs](std::initializer_list<const char16_t*> names) {
        for (const char16_t* n : names)
            if (rs.fieldIndex(n) >= 0)
                rs[QString::fromUtf16(n)] = declaredDefault(QString::fromUtf16(n));
    };
    rs[u"種別"] = newKind;
    rs[u"種目コード"] = QStringLiteral("00");
    if (newKind == 0)
        appendMemo(rs, MakeTokusenMemo(rs[u"特選コード"].text(), oldKind));
    rs[u"特選コード"] = QString(200, u'0');
    rs[u"特色コード"] = QString(200, u'0');
    rs[u"特色"] = QString();
    byDefault({u"建物構造"});
    if (newKind == 0) {
        byDefault({u"階迄", u"タイプ", u"車長", u"車幅", u"車高", u"重量", u"間取予備", u"消費税"});
        return;
    }
    appendMemo(rs, MakeTypeMemo(rs[u"タイプ"].text()));
    byDefault({u"タイプ", u"向き", u"間取番号", u"部屋数", u"間取", u"間取詳細", u"総戸数", u"車長", u"車幅", u"車高", u"重量",
               u"間取予備", u"消費税"});
    if (newKind == 1) {
        byDefault({u"小学校区", u"中学校区", u"小学校距離", u"中学校距離"});
    } else {
        byDefault({u"和暦築年月", u"西暦築年月", u"火災保険", u"火災保険料", u"保険期間", u"めやす表示"});
        rs[u"駐車場料金"] = -1;
        rs[u"駐車場在否"] = QString();
    }
}

} // namespace

QString MakeTokusenMemo(const QString& code, int kind) {
    // Kind is an index into Tokusen below, so other values leave here without a memo line.
    if (kind != 0 && kind != 1)
        return {};
    const QList<TokuItem>& items = ConfigSetting.Tokusen[std::size_t(kind)].Items;
    QStringList names;
    // A tick past the last special of the kind has no name and is passed over.
    for (int i = 0; i < code.size() && i < items.size(); ++i)
        if (code.at(i) == u'1')
            names << items[i].Name;
    if (names.isEmpty())
        return {};
    return Clock::today().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("　")
           + (kind == 1 ? QStringLiteral("(事業用→居住用)") : QStringLiteral("(居住用→事業用)")) + QStringLiteral("　特選：")
           + names.join(u',');
}

QString MakeTypeMemo(const QString& type) {
    if (type.isEmpty())
        return {};
    return Clock::today().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("　(居住用→事業用)　タイプ：") + type;
}

QDate CheckUpDate(const QString& kakunin, int days, QDate today) {
    if (!kakunin.trimmed().isEmpty())
        if (const auto stored = VbDate::CDateDay(QStringLiteral("20") + kakunin.trimmed())) {
            // With 確認日 "24/05/01" and 30 days the candidate is 2024/05/31. On 2024/05/20 it is
            // returned; on 2024/05/31 it is no longer after today, and the result is 2024/06/30. A
            // blank or unreadable date also counts from today.
            const QDate candidate = stored->addDays(days);
            if (candidate > today)
                return candidate;
        }
    return today.addDays(days);
}

Outcome EditRecord(ldb::Database& db, qint32 no, const QString& listClassText, const Settings& s) {
    Outcome out;
    const auto& t = s.ticked;
    ldb::Recordset rs = openRow(db, 0, no);
    if (rs.eof()) {
        rs.close();
        rs = openRow(db, 1, no);
    }
    if (rs.eof()) {
        rs.close();
        return out;
    }
    RecordsetCloser closeRow(rs);
    out.found = true;
    // Taken before any field is written, because later steps still need the old values after the
    // row's own fields have been overwritten.
    const int oldClass = int(rs[u"物件分類"].toLong());
    const int oldKind = int(rs[u"種別"].toLong());
    const int storedOption = int(rs[u"公開オプション"].toLong());
    rs.edit();
    bool changed = false;  // 物件情報更新 = 1
    const auto mark = [&changed] { changed = true; };

    // The old kind, lines and codes are recorded before anything is written.
    if ((t[11] || t[3] || t[12])
        && (s.newKind != oldKind || differs(s.syumoku, rs[u"種目コード"].text()) || differs(s.tokusen, rs[u"特選コード"].text())))
        mDbUtilities::AddDeleteHistory(db, rs);

    // A change from 0 to 2 moves the row; one from 1 to 3 stays in T_不要物件.
    const bool tableChange = t[0] && ((s.newClass == 0 && oldClass >= 1) || (s.newClass >= 1 && oldClass == 0));
    // A class history that cannot be written shows its box (after the transaction) and the
    // property is changed all the same.
    if (t[0] && listClassText.compare(s.newClassText, Qt::CaseInsensitive) != 0)
        if (mDbUtilities::AddBunruiHistory(no, s.newClass, db))
            Logger().WarnOut(QStringLiteral("PropertyBulkEdit: 物件分類変更履歴 not written for 物件番号 ") + QString::number(no));

    const int O = s.publishOption, G = s.gazoOption;
    const bool imageFlag = t[1] || (t[6] && O == 3);
    // With the publish option ticked, options 2 and 3 change the member flags by themselves, and
    // other options do so if the image option is ticked too. With the image option alone the
    // stored option decides: stored 2 with choice 0, or stored 3 with any choice, leaves the flags
    // as they are.
    bool publishChange = false;
    if (t[6])
        publishChange = t[7] || O == 2 || O == 3;
    else if (t[7])
        publishChange = !((storedOption == 2 && G == 0) || storedOption == 3);

    if (t[8]) {
        rs[u"物件名"] = VbString::Trim(s.name);
        rs[u"物件名フリガナ"] = VbString::Trim(s.furigana);
    }
    if (t[9])
        rs[u"元付業者No"] = s.motoNo;
    if (t[10])
        rs[u"客付業者No"] = s.kyakuNo;
    if (t[19] && s.youtube >= 0)
        videoStep(rs, no, s.youtube, out.youtubeLines);

    if ((tableChange || publishChange || imageFlag) && ImageTable::Photo_DataOneFind(no)) {
        ImageStep& im = out.images;
        im.oldClass = oldClass;
        im.newClass = tableChange ? (s.newClass == 0 ? 0 : 1) : oldClass;
        if (ImageTable::Photo_DataReturn(no, oldClass, im.oldPublish, im.oldMember)) {
            im.newPublish = im.oldPublish;
            im.newMember = im.oldMember;
            if (t[1])
                for (PublishFlag& p : im.newPublish)
                    p = publishFlag(s.hpUp);
            if (publishChange) {
                for (qsizetype i = 0; i < im.newMember.size(); ++i) {
                    // The publish option goes before the image option: 2 sets each slot's member
                    // flag to 1, 3 sets it to 0 and unpublishes the slot. The loop runs over
                    // newMember, so the index is checked against newPublish separately.
                    if (t[6] && O == 2) {
                        im.newMember[i] = 1;
                    } else if (t[6] && O == 3) {
                        im.newMember[i] = 0;
                        if (i < im.newPublish.size())
                            im.newPublish[i] = PublishFlag::No;
                    } else if (t[7]) {
                        im.newMember[i] = G != 0 ? 1 : 0;
                    }
                }
            }
            QString code;
            qint32 mode = 0;
            // The slot rows are written before move is set, and a failure throws, so the caller
            // gets no move order for flags that were not stored.
            if (!ImageTable::Photo_DBTroku_ALL(no, im.newPublish, im.newMember, db, code, mode))
                throw Reported();
            im.move = true;
            if (publishChange) {
                QString none;
                rs[u"画像公開方式"] = ImageTable::ReturnGazoData(db, no, none, false);
            }
        }
    }

    // The class step comes before the date step: going from 3 to 0 sets 登録日 to today, but a date
    // typed for 登録日 replaces it below.
    if (t[0]) {
        if (oldClass == 3 && s.newClass == 0)
            rs[u"登録日"] = todayShort();
        if ((oldClass == 2 || oldClass == 3) && (s.newClass == 0 || s.newClass == 1))
            rs[u"成約日"] = QString();
        else if ((oldClass == 0 || oldClass == 1) && s.newClass == 2 && !rs[u"成約日"].isNull() &&
                 rs[u"成約日"].text().isEmpty())
            // Only an empty text takes today: a missing date or one of blanks stays.
            rs[u"成約日"] = todayShort();
        rs[u"物件分類"] = s.newClass;
        mark();
    }
    if (t[1]) {
        rs[u"HP公開"] = s.hpUp;
        mark();
    }
    // The name is used as a field key, so just these two columns are let through. A new 確認日 does
    // not set the change flag.
    if (t[2] && (s.dayColumn == u"確認日" || s.dayColumn == u"登録日")) {
        rs[s.dayColumn] = s.date;
        if (s.dayColumn == u"登録日")
            mark();
    }
    // Follows the date step, which may just have put a new 確認日 into the row.
    if (t[17])
        rs[u"確認予定日"] = CheckUpDate(rs[u"確認日"].text(), s.days, Clock::today());
    // The kind comes before type, school areas and code lists, because kindStep resets columns
    // that those steps fill; run later, it would wipe the values set below.
    if (t[12]) {
        if (s.newKind != oldKind)
            kindStep(rs, oldKind, s.newKind);
        // The building link is dropped even if the kind stays the same. The building's number is
        // read first, because its update time is still set after the link is gone.
        std::int32_t touNo = 0;
        if (mDbUtilities::GetTouNo(no, touNo, db) > 0) {
            mDbUtilities::DeleteTouBukken(no, touNo, db);
            mDbUtilities::SetTouUpdateTime(touNo, 1, db);
        }
    }
    if (t[13]) {
        rs[u"タイプ"] = s.type;
        mark();
    }
    if (t[14]) {
        rs[u"小学校区"] = s.syougaku;
        mark();
    }
    if (t[15]) {
        rs[u"中学校区"] = s.chuugaku;
        mark();
    }
    if (t[11]) {
        mergeCode(rs, QStringLiteral("種目コード"), s.syumoku, false);
        mark();
    }
    if (t[3]) {
        mergeCode(rs, QStringLiteral("特選コード"), s.tokusen, true);
        mark();
    }
    if (t[4]) {
        // The code and the list of names are changed by the same mode and so stay in step; with no
        // mode chosen, both are left as they are.
        if (mergeCode(rs, QStringLiteral("特色コード"), s.tokusyoku, true)) {
            const QString names = rs[u"特色"].text();
            rs[u"特色"] = s.tokusyoku.mode == 1   ? s.tokusyoku.names
                          : s.tokusyoku.mode == 0 ? fDBDel::AddCheckNames(names, s.tokusyoku.names)
                                                  : fDBDel::RemoveCheckNames(names, s.tokusyoku.names);
        }
        mark();
    }
    if (t[5]) {
        const QString& x = s.suffix;
        // The indexes count from one, with 0 for none: index 3 gives position 2, index 0 gives -1.
        // A position of -1 or one past the end of the line cache stores -1 as 沿線番号.
        const int line = s.lineIndex > 0 ? s.lineIndex - 1 : -1;
        const int station = s.stationIndex > 0 ? s.stationIndex - 1 : -1;
        rs[QStringLiteral("沿線") + x] = VbString::Trim(s.lineName);
        rs[QStringLiteral("沿線表示番号") + x] = line;
        rs[QStringLiteral("沿線番号") + x] = line >= 0 && line < ConfigSetting.Ensen.size() ? ConfigSetting.Ensen[line].No : -1;
        rs[QStringLiteral("駅名") + x] = VbString::Trim(s.stationName);
        rs[QStringLiteral("駅表示番号") + x] = station;
        rs[QStringLiteral("駅番号") + x] = MaintListGrids::GetConvStationNo(line, station);
        mark();
    }
    if (t[6]) {
        rs[u"公開オプション"] = O;
        mark();
    } else if (t[7]) {
        mark();
    }
    if (t[16]) {
        rs[u"自社"] = s.jisya;
        mark();
    }
    if (t[18]) {
        rs[u"物件担当者"] = s.tantou;
        mark();
    }
    if (t[20]) {
        rs[u"ポータル公開"] = s.portalUp ? 1 : 0;
        mark();
    }
    if (changed)
        rs[u"物件情報更新"] = 1;
    // Receives the open row after the edits above, at a point where they are not saved yet.
    if (s.evaluation)
        rs[u"評価点"] = s.evaluation->SetEvaluationDetails(no, &rs, false, db);
    // Written on each edit, also when changed is false.
    rs[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    {
        std::int32_t touNo = 0;
        if (mDbUtilities::GetTouNo(no, touNo, db) > 0)
            mDbUtilities::SetTouUpdateTime(touNo, 1, db);
    }
    // The row is still in its old table here: the move follows the save.
    if (publishChange && t[6] && (O == 2 || O == 3))
        mDbUtilities::SetLatLngKaiin(no, oldClass, O, db);
    // Saved and closed before the move, because the source row below is read afresh from the table
    // and must carry the new values.
    rs.update();
    rs.close();

    if (tableChange) {
        const int newTable = s.newClass == 0 ? 0 : 1;
        ldb::Recordset source = openRow(db, oldClass == 0 ? 0 : 1, no);
        RecordsetCloser closeSource(source);
        PlacementCodes::Database_Move(db, source,
                                      QStringLiteral("SELECT * FROM ") + tableOf(newTable) + QStringLiteral(" WHERE 物件番号=")
                                          + QString::number(no));
        mDbUtilities::DataMoveSyohiyou(db, no, oldClass, s.newClass, false);
    }
    return out;
}

} // namespace PropertyBulkEdit
