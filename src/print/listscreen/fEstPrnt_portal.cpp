// fEstPrnt: the portal hand-off (pbPellorin) and its CSV format: the ticked properties that
// may go to the portal in pellorin\C_PellorinPortal.csv, the ones handed over before and
// changed or deleted since in pellorin\updbukken\PellorinUpdate.csv / PellorinDel.csv,
// then PellorinPortal.exe with the main file.
//
// The three files are written into QSaveFiles and put in place together only when every
// one was written; a failure keeps the old files, shows the writer's box, and no program
// starts and no record is written. Partner numbers and dates are parsed and bound.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <exception>
#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mShlwVB.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/registry/RegistryStore.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "print/csv/CsvLookups.h"
#include "print/csv/ListCsv.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Title of the tick column. A row counts as ticked when its cell holds exactly kOn; the empty
// square written for a refused row, or any other text, counts as not ticked.
const QString kCheck = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");

QString trimmedText(const QString& text) { return mShellKt::RemoveNewLines(text, true); }

// For free text that may itself hold double quotes. Each quote becomes a pipe, two backslashes and
// a pipe, because PortalLine wraps cells in quotes and puts no escape around one inside; a bare
// quote would end the cell early. Line breaks go last, through trimmedText, so that one property
// stays one line.
QString quoteSubstitute(const QString& text) {
    QString t = text;
    t.replace(u'"', QStringLiteral("|\\\\|"));
    return trimmedText(t);
}

// Each name here has to match twice: as a column title in PortalColumns and as a 特色名称 in 特色マスタ. A
// title missing from this list would fall to the last branch of PortalLine and be read as a field
// of its own name; a name missing from 特色マスタ gives "0".
const QStringList& portalFeatures() {
    static const QStringList names = {QStringLiteral("エアコン"), QStringLiteral("バストイレ別"), QStringLiteral("ペット可"),
                                      QStringLiteral("バイク置場有り"), QStringLiteral("分譲マンション"), QStringLiteral("デザイナーズ"),
                                      QStringLiteral("新築"), QStringLiteral("楽器可"), QStringLiteral("SOHO利用相談"),
                                      QStringLiteral("キャンペーン対応物件")};
    return names;
}

} // namespace

// The order here is the order of the cells. The header line and PortalLine both walk this list, so
// titles and values stay in step. A title added here without a branch of its own in PortalLine is
// read from a recordset field of the same name, and is empty in the delete file.
QStringList fEstPrnt::PortalColumns() {
    static const QStringList columns = QStringLiteral(
        "物件番号,タイプ,賃料,沿線,駅名,バス,徒歩,沿線2,駅名2,バス2,徒歩2,沿線3,駅名3,バス3,徒歩3,住所1,住所2,物件名,号室,敷金,敷金単位,"
        "礼金,礼金単位,共益費_管理費,火災保険料,火災保険,部屋数,間取,間取詳細,面積㎡,構造,階,階迄,階建,西暦築年月,保証金,保証金単位,向き,"
        "現況,駐車場在否,小学校区,中学校区,特色,引渡時期,取引態様,写真1,写真2,写真3,写真4,写真5,写真6,写真7,写真8,写真9,写真10,写真11,"
        "写真12,写真13,写真14,写真15,写真16,写真17,写真18,写真19,写真20,写真21,写真22,写真23,写真24,写真25,写真26,写真27,写真28,写真29,"
        "写真30,間取1,間取2,Webコメント,登録日,物件分類,種別,レインズ番号,元付業者名,元付業者Tel,バス停種別,バス停名,バス停手段,バス停時間,"
        "最寄施設距離,HP公開,公開オプション,削除物件,成約日,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,"
        "諸費用額4,エアコン,バストイレ別,ペット可,バイク置場有り,分譲マンション,デザイナーズ,新築,楽器可,SOHO利用相談,"
        "キャンペーン対応物件,保証会社利用,保証会社名,保証会社利用料,緯度,経度,Soft,Version")
                                          .split(u',');
    return columns;
}

