// fEstPrnt: the further CSV files of the list (the customers' wishes, the owners) and the
// hand-offs to the partner programs (Orvot, Sprout). Partner programs are found only
// through Launcher::findProgram (their install folder from the registry) and started with
// an argument list, without waiting. A hand-off starts its program only after its files
// were written whole; a writer that fails leaves the old files, shows its box, and
// nothing starts and no record is written.
//
// Partner data is read as data: the lock file with QXmlStreamReader (no DTD, no external
// entities), BUKKEN_NO parsed as an integer and RECORD_DATE as a date, both bound; the
// history tables' names checked against the partner's catalogue and bracketed.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QXmlStreamReader>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mShlwVB.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/text/VbString.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "print/csv/ListCsv.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/SqlScan.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Name of the grid's tick column; a row counts as ticked when its cell there holds exactly kOn.
const QString kCheck = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");

// Either kind of slash at the end is accepted, so D:\Data gets a backslash and D:/Data/ stays as
// it is. An empty folder becomes a lone backslash.
QString withBackslash(const QString& folder) {
    return folder.endsWith(u'\\') || folder.endsWith(u'/') ? folder : folder + u'\\';
}

// Common end of the three click handlers' catch blocks: log first, then the box. They call
// EndCsvRun before it, so the run is ended by the time the box waits for the user.
void showFailure(const std::exception& e, const QString& handler, QWidget* owner) {
    const ErrorInfo info = errorInfo(e);
    Logger().WarnOut(WindowsUserName() + QStringLiteral(".fEstPrnt.") + handler, info.number, info.description,
                     errorSource(e));
    MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") + info.description,
                 MsgBox::vbCritical, QStringLiteral("エラー情報"), owner);
}

} // namespace

// ---- customer wishes

void fEstPrnt::WriteCustomerWishCsv(const QString& listSql, const QString& csvPath) {
    // The wish file goes beside the list's CSV: D:\Out\list.csv leads to D:\Out\, followed by
    // today's yyMMdd and the fixed name. Without any slash the index is -1, left(0) is empty and
    // the bare file name remains.
    const qsizetype slash = std::max(csvPath.lastIndexOf(u'\\'), csvPath.lastIndexOf(u'/'));
    const QString path = csvPath.left(slash + 1) + Clock::now().toString(QStringLiteral("yyMMdd")) + QStringLiteral("-顧客希望条件.csv");
    // The list's condition, found outside its quoted constants.
    QString list = listSql;
    // The position found in the masked text is used to cut the unmasked one, so masked has to keep
    // every character's place. The sort goes because the rest becomes a subquery.
    const qsizetype order = SqlScan::masked(list, true).indexOf(QStringLiteral("ORDER"));
    if (order >= 0)
        list = list.left(order);
    list = list.trimmed();
    const qsizetype where = SqlScan::masked(list, true).indexOf(QStringLiteral("WHERE"));
    // A list without WHERE leaves this empty; the subquery then yields every customer and the
    // ticks alone decide.
    const QString condition = where >= 0 ? list.mid(where).trimmed() : QString();
    // The alias keeps the name 顧客マスタ valid inside the condition, whatever table name
    // StoreTables::name returns.
    const QString inner = QStringLiteral("SELECT 顧客マスタ.顧客番号 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"))
                          + QStringLiteral(" AS 顧客マスタ ") + condition;
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客希望管理"))
                                               + QStringLiteral(" WHERE 顧客番号 IN (") + inner
                                               + QStringLiteral(") ORDER BY 顧客番号 ASC,希望番号 ASC"),
                                           ldb::RecordsetKind::Snapshot);
    // No wishes at all: no file is created and one from an earlier run stays.
    if (rs.eof())
        return;
    QHash<QString, bool> ticked;
    // Row 0 is the heading, so the loop starts at 1. The first row of a customer decides and later
    // rows with the same number are ignored. If either column index is not above 0, the map stays
    // empty and the file gets its heading line alone.
    const int check = m_grid->ColIndex(kCheck), number = m_grid->ColIndex(QStringLiteral("顧客番号"));
    for (int r = 1; check > 0 && number > 0 && r < m_grid->Rows(); ++r)
        if (const QString key = m_grid->TextMatrix(r, number); !ticked.contains(key))
            ticked.insert(key, m_grid->TextMatrix(r, check) == kOn);
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs[i].name();
    ListCsv::Output out(path);
    out.open();
    out.writeLine(ListCsv::HeaderLine(names));
    for (; !rs.eof(); rs.moveNext()) {
        // The key is text on both sides, so the number must read the same in the grid as in the
        // recordset. A customer who is not in the grid counts as not ticked.
        if (!ticked.value(rs[u"顧客番号"].text(), false))
            continue;
        QStringList cells;
        for (const QString& n : names) {
            QString v = rs[n].text();
            // The codes get their prefix even when empty, so 3 becomes 特選3 and an empty code 特選.
            // The two 築年月 columns get theirs only with a value, so an open limit stays an empty
            // cell.
            if (n == u"特選コード")
                v = QStringLiteral("特選") + v;
            else if (n == u"特色コード")
                v = QStringLiteral("特色") + v;
            else if ((n == u"築年月min" || n == u"築年月max") && !v.isEmpty())
                v = QStringLiteral("築年") + v;
            cells << u'"' + v + u'"';
        }
        out.writeLine(cells.join(u','));
    }
    rs.close();
    // Reached only after the last row; an exception in the loop skips it.
    out.commit();
}

