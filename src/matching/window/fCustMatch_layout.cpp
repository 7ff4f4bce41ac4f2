// The per-user column layouts of the two lists (system\<user>SysColCM.ini, keyed by
// column key), the column menu's commands, deleting sent-list rows and the property
// sheet file of the mails.
#include <QLineEdit>
#include <QList>
#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/ISheetConverter.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

#include <QPushButton>

void fCustMatch::saveListLayouts() {
    const std::pair<FlexGrid*, QString> lists[] = {{m_vsMatch, QStringLiteral("CustMatch")},
                                                   {m_vsSend, QStringLiteral("CustMatchSend")}};
    for (const auto& [list, section] : lists) {
        // Row 0 holds the headers, so a list with at most one row has no data and its stored
        // layout is left as it is.
        if (list->Rows() <= 1)
            continue;
        QString flag = list->property("Tag").toString();
        mVSFlex::SaveColPositionMatch(section, *list, QStringLiteral("CM"), flag);
    }
}

// The command reads its target from two places: m_menuTag names the list, and that list's Tag
// property holds the column. A name other than VsSend means the matched list.
void fCustMatch::SetColumnAlign(int choice) {
    FlexGrid* list = m_menuTag == u"VsSend" ? m_vsSend : m_vsMatch;
    const QString section = list == m_vsSend ? QStringLiteral("CustMatchSend") : QStringLiteral("CustMatch");
    const int col = list->property("Tag").toInt();
    // Choices 0 to 3 index kAlignments; another value falls back to alignment 0 instead of reading
    // past the table.
    const int align = choice >= 0 && choice <= 3 ? GridColumnMenu::kAlignments[std::size_t(choice)] : 0;
    if (col < 0 || col >= list->Cols())
        return;
    GridColumnMenu::setAlignment(*list, col, align);
    // The list's alignments keyed by header text (every header here is its column's key).
    mVSFlex::SaveStationColumnAlign(section, *list, QStringLiteral("CM"), QString(), QString());
}

void fCustMatch::mnu_FrozonCol_Click() {
    FlexGrid* list = m_menuTag == u"VsSend" ? m_vsSend : m_vsMatch;
    GridColumnMenu::freezeTo(*list, list->property("Tag").toInt());
}

void fCustMatch::mnu_ColAutoSize_Click() {
    FlexGrid* list = m_menuTag == u"VsSend" ? m_vsSend : m_vsMatch;
    const int col = list->property("Tag").toInt();
    // The Tag is checked against the present columns, so a number outside 0 to Cols() - 1 makes
    // the command do nothing.
    if (col >= 0 && col < list->Cols())
        GridColumnMenu::fitWidths(*list, col, false);
}

// Collects the marked rows first, deletes their stored records in one transaction and then calls
// RunMatching. After a database error it returns before that call, so the delete marks stay in the
// list. A customer number that cannot be read skips the deletion but not RunMatching.
void fCustMatch::pbSendDelete_Click() {
    const int markCol = m_vsSend->ColIndex(QStringLiteral("送信"));
    const int noCol = m_vsSend->ColIndex(QStringLiteral("No"));
    QList<std::pair<qint64, qint64>> marked;  // (stored row, property)
    for (int r = 1; r < m_vsSend->Rows(); ++r) {
        if (m_vsSend->TextMatrix(r, markCol) != u"削除")
            continue;
        bool ok = false;
        const qint64 no = m_vsSend->TextMatrix(r, noCol).trimmed().toLongLong(&ok);
        if (ok)
            marked << std::pair{SentRowKey(r), no};
    }
    // Also reached when rows are marked but none has a readable property number, since such rows
    // are not collected.
    if (marked.isEmpty()) {
        MsgBox::show(QStringLiteral("削除する送信済データを選択してください。"), MsgBox::vbCritical,
                     QStringLiteral("削除データ無し"));
        return;
    }
    bool okCust = false;
    const qint64 cust = m_txKyakuNo->text().trimmed().toLongLong(&okCust);
    if (okCust) {
        try {
            // Each marked row takes the stored row it shows, also where older data holds
            // a pair twice. All marked rows go, or none.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            {
                // The inner block ends the transaction before the database is closed. An exception
                // thrown by a delete leaves the block ahead of commit, so no marked row is
                // removed.
                ldb::Transaction tx(db);
                // The row id alone does not settle which record goes: property and customer must
                // match too, so a row id that now belongs to another pair deletes nothing.
                const QString sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) +
                                    QStringLiteral(" WHERE rowid=? AND 物件番号=? AND 顧客番号=?");
                for (const auto& [key, no] : marked) {
                    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset, 0, {key, no, cust});
                    // A record already gone gives an empty set; it is passed over and the
                    // remaining rows are still deleted.
                    if (!rs.eof())
                        rs.deleteCurrent();
                    rs.close();
                }
                tx.commit();
            }
            mShellKt::CloseObjects(db);
        } catch (const AppError& e) {
            MsgBox::show(QStringLiteral("ErrorNo.") + QString::number(e.number()) + QStringLiteral("\r\nErrorInfo：") +
                             e.description(),
                         MsgBox::vbCritical, QStringLiteral("削除エラー"));
            return;
        }
    }
    RunMatching();
}

// A text that reads as a date is brought to one form, with month 3 written as 03; other text goes
// on trimmed but otherwise unchanged.
QString fCustMatch::DeadlineText() const {
    const std::optional<QDate> deadline = VbDate::CDateDay(m_txDeadLine->text().trimmed());
    return deadline ? VbFormat::Format(*deadline, u"yyyy/mm/dd") : m_txDeadLine->text().trimmed();
}

// Packs the caller's three numbers and the window's present settings into one request, so a
// changed sheet type or deadline takes effect with the next call. The converter's result is
// returned as it comes.
QString fCustMatch::MakeSendSheetFile(qint32 number, qint32 prefixIndex, qint32 cls) {
    SheetConvertRequest r;
    r.Number = number;
    r.Symbol = prefixIndex;
    r.Class = cls;
    r.Edition = QStringLiteral("C");
    r.SystemFile = SettingsPaths::sysCfgFile();
    r.ColorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
    r.SearchSettingFile = SettingsPaths::sysDatFile();
    r.DeadlineDate = DeadlineText();
    r.SheetType = m_rbnType->isChecked() ? 1 : 0;
    r.Pdf = ConfigSetting.SendDrawType != 0;
    r.Placement = false;
    return ISheetConverter::current().ConvJPEG(r);
}