// Builds one line by walking PortalColumns and choosing a rule per title. mode is 0 for the ticked
// properties, 1 for changed ones and 2 for deleted ones. The order of the branches matters: the
// mode 2 branch stands before those that read further fields, because the rows of 物件削除履歴 come with
// 物件番号 as their single field. contractDate is used for 成約日 and is passed in, since the property's
// own row is not asked for it.
QString fEstPrnt::PortalLine(const ldb::Recordset& rs, int mode, const QString& contractDate) {
    static const QStringList travel = {QStringLiteral("バス"), QStringLiteral("徒歩"), QStringLiteral("バス2"),
                                       QStringLiteral("徒歩2"), QStringLiteral("バス3"), QStringLiteral("徒歩3")};
    const auto f = [&rs](const QString& n) { return rs[n].text(); };
    QStringList cells;
    cells.reserve(PortalColumns().size());
    // The numeric form is the key for the image rows and for the latitude and longitude look-up;
    // the 物件番号 cell itself keeps the field's text.
    const qint32 number = qint32(VbConvert::Val(f(QStringLiteral("物件番号"))));
    // The image rows are fetched at the first photo or layout column and serve all later ones of
    // this line. A deleted property does not reach that branch, so it costs no image query.
    bool imagesRead = false;
    QHash<qint64, std::pair<bool, qint16>> images;
    for (const QString& n : PortalColumns()) {
        QString v;
        if (n == u"物件番号") {
            v = trimmedText(f(n));
        } else if (n == u"Soft") {
            v = QStringLiteral("C");
        } else if (n == u"Version") {
            v = QStringLiteral("Version7.25 QX");
        } else if (n == u"削除物件") {
            v = mode == 2 ? QStringLiteral("True") : QStringLiteral("False");
        } else if (mode == 2) {
            // A deleted property is sent as its number, the fixed Soft and Version cells and the
            // delete flag. The bus and walk columns still get -1, the same value a live property
            // has when it gives no time there; the rest stays empty.
            v = travel.contains(n) ? QStringLiteral("-1") : QString();
        } else if (travel.contains(n) || n == u"バス停時間") {
            const QString t = f(n);
            // Zero, empty or non-numeric travel times all become -1. For example "12" is passed on
            // as "12", while "0" and "" both give "-1".
            v = VbConvert::Val(t) > 0 ? t : QStringLiteral("-1");
        } else if (n == u"住所2") {
            v = QStringLiteral("住所2") + quoteSubstitute(f(n));
        } else if (n == u"間取") {
            v = f(n);
        } else if (n == u"構造") {
            v = f(QStringLiteral("建物構造"));
        } else if (n == u"西暦築年月") {
            v = QStringLiteral("西暦") + f(n);
        } else if (n == u"特色" || n == u"Webコメント") {
            v = quoteSubstitute(f(n));
        } else if ((n.startsWith(u"写真") || n == u"間取1" || n == u"間取2")) {
            const int k = n.mid(2).toInt();
            // Turns the column title into an image slot. 写真1 to 写真5 use slots 4 to 8, and from 写真6
            // on the offset is 7, so 写真6 is slot 13 and 写真30 is slot 37. 間取1 and 間取2 are slots 1
            // and 2. mid(2) works because both prefixes are two characters long.
            const qint16 slot = qint16(n.startsWith(u"写真") ? (k <= 5 ? k + 3 : k + 7) : k);
            if (!imagesRead) {
                // the property's 画像マスタ rows once: (種類, 表示順) -> (公開, 画像公開) of the first row
                imagesRead = true;
                ldb::Recordset img = m_db.openRecordset(QStringLiteral("SELECT 種類,表示順,公開,画像公開 FROM 画像マスタ WHERE 物件番号=?"),
                                                        ldb::RecordsetKind::Snapshot, 0, {number});
                for (; !img.eof(); img.moveNext()) {
                    // Packs kind and display order into one key: kind 2 with order 3 gives 200003.
                    // Two pairs stay apart as long as the order is below 100000. The look-up after
                    // the loop has to build its key with the same factor.
                    const qint64 key = img[u"種類"].toLong() * 100000 + img[u"表示順"].toLong();
                    if (!images.contains(key))
                        images.insert(key, {VbConvert::Val(img[u"公開"].text()) == 1,
                                            qint16(VbConvert::CInt(VbConvert::Val(img[u"画像公開"].text())))});
                }
                img.close();
            }
            const cImageObject& store = ImageObject();
            const auto it = images.constFind(qint64(store.Photo_GroupGet(slot)) * 100000 + store.Photo_OrderNumber(slot));
            // A path is written when the property's 公開オプション is not 2, an image row exists for the
            // slot, its 公開 is 1 and its 画像公開 is 0. If one of these fails the cell stays empty, and
            // the image store is not asked for a path.
            if (VbConvert::Val(f(QStringLiteral("公開オプション"))) != 2 && it != images.cend() && it->first && it->second == 0)
                v = CsvLookups::GetExistingImagePath(number, qint16(VbConvert::Val(f(QStringLiteral("物件分類")))), slot);
        } else if (n == u"レインズ番号") {
            v = QStringLiteral("レインズ番号") + f(n);
        } else if (n == u"HP公開") {
            // The HP公開 column is filled from ポータル公開, not from a field of its own name. Zero or
            // empty text gives False, any other number True.
            v = VbConvert::Val(f(QStringLiteral("ポータル公開"))) == 0 ? QStringLiteral("False") : QStringLiteral("True");
        } else if (n == u"成約日") {
            v = contractDate;
        } else if (portalFeatures().contains(n)) {
            // the positions of the kind's features in 特色コード, read once per file
            const int kind = int(VbConvert::Val(f(QStringLiteral("種別"))));
            if (!m_featurePositions.contains(kind)) {
                // operator[] adds the kind's entry before the query runs. If the query fails, the
                // entry stays and the next property of that kind does not ask again. The reference
                // remains valid because nothing else is inserted into m_featurePositions while it
                // is in use.
                QHash<QString, int>& positions = m_featurePositions[kind];
                try {
                    ldb::Recordset fm = m_db.openRecordset(QStringLiteral("SELECT 特色名称,表示順番 FROM 特色マスタ WHERE 種別番号=?"),
                                                           ldb::RecordsetKind::Snapshot, 0, {kind});
                    for (; !fm.eof(); fm.moveNext())
                        if (const QString name = fm[u"特色名称"].text(); !positions.contains(name))
                            positions.insert(name, int(VbConvert::Val(fm[u"表示順番"].text())));
                    fm.close();
                } catch (const std::exception&) {
                    // as the single look-up: no flag
                }
            }
            const QString code = f(QStringLiteral("特色コード"));
            // 特色コード is a string of flags and 表示順番 is a zero-based index into it. With position 2
            // and the code "0010" the character at index 2 is 1, so the cell is "1". An unknown
            // name (-1) or a position past the end of a short code gives "0" instead of reading
            // outside the string.
            const int p = m_featurePositions.value(kind).value(n, -1);
            v = p >= 0 && p < code.size() && code[p] == u'1' ? QStringLiteral("1") : QStringLiteral("0");
        } else if (n == u"緯度" || n == u"経度") {
            v = CsvLookups::GetLatLngValue(m_db, n, number);
        } else {
            v = trimmedText(f(n));
        }
        cells << v;
    }
    // The separator holds the closing quote of one cell and the opening quote of the next, so only
    // the two outer quotes are added by hand: a and b become "a","b". Empty cells come out as a
    // pair of quotes and the number of cells stays the same on each line.
    return u'"' + cells.join(QStringLiteral("\",\"")) + u'"';
}