// ---- owners

void fEstPrnt::cmdOwnerOutPut_Click() {
    // No CSV password is asked here; the owners' personal data still needs the user's right.
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力権限無し"), this);
        return;
    }
    // Empty until the file has been chosen, so the wait pointer does not appear during the dialog.
    // EndCsvRun takes it on every way out after that.
    std::optional<WaitPointer> wait;
    try {
        // Without a CsvOutFolder the dialog proposes Output below the program's folder. An empty
        // result means no file was chosen, and the command ends without a message.
        const QString path =
            FileChooser::saveCsvFile(CsvOutFolder.isEmpty() ? AppFolder() + QStringLiteral("Output\\") : CsvOutFolder,
                                     Clock::now().toString(QStringLiteral("yyMMdd")) + QStringLiteral("-オーナー"), this);
        if (path.isEmpty())
            return;
        wait.emplace();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=4 ORDER BY 業者名フリガナ ASC,業者No ASC"),
            ldb::RecordsetKind::Snapshot);
        if (rs.eof()) {
            mShellKt::CloseObjects(rs, db);
            EndCsvRun(wait);
            MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ０件"), this);
            return;
        }
        // The column names come from the recordset, so a column added to 業者マスタ appears in the file
        // without a change here.
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs[i].name();
        dProgressBox::instance().OpenWindow(this, QStringLiteral("CSVデータ作成中・・・"), int(rs.recordCount()),
                                            QStringLiteral("CSVデータ作成"), false, false);
        ListCsv::Output out(path);
        out.open();
        // The heading line holds the bare names, while each value below stands in quotes.
        out.writeLine(names.join(u','));
        int row = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Counted up before it is shown, so the display runs from 1 to the number of records.
            dProgressBox::instance().ShowWindow(++row);
            QStringList cells;
            for (const QString& n : names) {
                const ldb::Field f = rs[n];
                QString v;
                if (n == u"編集日") {
                    if (!f.isNull()) {
                        // A driver may hand the date over as a date or as text. A real date is
                        // used directly, text goes through CDate, and text that is no date is
                        // written unchanged. A null leaves the cell empty.
                        const QVariant value = f.value();
                        const auto when = value.typeId() == QMetaType::QDateTime ? std::optional<QDateTime>(value.toDateTime())
                                                                                 : VbDate::CDate(f.text());
                        v = when ? VbFormat::Format(*when, u"yyyy/mm/dd hh:mm:ss") : f.text();
                    }
                } else {
                    // Only the blanks at the value's end go.
                    v = VbString::RTrim(mShellKt::EncodeNewLines(f.text(), false));
                }
                cells << u'"' + v + u'"';
            }
            out.writeLine(cells.join(u','));
        }
        // The file is completed before the recordset and database are closed; a failure in any row
        // before this goes to the catch block instead.
        out.commit();
        mShellKt::CloseObjects(rs, db);
        EndCsvRun(wait);
    } catch (const std::exception& e) {
        EndCsvRun(wait);
        showFailure(e, QStringLiteral("cmdOwnerOutPut_Click"), this);
    }
}

// ---- the partners' lock files and account

bool fEstPrnt::ReadLockTime(const QString& lockFile) {
    // Returns true while the partner holds the lock. A missing file means no lock, and a lock that
    // has expired is deleted. A file that cannot be opened or has no usable time throws, so the
    // calling command stops instead of taking the partner for idle.
    const QString native = AppEnv::nativePath(lockFile);
    if (!QFileInfo::exists(native))
        return false;
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(75, VbError::describe(75), QStringLiteral("fEstPrnt.ReadLockTime"));
    QXmlStreamReader xml(&file);
    QString text;
    bool found = false;
    // Ends at the first LockTime element. Malformed XML also makes atEnd true, so a broken file
    // leaves found false and ends in the exception below.
    while (!xml.atEnd() && !found) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"LockTime") {
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            found = true;
        }
    }
    const std::optional<QDateTime> locked = found ? VbDate::CDate(text.trimmed()) : std::nullopt;
    // Closed before the age is checked, because Windows does not delete a file that is still open.
    file.close();
    if (!locked)
        throw VbError(13, VbError::describe(13), QStringLiteral("fEstPrnt.ReadLockTime"));
    // minutes counted on the clock's minute boundaries
    const auto minuteOf = [](const QDateTime& t) { return t.toSecsSinceEpoch() / 60; };
    // A lock of 10:00:59 counts 10 minutes at 10:10:00 and still holds; at 10:11:00 it counts 11
    // and is removed. A time in the future gives a negative number and holds as well.
    const qint64 minutes = minuteOf(Clock::now()) - minuteOf(*locked);
    if (minutes > 10) {
        QFile::remove(native);
        return false;
    }
    return true;
}