// Unticks the rows that may not go to the portal and returns how many ticks are left. It has to
// run before WritePortalCsv, which takes the ticks from the grid as it finds them. Each ticked
// property is read again from T_取扱物件, so its stored state decides and not what the grid shows.
qint32 fEstPrnt::CheckPortalSelection(ldb::Database& db) {
    const int c = m_grid->ColIndex(kCheck);
    const int numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
    qint32 kept = 0;
    // Row 0 is the header. If one of the two columns is missing the loop does not run and the
    // result is 0, which the caller reports as nothing selected.
    for (int r = 1; c > 0 && numberCol > 0 && r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, c) != kOn)
            continue;
        bool ok = false;
        const qint32 number = m_grid->TextMatrix(r, numberCol).trimmed().toInt(&ok);
        bool keep = false;
        // A cell that is no whole number, or a property no longer in T_取扱物件, leaves keep false, so
        // the row is unticked like a refused one.
        if (ok) {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 種別,物件番号,公開オプション,ポータル公開,賃料,物件分類,タイプ,種目コード FROM T_取扱物件 WHERE 物件番号=?"),
                ldb::RecordsetKind::Snapshot, 0, {number});
            if (!rs.eof()) {
                const int kind = int(VbConvert::Val(rs[u"種別"].text()));
                const double cls = VbConvert::Val(rs[u"物件分類"].text());
                const double option = VbConvert::Val(rs[u"公開オプション"].text());
                // To stay ticked a property needs a ポータル公開 other than 0, a 物件分類 and a 公開オプション
                // outside 1 to 3, a rent above 0 and a タイプ without 駐車場. So 物件分類 0 with 公開オプション 0
                // and rent 50000 stays, and the same property with 物件分類 2 loses its tick.
                keep = VbConvert::Val(rs[u"ポータル公開"].text()) != 0 && !(cls >= 1 && cls <= 3) && !(option >= 1 && option <= 3)
                       && VbConvert::Val(rs[u"賃料"].text()) > 0 && !rs[u"タイプ"].text().contains(QStringLiteral("駐車場"));
                // A kind that has a sub-kind named 駐車場, and the property carries it.
                if (keep && (kind == 0 || kind == 1)) {
                    const auto& names = ConfigSetting.Syubetu[std::size_t(kind)].SyumokuName;
                    const QString parking = QStringLiteral("駐車場");
                    if ((names[0] == parking || names[1] == parking)
                        && mShellKt::GetParkingText(kind, rs[u"種目コード"].text(), false).contains(parking))
                        keep = false;
                }
            }
            rs.close();
        }
        if (keep)
            ++kept;
        else
            m_grid->setTextMatrix(r, c, QStringLiteral("□"));
    }
    ShowCheckedCount();
    Logger().InfoOut(QStringLiteral("VSitirandeta"));
    return kept;
}