// Takes the account number from the digits that follow a fixed prefix in the host name. 0 stands
// for no host name, no prefix or no digits, and pbSprout_Click treats 0 like account 1.
qint16 fEstPrnt::ReadAccountNumber() {
    const QString host = ConfigSetting.HostName;
    if (host.isEmpty())
        return 0;
    // Lower case lets the prefix match however it was typed. The form with "@" is tested first,
    // because the shorter prefix is part of it; removing just that would leave "@12", which starts
    // with no digit and gives 0.
    QString text = TextConvert::toNarrow(host).toLower();
    if (text.contains(QStringLiteral("@kelto2000_")))
        text.remove(QStringLiteral("@kelto2000_"));
    else if (text.contains(QStringLiteral("kelto2000_")))
        text.remove(QStringLiteral("kelto2000_"));
    else
        return 0;
    qsizetype digits = 0;
    // Five digits at most always fit an int. The cap below is needed for the 16-bit result: 40000
    // becomes 32767 instead of wrapping to a negative number.
    while (digits < text.size() && digits < 5 && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    const int value = text.left(digits).toInt();
    return qint16(std::min(value, 32767));
}

// ---- Orvot

void fEstPrnt::pbOrvot_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力権限無し"), this);
        return;
    }
    // Option 3 gives 3, option 6 gives 6 or 7 depending on agentButton(0), anything else 0. The
    // value goes to WriteListCsv as the kind of list.
    const int kind = optPrint(3)->isChecked() ? 3 : optPrint(6)->isChecked() ? (agentButton(0)->isChecked() ? 6 : 7) : 0;
    std::optional<WaitPointer> wait;
    try {
        // Looked up early, but a program that is not found becomes an error only when start is
        // called; the user can still answer No or Cancel without seeing one.
        const QString program = Launcher::findProgram(AppEnv::nativePath(withBackslash(m_orvotFolder) + QStringLiteral("Orvot.exe")));
        const auto start = [&](const QStringList& arguments) {
            // a program that cannot be started ends the command in its error handling
            if (program.isEmpty() || Launcher::instance().startProgram(program, arguments) == 0)
                throw VbError(53, VbError::describe(53), QStringLiteral("fEstPrnt.pbOrvot_Click"));
            return true;
        };
        // One row is the heading alone. Here and without ticks, Yes starts the program with no
        // arguments, so it opens without data.
        if (m_grid->Rows() <= 1) {
            if (MsgBox::show(QStringLiteral("データがありません。\r\nデータの受渡しをせずに＠kelto-Orvotを起動しますか？"),
                             MsgBox::vbInformation | MsgBox::vbYesNo, QStringLiteral("出力データ０件"), this)
                == MsgBox::vbYes)
                start({});
            return;
        }
        if (CheckedCount() <= 0) {
            if (MsgBox::show(QStringLiteral("データの選択欄にチェックがありません。\r\nデータの受渡しをせずに＠kelto-Orvotを起動しますか？"),
                             MsgBox::vbInformation | MsgBox::vbYesNo, QStringLiteral("選択データなし"), this)
                == MsgBox::vbYes)
                start({});
            return;
        }
        if (MsgBox::show(QStringLiteral("受渡しデータを出力し＠kelto-Orvotを起動します。\r\nよろしいですか？"),
                         MsgBox::vbInformation | MsgBox::vbOKCancel, QStringLiteral("起動確認"), this)
            == MsgBox::vbCancel)
            return;
        const QString sql = m_data->recordSource();
        wait.emplace();
        // m_db belongs to the window and is opened on first use; this method leaves it open for
        // later commands.
        if (!m_db.isSet())
            mShellKt::OpenMainDatabase(m_db);
        ldb::Recordset rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        // The grid had rows, but the query is run afresh and may now find none. The program is
        // then started without a file.
        if (rs.eof()) {
            rs.close();
            EndCsvRun(wait);
            start({});
            return;
        }
        // One file per user: nobody else's run replaces it before the program reads it.
        const QString folder = AppFolder() + QStringLiteral("Temp\\") + mShellKt::WorkTableUserName(WindowsUserName()) + u'\\';
        // mkpath creates missing parent folders too and accepts a folder that already exists.
        QDir().mkpath(AppEnv::nativePath(folder));
        const QString file = folder + QStringLiteral("Orvot.csv");
        const bool written = WriteListCsv(kind, file, rs, sql, true, false);
        // WriteListCsv was given the recordset itself, so it is closed here only if it is still
        // set.
        if (rs.isSet())
            rs.close();
        EndCsvRun(wait);
        if (!written)
            return;
        // Written before the start, so the entry exists even if the program then fails to start;
        // pbSprout_Click logs after its start.
        mLogData::Write(QStringLiteral("Orvot起動"), QStringLiteral("一覧表印刷"), file);
        start({QStringLiteral("-r"), AppEnv::nativePath(file)});
    } catch (const std::exception& e) {
        EndCsvRun(wait);
        showFailure(e, QStringLiteral("pbOrvot_Click"), this);
    }
}

// ---- Sprout

QString fEstPrnt::PartnerListQuery() {
    // SortSettings is indexed from 0 to 3, so a m_syubetu of -1 uses entry 0 and one of 7 uses
    // entry 3.
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    // The built statement is only a source of phrases. The result is the fixed lst0 query with the
    // WHERE of the first UNION part and the sort order of the whole, so it reads a single list
    // even where the screen's statement is a union.
    const QString built = m_builder->Build(true, false, QString());
    cSQLUtilities& u = m_builder->Utilities();
    const QStringList parts = u.GetUnionPhrase(built);
    QString query = u.GetQueryCollection(QStringLiteral("lst0")) + u' ' + (parts.isEmpty() ? QString() : u.GetWherePhrase(parts.first()))
                    + u' ' + u.GetSortOrderPhrase(built);
    // For class patterns other than 0 and 8 every mention of the table is switched, in the
    // condition and the sort as well as in FROM, so that no phrase still names the first table.
    if (m_builder->ClassPattern() != 0 && m_builder->ClassPattern() != 8)
        query.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    return query;
}

// Builds one cell per name in m_handOffColumns, in that order, so the line fits the heading
// WriteSproutDeleteFiles makes from the same string. Apart from the number and a few fixed values
// the cells are empty.
QStringList fEstPrnt::SproutDeleteLine(qint32 number) const {
    QStringList cells;
    for (const QString& n : m_handOffColumns.split(u',')) {
        if (n == u"物件番号")
            cells << QString::number(number);
        else if (n == u"バス" || n == u"徒歩" || n == u"バス2" || n == u"徒歩2" || n == u"バス3" || n == u"徒歩3")
            cells << QStringLiteral("-1");
        else if (n == u"Soft")
            cells << QStringLiteral("C");
        else if (n == u"Version")
            cells << QStringLiteral("Version7.25 QX");
        else
            cells << QString();
    }
    return cells;
}

// Compares the partner's history tables with the present state of the properties and writes one
// file of withdrawn numbers per table. Returns true when there was nothing to do, also when the
// partner has no database, and false after a write error it has already shown. Read errors are
// thrown to pbSprout_Click.
bool fEstPrnt::WriteSproutDeleteFiles(const QString& deleteFolder) {
    const QString dbPath = withBackslash(m_sproutFolder) + QStringLiteral("db\\SproutDB.mdb");
    if (!QFileInfo::exists(AppEnv::nativePath(dbPath)))
        return true;
    // A partner database that cannot be read ends the command in its error handling: the
    // program is not started without the deletions.
    ldb::Database partner;
    mShellKt::OpenSproutDatabase(dbPath, partner);
    const QList<ldb::TableDefInfo> tables = partner.tableDefs();
    for (const ldb::TableDefInfo& table : tables) {
        const qsizetype at = table.name.indexOf(QStringLiteral("RECORD_TABLE"));
        if (at < 0)
            continue;
        // RECORD_TABLE has 12 characters, so the tail begins right behind it. RECORD_TABLE3 gives
        // 3 and the file C_SproutDel3.csv; a name without digits gives 0.
        const QString tail = table.name.mid(at + 12);
        qsizetype digits = 0;
        while (digits < tail.size() && tail[digits].isDigit() && tail[digits].unicode() < 128)
            ++digits;
        const int k = tail.left(std::min<qsizetype>(digits, 5)).toInt();
        ldb::Recordset history = partner.openRecordset(QStringLiteral("SELECT BUKKEN_NO, RECORD_DATE FROM ") + ldb::sqltext::bracketName(table.name)
                                                           + QStringLiteral(" WHERE SOFT_ID = 1"),
                                                       ldb::RecordsetKind::Snapshot);
        if (history.eof()) {
            history.close();
            continue;
        }
        const QString file = withBackslash(deleteFolder) + QStringLiteral("C_SproutDel") + QString::number(k) + QStringLiteral(".csv");
        // The former file goes before the check, because a table without withdrawn numbers writes
        // none; the old numbers would otherwise be handed over again.
        QFile::remove(AppEnv::nativePath(file));
        QList<qint32> withdrawn;
        dProgressBox::instance().OpenWindow(this, QStringLiteral("履歴からCSVデータ作成中・・・"), int(history.recordCount()),
                                            QStringLiteral("CSVデータ作成"), false, false);
        int row = 0;
        for (; !history.eof(); history.moveNext()) {
            dProgressBox::instance().ShowWindow(++row);
            bool ok = false;
            // Text or a number beyond 32 bits fails here. The row is logged and skipped, and the
            // rest of the table is still processed.
            const qint32 number = history[u"BUKKEN_NO"].text().trimmed().toInt(&ok);
            if (!ok) {
                Logger().WarnOut(WindowsUserName() + QStringLiteral(".fEstPrnt.pbSprout_Click: BUKKEN_NO \"")
                                 + history[u"BUKKEN_NO"].text() + QStringLiteral("\" of ") + table.name + QStringLiteral(" is no number"));
                continue;
            }
            // A property in the deletion history is withdrawn at once; its date and publication no
            // longer matter.
            ldb::Recordset deleted = m_db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 物件削除履歴 WHERE 物件番号=?"),
                                                        ldb::RecordsetKind::Snapshot, 0, {number});
            const bool gone = !deleted.eof();
            deleted.close();
            if (gone) {
                withdrawn << number;
                continue;
            }
            const ldb::Field dateField = history[u"RECORD_DATE"];
            const QVariant dateValue = dateField.value();
            // Same two ways as for 編集日 in the owners' file: a real date directly, text through
            // CDate.
            const auto recorded = dateValue.typeId() == QMetaType::QDateTime ? std::optional<QDateTime>(dateValue.toDateTime())
                                                                             : VbDate::CDate(dateField.text());
            if (!recorded) {
                Logger().WarnOut(WindowsUserName() + QStringLiteral(".fEstPrnt.pbSprout_Click: RECORD_DATE of ") + QString::number(number)
                                 + QStringLiteral(" is no date"));
                continue;
            }
            // Compared as text, which works because year, month and day have fixed widths and
            // stand in that order. The time is dropped: for a record made at 14:00, an edit at
            // 09:00 on the same day still counts.
            const QString since = recorded->toString(QStringLiteral("yyyy/MM/dd"));
            const QString one = QStringLiteral("SELECT 物件番号,編集日,物件分類,HP公開,公開オプション FROM T_取扱物件 WHERE 物件番号=? "
                                               "AND FORMAT(編集日,\"yyyy/mm/dd\")>=?");
            QString other = one;
            other.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
            // The placeholders are filled in the order they stand, and each half of the union has
            // its own pair, hence number and since twice.
            ldb::Recordset edited = m_db.openRecordset(one + QStringLiteral(" UNION ALL ") + other, ldb::RecordsetKind::Snapshot, 0,
                                                       {number, since, number, since});
            if (!edited.eof()) {
                // The first row decides. The property stays with the partner only if 物件分類 is 0,
                // HP公開 is true and 公開オプション is 0; true with an option of 2 is withdrawn. No row
                // means no edit since the record, and nothing is sent.
                const bool live = edited[u"物件分類"].toLong() == 0;
                if (!live || !edited[u"HP公開"].toBool() || edited[u"公開オプション"].toLong() != 0)
                    withdrawn << number;
            }
            edited.close();
        }
        history.close();
        // Opened once per table with rows, so it is closed once per table, before the continue
        // below.
        dProgressBox::instance().CloseWindow();
        if (withdrawn.isEmpty())
            continue;
        // Caught here and not in the caller, so that the box speaks of the CSV output. The false
        // it returns keeps pbSprout_Click from starting the program.
        try {
            ListCsv::Output out(file);
            out.open();
            out.writeLine(ListCsv::HeaderLine(m_handOffColumns.split(u',')));
            for (qint32 number : withdrawn) {
                QStringList cells = SproutDeleteLine(number);
                for (QString& c : cells)
                    c = u'"' + mShellKt::RemoveNewLines(c, true) + u'"';
                out.writeLine(cells.join(u','));
            }
            out.commit();
        } catch (const std::exception& e) {
            const ErrorInfo info = errorInfo(e);
            MsgBox::show(QStringLiteral("Csv出力中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(info.number)
                             + QStringLiteral("\r\nErrDescription：") + info.description + QStringLiteral("\r\n"),
                         MsgBox::vbCritical, QStringLiteral("Csv出力エラー"), this);
            return false;
        }
    }
    partner.close();
    return true;
}