// Writes the rows of records to an open file that already has its header. The recordset must hold
// at least one row, which both callers check first, and it is closed here at the end. counter
// belongs to the caller and runs on across calls, so the history part can call this once per
// property with the progress still rising.
void fEstPrnt::WritePortalCsv(ListCsv::Output& out, ldb::Recordset& records, qint32& counter, int mode, const QString& contractDate) {
    QHash<QString, bool> ticked;
    if (mode == 0) {
        const int c = m_grid->ColIndex(kCheck), numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
        // If a number stands in several grid rows, the first one decides. The map saves a search
        // through the grid for each record.
        for (int r = 1; c > 0 && numberCol > 0 && r < m_grid->Rows(); ++r)
            if (const QString key = m_grid->TextMatrix(r, numberCol); !ticked.contains(key))
                ticked.insert(key, m_grid->TextMatrix(r, c) == kOn);
    }
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        // Lets Qt handle pending events once per record, so that the progress box can repaint
        // during a long export.
        QCoreApplication::processEvents();
        // The partner query can return more properties than were ticked. A number that is not in
        // the grid at all counts as not ticked and is left out. Modes 1 and 2 skip this test
        // because their rows were chosen by the caller.
        if (mode == 0 && !ticked.value(records[u"物件番号"].text(), false))
            continue;
        ++counter;
        if (dProgressBox::isLoaded())
            dProgressBox::instance().ShowWindow(counter);
        out.writeLine(PortalLine(records, mode, contractDate));
    }
    records.close();
}

// Runs the whole hand-off in a fixed order: access right, rows present, kind, the portal's lock,
// the user's consent, selection check, files, second lock check, program start. Errors take one of
// two ways out: the writer's box, which ends the command there, or the outer catch, which also
// logs them.
void fEstPrnt::pbPellorin_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力権限無し"), this);
        return;
    }
    if (m_grid->Rows() <= 1) {
        MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ０件"), this);
        return;
    }
    const QString busyTitle = QStringLiteral("＠kelto-PellorinPortal 連携ソフト 出力中");
    std::optional<WaitPointer> wait;
    // wait may still be empty here, because the exit for a set lock calls this before the pointer
    // is emplaced. On the normal path it runs twice, before the last lock message and again at the
    // end, so EndCsvRun has to bear both.
    const auto finish = [&wait] { EndCsvRun(wait); };
    try {
        // Kind 2 is parking, which the history queries leave out too (種別<>2). All ticks and the
        // select-all box are cleared, so the user does not come back to a selection that cannot be
        // sent.
        if (m_cobSyubetu->listIndex() == 2) {
            MsgBox::show(QStringLiteral("駐車場物件はペロリン.Portalに出力出来ません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ"), this);
            writeMarks(QStringLiteral("□"));
            m_chkGet->setChecked(false);
            ShowCheckedCount();
            return;
        }
        const QString lock = AppFolder() + QStringLiteral("Pellorin_LockFile.xml");
        const bool locked = ReadLockTime(lock);
        Logger().InfoOut(QStringLiteral("Sprout_GetXmlFile"));
        if (locked) {
            MsgBox::show(QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n連携ソフト側が出力中の場合、ポータル出力を行う事はできません。"),
                         MsgBox::vbCritical, busyTitle, this);
            finish();
            return;
        }
        if (MsgBox::show(QStringLiteral("物件データの出力を行います。よろしいですか？\r\n※ 商談中物件、成約済み物件、部屋止物件、ポータル未公開物件、\r\n"
                                        "会員公開物件は選択出来ません。"),
                         MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("ペロリン.Portal出力"), this)
            == MsgBox::vbCancel)
            return;
        if (!m_db.isSet())
            mShellKt::OpenMainDatabase(m_db);
        if (CheckPortalSelection(m_db) <= 0) {
            Logger().InfoOut(QStringLiteral("PellorinDataCheck"));
            MsgBox::show(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), MsgBox::vbCritical,
                         QStringLiteral("選択データなし"), this);
            return;
        }
        const QString query = PartnerListQuery();
        const QString folder = AppFolder() + QStringLiteral("pellorin\\");
        // A missing folder is not reported yet. The path stays empty, and it turns into error 76
        // later, when there are rows to write.
        const QString main = QFileInfo(AppEnv::nativePath(folder)).isDir() ? folder + QStringLiteral("C_PellorinPortal.csv") : QString();
        const QString updates = folder + QStringLiteral("updbukken\\");
        mShlwVB::MakeSureDirectoryPathExists(updates);  // reports a folder it cannot make
        // Beside this program, or where an administrator installed it; never inside the data folder.
        const QString installed = RegistryStore::readValue(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\PellorinPortal"),
                                                           QStringLiteral("InstallRoot"))
                                      .value_or(QString());
        const QString program = Launcher::findProgram(
            installed.isEmpty() ? QStringLiteral("PellorinPortal.exe")
                                : AppEnv::nativePath((installed.endsWith(u'\\') || installed.endsWith(u'/') ? installed : installed + u'\\')
                                                     + QStringLiteral("PellorinPortal.exe")));
        const auto start = [&](const QStringList& arguments) {
            // a program that cannot be started ends the command in its error handling
            if (program.isEmpty() || Launcher::instance().startProgram(program, arguments) == 0)
                throw VbError(53, VbError::describe(53), QStringLiteral("fEstPrnt.pbPellorin_Click"));
            // Reached after a start that returned a value other than 0, so the log gets no entry
            // for a program that did not come up.
            mLogData::Write(QStringLiteral("PellorinPortal起動"), QStringLiteral("一覧表印刷"), main);
        };
        wait.emplace();
        ldb::Recordset rs = m_db.openRecordset(query, ldb::RecordsetKind::Snapshot);
        // With no rows in the partner query no file is written or touched, and the program starts
        // without arguments. This differs from an empty selection, which was turned away above.
        if (rs.eof()) {
            rs.close();
            start({});
        } else {
            // ---- the three files, put in place together
            std::unique_ptr<ListCsv::Output> updateFile, deleteFile;
            // A writer's error, of any of the three files: its own box; the program is not started.
            const auto writerError = [this](const std::exception& e) {
                const ErrorInfo info = errorInfo(e);
                MsgBox::show(QStringLiteral("Csv出力中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(info.number)
                                 + QStringLiteral("\r\nErrDescription：") + info.description + QStringLiteral("\r\n"),
                             MsgBox::vbCritical, QStringLiteral("Csv出力エラー"), this);
            };
            const QString header = ListCsv::HeaderLine(PortalColumns());
            // These two flags decide who reports an error. Before the history starts, or once its
            // look-ups are done, it is a file error and gets the writer's box. In between it comes
            // from the databases and is thrown on to the outer catch. WritePortalHistory lowers
            // and raises historyLookedUp again around its query per property.
            bool historyStarted = false, historyLookedUp = false;
            try {
                if (main.isEmpty())
                    throw VbError(76, VbError::describe(76), QStringLiteral("fEstPrnt.WritePortalCsv"));
                ListCsv::Output mainFile(main);
                mainFile.open();
                mainFile.writeLine(header);
                qint32 counter = 0;
                dProgressBox::instance().OpenWindow(this, QStringLiteral("CSVデータ作成中・・・"), int(CheckedCount()),
                                                    QStringLiteral("CSVデータ作成"), false, false);
                // Drops the feature positions of an earlier run, so a change in 特色マスタ since then
                // shows up in this file.
                m_featurePositions.clear();
                WritePortalCsv(mainFile, rs, counter, 0, QString());
                dProgressBox::instance().CloseWindow();
                // A history that cannot be read ends the command before any of the three files
                // is put in place: the old ones stay together, and the program is not started.
                historyStarted = true;
                WritePortalHistory(updates, header, updateFile, deleteFile, historyLookedUp);
                // Comes after the history on purpose: until here all new content is uncommitted,
                // and a throw from the history leaves the main file of the last run as it was.
                mainFile.commit();
            } catch (const std::exception& e) {
                if (rs.isSet())
                    rs.close();
                // the portal database and its look-ups are the command's: its own error handling
                if (historyStarted && !historyLookedUp)
                    throw;
                finish();
                writerError(e);
                return;
            }
            if (rs.isSet())
                rs.close();
            try {
                // Both old files go, even when this run has no rows for one of them. That file's
                // pointer is then null and nothing replaces it, so without the removal the changes
                // or deletions of an earlier run would still be there when the program starts.
                for (const QString& name : {QStringLiteral("PellorinUpdate.csv"), QStringLiteral("PellorinDel.csv")})
                    QFile::remove(AppEnv::nativePath(updates + name));
                if (updateFile)
                    updateFile->commit();
                if (deleteFile)
                    deleteFile->commit();
            } catch (const std::exception& e) {
                finish();
                writerError(e);
                return;
            }
            Logger().InfoOut(QStringLiteral("Func_PellorinCsv"));
            // The lock is read again because writing can take long and the portal side may have
            // begun its own output meanwhile. The files are already in place by then, so only the
            // start is left out and the user is told to start the program later.
            const bool lockedNow = ReadLockTime(lock);
            Logger().InfoOut(QStringLiteral("Sprout_GetXmlFile"));
            finish();
            if (lockedNow)
                MsgBox::show(QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n出力終了後、直接ソフトを起動してください。"), MsgBox::vbCritical,
                             busyTitle, this);
            else
                start({QStringLiteral("ce"), AppEnv::nativePath(main)});
        }
        // Reached with and without rows, and also when the second lock check held back the start.
        // An error or one of the early returns leaves this setting as it was.
        SettingsFile(SettingsPaths::sysDatFile(StoreContext().SelectNumber()))
            .write(QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg"), QStringLiteral("1"));
        finish();
    } catch (const std::exception& e) {
        finish();
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(WindowsUserName() + QStringLiteral(".fEstPrnt.pbPellorin_Click"), info.number, info.description,
                         errorSource(e));
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") + info.description,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        Logger().WarnOut(QStringLiteral("pbPellorin_Click"));
    }
}