// The steps run in a fixed order: rights, rows, partner's lock, confirmation, ticks, folders, list
// file, deletion files, lock again, start. Each can end the command, and the program gets the file
// only when all have passed.
void fEstPrnt::pbSprout_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力権限無し"), this);
        return;
    }
    if (m_grid->Rows() <= 1) {
        MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ０件"), this);
        return;
    }
    const QString root = withBackslash(m_sproutFolder);
    std::optional<WaitPointer> wait;
    try {
        // Read first because it decides both the folder of the file and the /ac: argument.
        const qint16 account = ReadAccountNumber();
        const QString lock = root + QStringLiteral("Sprout_LockFile.xml");
        const QString busyTitle = QStringLiteral("＠kelto-Sprout 連携ソフト 出力中");
        if (ReadLockTime(lock)) {
            MsgBox::show(QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n連携ソフト側が出力中の場合、CSVデータを出力する事はできません。"),
                         MsgBox::vbCritical, busyTitle, this);
            return;
        }
        if (MsgBox::show(QStringLiteral("＠kelto-Sprout用のＣＳＶファイルを出力します。\r\nよろしいですか？\r\n\r\n"
                                        "※ 部屋止物件、HP未公開物件、会員公開物件は出力できません。"),
                         MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("ＣＳＶファイル出力"), this)
            == MsgBox::vbCancel)
            return;
        // The tick check below already needs the database, so it is opened before the query is
        // built.
        if (!m_db.isSet())
            mShellKt::OpenMainDatabase(m_db);
        if (UncheckUnpublished(m_db) <= 0) {
            MsgBox::show(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), MsgBox::vbCritical,
                         QStringLiteral("選択データなし"), this);
            return;
        }
        const QString query = PartnerListQuery();
        // Accounts 0 and 1 share the base folder; account 25 writes to makebukken\25 below it.
        const QString relative = account <= 1 ? QStringLiteral("keltocsv")
                                              : QStringLiteral("keltocsv\\makebukken\\") + QString::number(account);
        // a folder that cannot be made is reported by the call that makes it
        QString csvFolder = root + relative;
        // Any result but 0 is a failure. The list file then goes to the same relative path under
        // the program's Temp folder; the partner finds it there because the full path is passed at
        // the start.
        if (mShlwVB::MakeSureDirectoryPathExists(csvFolder) != 0) {
            csvFolder = AppFolder() + QStringLiteral("Temp\\") + relative;
            mShlwVB::MakeSureDirectoryPathExists(csvFolder);
        }
        const QString file = csvFolder + QStringLiteral("\\C_Sprout.csv");
        // Always below the partner's own folder, even when the list file had to move to Temp.
        const QString deleteFolder = root + QStringLiteral("keltocsv\\delbukken");
        mShlwVB::MakeSureDirectoryPathExists(deleteFolder);
        const QString program = Launcher::findProgram(AppEnv::nativePath(root + QStringLiteral("SproutConv.exe")));
        // The log entry follows a successful start; a failed one throws before it and ends in the
        // catch block.
        const auto start = [&](const QStringList& arguments) {
            if (program.isEmpty() || Launcher::instance().startProgram(program, arguments) == 0)
                throw VbError(53, VbError::describe(53), QStringLiteral("fEstPrnt.pbSprout_Click"));
            mLogData::Write(QStringLiteral("Sprout起動"), QStringLiteral("一覧表印刷"), file);
        };
        wait.emplace();
        ldb::Recordset rs = m_db.openRecordset(query, ldb::RecordsetKind::Snapshot);
        // Nothing to hand over: the program starts without arguments, and no deletion files are
        // written either.
        if (rs.eof()) {
            rs.close();
            EndCsvRun(wait);
            start({});
            return;
        }
        const bool written = WriteListCsv(0, file, rs, query, false, true);
        if (rs.isSet())
            rs.close();
        // The deletion files are tried only after the list file succeeded, as || stops at the
        // first failure.
        if (!written || !WriteSproutDeleteFiles(deleteFolder)) {
            EndCsvRun(wait);
            return;
        }
        EndCsvRun(wait);
        // Writing can take a while, and the partner may have begun its own output since the first
        // check. The files stay in place and the user is asked to start the program later.
        if (ReadLockTime(lock)) {
            MsgBox::show(QStringLiteral("現在連携ソフト側がデータの出力中です。\r\n出力終了後、直接ソフトを起動してください。"), MsgBox::vbCritical,
                         busyTitle, this);
            return;
        }
        start({QStringLiteral("賃貸版"), AppEnv::nativePath(file), QStringLiteral("/ac:") + QString::number(account)});
    } catch (const std::exception& e) {
        // Also reached by errors before the wait pointer was set, such as an unreadable lock file;
        // wait is then still empty.
        EndCsvRun(wait);
        showFailure(e, QStringLiteral("pbSprout_Click"), this);
    }
}