// Compares what was handed over before (RECORD_TABLE) with the present data and fills the delete
// and update files. It leaves them written but not committed; that is the caller's step. With no
// portal database or no history rows it returns with both pointers null. lookedUp tells the caller
// whether an error came from the look-ups or from the writing.
void fEstPrnt::WritePortalHistory(const QString& updates, const QString& header, std::unique_ptr<ListCsv::Output>& updateFile,
                                  std::unique_ptr<ListCsv::Output>& deleteFile, bool& lookedUp) {
    const QString dbPath = AppFolder() + QStringLiteral("pellorin\\db\\PellorinPortalDB.mdb");
    if (!QFileInfo::exists(AppEnv::nativePath(dbPath)))
        return;
    ldb::Database portal;
    mShellKt::OpenPellorinDatabase(dbPath, portal);
    ldb::Recordset history = portal.openRecordset(QStringLiteral("SELECT BUKKEN_NO, RECORD_DATE FROM RECORD_TABLE WHERE SOFT_ID = 1"),
                                                  ldb::RecordsetKind::Snapshot);
    if (history.eof())
        return;
    cSQLUtilities& u = m_builder->Utilities();
    const int check = m_grid->ColIndex(kCheck), numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
    // Ticked properties are already in the main file of this run, so the update file leaves them
    // out further down.
    QHash<QString, bool> ticked;
    for (int r = 1; check > 0 && numberCol > 0 && r < m_grid->Rows(); ++r)
        if (const QString key = m_grid->TextMatrix(r, numberCol); !ticked.contains(key))
            ticked.insert(key, m_grid->TextMatrix(r, check) == kOn);
    // The history look-ups are read once before the rows, not once per row: the rows of
    // 物件削除履歴 by number, and the edit dates and classes of the history's properties
    // (T_取扱物件 before T_不要物件, as the union per row read them). 特色マスタ is read
    // once per kind for the whole history part.
    ldb::Recordset deletedRows = m_db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 物件削除履歴"), ldb::RecordsetKind::Snapshot);
    QHash<qint32, QList<long>> deletedAt;
    // p counts the rows with a null number too, since it is the row's position in deletedRows and
    // is used later in setPosition. With the rows null, 15, 15 the entry for 15 is {1, 2};
    // counting only filled rows would point at the wrong ones.
    for (long p = 0; !deletedRows.eof(); deletedRows.moveNext(), ++p)
        if (!deletedRows[0].isNull())
            deletedAt[qint32(deletedRows[0].toLong())].append(p);
    struct Edit {
        QString day;  // 編集日 as yyyy/mm/dd
        qint64 cls = 0;
    };
    QHash<qint32, QList<Edit>> edits;
    {
        QList<qint32> numbers;
        QSet<qint32> seen;
        for (history.moveFirst(); !history.eof(); history.moveNext()) {
            bool ok = false;
            const qint32 n = history[u"BUKKEN_NO"].text().trimmed().toInt(&ok);
            // Deleted properties need no edit date, because they go to the delete file whatever it
            // is. seen keeps a number that occurs several times in the history from being asked
            // for, and its edits from being added, twice.
            if (ok && !deletedAt.contains(n) && !seen.contains(n)) {
                seen.insert(n);
                numbers.append(n);
            }
        }
        // The main loop below has no moveFirst of its own and depends on this one.
        history.moveFirst();
        // Keeps each IN list, and with it the number of bound values, at 400 or fewer. With 900
        // numbers each table is asked three times, for 400, 400 and 100.
        constexpr int kChunk = 400;
        for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
            for (qsizetype from = 0; from < numbers.size(); from += kChunk) {
                const qsizetype count = std::min<qsizetype>(kChunk, numbers.size() - from);
                QVariantList values;
                QString marks;
                for (qsizetype i = 0; i < count; ++i) {
                    values << numbers[from + i];
                    marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
                }
                ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件番号, FORMAT(編集日,\"yyyy/mm/dd\") AS 編集, 物件分類 FROM ")
                                                           + table + QStringLiteral(" WHERE 種別<>2 AND 物件番号 IN (") + marks
                                                           + QStringLiteral(")"),
                                                       ldb::RecordsetKind::Snapshot, 0, values);
                // A row without an edit date cannot be compared with the hand-over date and is
                // left out, so a property with no other row counts as unchanged.
                for (; !rs.eof(); rs.moveNext())
                    if (!rs[u"編集"].isNull())
                        edits[qint32(rs[u"物件番号"].toLong())].append({rs[u"編集"].text(), rs[u"物件分類"].toLong()});
                rs.close();
            }
        }
    }
    // From here on errors count as file errors, apart from the query per property below.
    lookedUp = true;
    m_featurePositions.clear();
    qint32 counter = 0;
    dProgressBox::instance().OpenWindow(this, QStringLiteral("履歴からCSVデータ作成中・・・"), int(history.recordCount()),
                                        QStringLiteral("CSVデータ作成"), false, false);
    // Creates the file with its header when the first row for it turns up; later calls do nothing.
    // So no file is made that holds a header and no rows.
    const auto open = [&](std::unique_ptr<ListCsv::Output>& file, const QString& name) {
        if (!file) {
            file = std::make_unique<ListCsv::Output>(updates + name);
            file->open();
            file->writeLine(header);
        }
    };
    for (; !history.eof(); history.moveNext()) {
        bool ok = false;
        const qint32 n = history[u"BUKKEN_NO"].text().trimmed().toInt(&ok);
        const ldb::Field dateField = history[u"RECORD_DATE"];
        const QVariant dateValue = dateField.value();
        // The column may come back as a real date or as text. Text goes through CDate, whose empty
        // result sends the row to the skip branch below.
        const auto recorded = dateValue.typeId() == QMetaType::QDateTime ? std::optional<QDateTime>(dateValue.toDateTime())
                                                                         : VbDate::CDate(dateField.text());
        if (!ok || !recorded) {
            Logger().WarnOut(WindowsUserName() + QStringLiteral(".fEstPrnt.pbPellorin_Click: history row \"")
                             + history[u"BUKKEN_NO"].text() + QStringLiteral("\" skipped (number or date unreadable)"));
            dProgressBox::instance().ShowWindow(++counter);
            continue;
        }
        // Uses the same zero-padded form as Edit::day, because the two are compared as strings.
        // With padding "02" sorts before "10"; an unpadded "2" would sort after it.
        const QString d = recorded->toString(QStringLiteral("yyyy/MM/dd"));
        // A deleted property gets one line for each of its rows in 物件削除履歴, whatever the date of
        // the hand-over. The continue keeps it out of the update file.
        if (const auto rows = deletedAt.constFind(n); rows != deletedAt.cend()) {
            open(deleteFile, QStringLiteral("PellorinDel.csv"));
            for (const long p : *rows) {
                deletedRows.setPosition(p);
                ++counter;
                dProgressBox::instance().ShowWindow(counter);
                deleteFile->writeLine(PortalLine(deletedRows, 2, QString()));
            }
            continue;
        }
        // edited on or after the hand-over and no parking: the first such row's class
        std::optional<qint64> editedClass;
        // The rows stand in the order the tables were read, so a T_取扱物件 row wins over one from
        // T_不要物件. An edit on the very day of the hand-over counts as changed, since the time of
        // day is not compared.
        for (const Edit& e : edits.value(n))
            if (e.day >= d) {
                editedClass = e.cls;
                break;
            }
        if (!editedClass) {
            dProgressBox::instance().ShowWindow(++counter);
            continue;
        }
        const qint64 cls = *editedClass;
        lookedUp = false;  // the property's look-up is the command's too
        ldb::Recordset record = m_db.openRecordset(u.GetQueryCollection(cls == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"))
                                                       + QStringLiteral(" WHERE 物件番号=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {n});
        lookedUp = true;
        // Leaves out a property that the list query no longer returns, one without a positive
        // rent, parking, and one the main file already carries. The eof test comes first so that
        // no field is read from an empty result.
        if (record.eof() || VbConvert::Val(record[u"賃料"].text()) <= 0 || record[u"タイプ"].text().contains(QStringLiteral("駐車場"))
            || ticked.value(QString::number(n), false)) {
            record.close();
            dProgressBox::instance().ShowWindow(++counter);
            continue;
        }
        // The 成約日 cell: class 0 leaves it empty, class 1 gets today's date, and other classes get
        // the latest change to that class on or after the hand-over day. If no such change is
        // recorded it stays empty.
        QString contract;
        if (cls == 1) {
            contract = Clock::now().toString(QStringLiteral("yyyy/MM/dd"));
        } else if (cls != 0) {
            ldb::Recordset change = m_db.openRecordset(
                QStringLiteral("SELECT 日付 FROM 物件分類変更履歴 WHERE 物件番号=? AND 分類=? AND FORMAT(日付,\"yyyy/mm/dd\")>=? ORDER BY 日付 DESC"),
                ldb::RecordsetKind::Snapshot, 0, {n, cls, d});
            contract = change.eof() ? QString() : change[u"日付"].text();
            change.close();
        }
        open(updateFile, QStringLiteral("PellorinUpdate.csv"));
        // The record holds at least one row, as tested above. The call closes it and moves the
        // counter on, so neither is done here.
        WritePortalCsv(*updateFile, record, counter, 1, contract);
    }
    history.close();
    deletedRows.close();
    portal.close();
    dProgressBox::instance().CloseWindow();
}
