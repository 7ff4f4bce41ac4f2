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
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

#include <QPushButton>

namespace {

using Keys = QList<std::pair<QString, std::optional<QString>>>;

class NoSheetConverter : public ISheetConverter {
public:
    QString ConvJPEG(const SheetConvertRequest&) override { return {}; }
};

std::shared_ptr<ISheetConverter>& converterSlot() {
    static std::shared_ptr<ISheetConverter> slot = std::make_shared<NoSheetConverter>();
    return slot;
}

} // namespace

ISheetConverter& ISheetConverter::current() { return *converterSlot(); }

void ISheetConverter::install(std::shared_ptr<ISheetConverter> converter) {
    converterSlot() = converter ? std::move(converter) : std::make_shared<NoSheetConverter>();
}

void fCustMatch::SaveColPositionMatch(const QString& section, FlexGrid* list, const QString& symbol, QString& flag) {
    if (flag.isEmpty() || !list)
        return;
    Keys positions, widths;
    for (int i = 1; i < list->Cols(); ++i) {
        const QString key = list->ColKey(i);
        const int p = list->ColIndex(key);
        if (key.isEmpty() || p <= 0)
            continue;
        positions.append({key, QString::number(p)});
        widths.append({key, QString::number(list->ColWidth(p))});
    }
    positions.append({QStringLiteral("RowHeight"), QString::number(list->RowHeight(0))});
    positions.append({QStringLiteral("FrozenCol"), QString::number(list->FrozenCols())});
    const QString file = AppEnv::nativePath(mVSFlex::ColumnLayoutFile(symbol));
    IniFile::writeKeys(file, section, positions);
    IniFile::writeKeys(file, section + QStringLiteral("Width"), widths);
    flag.clear();
}

void fCustMatch::ReadColPositionMatch(const QString& section, FlexGrid* list, const QString& symbol) {
    if (!list)
        return;
    const SettingsReader file(mVSFlex::ColumnLayoutFile(symbol));
    list->setFrozenCols(file.readLong(section, QStringLiteral("FrozenCol"), 0));
    struct Note { QString key; int width = 1000; int align = 9; };
    const int last = list->Cols() - 1;
    QList<std::optional<Note>> notes(last + 1);
    for (int i = 0; i <= last; ++i) {
        const QString key = list->ColKey(i);
        if (key.isEmpty())
            continue;
        const int p = file.readLong(section, key, 0);
        if (p < 1 || p > last || list->ColIndex(key) < 0)
            continue;
        Note n;
        n.key = key;
        n.width = file.readLong(section + QStringLiteral("Width"), key, 1000);
        if (n.width == 0)
            n.width = 1000;
        n.align = file.readLong(section, key + QStringLiteral("Align"), 9);
        notes[p] = n;  // a later column with the same position wins
    }
    list->setRowHeightMin(300);
    mVSFlex::SetAllRowHeights(*list, file.readLong(section, QStringLiteral("RowHeight"), 300));
    list->setColWidth(0, 405);
    for (int p = 1; p <= last; ++p) {
        if (!notes[p])
            continue;
        const int at = list->ColIndex(notes[p]->key);
        if (at < 1)
            continue;
        list->setColPosition(at, p);
        list->setColWidth(p, notes[p]->width);
        if (list->Rows() > 1) {
            list->setColAlignment(p, notes[p]->align);
            list->setFixedAlignment(p, notes[p]->align);
        }
    }
}

void fCustMatch::saveListLayouts() {
    const std::pair<FlexGrid*, QString> lists[] = {{m_vsMatch, QStringLiteral("CustMatch")},
                                                   {m_vsSend, QStringLiteral("CustMatchSend")}};
    for (const auto& [list, section] : lists) {
        if (list->Rows() <= 1)
            continue;
        QString flag = list->property("Tag").toString();
        SaveColPositionMatch(section, list, QStringLiteral("CM"), flag);
    }
}

void fCustMatch::SetColumnAlign(int choice) {
    FlexGrid* list = m_menuTag == u"VsSend" ? m_vsSend : m_vsMatch;
    const QString section = list == m_vsSend ? QStringLiteral("CustMatchSend") : QStringLiteral("CustMatch");
    const int col = list->property("Tag").toInt();
    const int align = choice >= 0 && choice <= 3 ? GridColumnMenu::kAlignments[std::size_t(choice)] : 0;
    if (col < 1 || col >= list->Cols())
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
    if (col >= 1 && col < list->Cols())
        GridColumnMenu::fitWidths(*list, col, false);
}

void fCustMatch::pbSendDelete_Click() {
    const int markCol = m_vsSend->ColIndex(QStringLiteral("送信"));
    const int noCol = m_vsSend->ColIndex(QStringLiteral("No"));
    QList<qint64> marked;
    for (int r = 1; r < m_vsSend->Rows(); ++r) {
        if (m_vsSend->TextMatrix(r, markCol) != u"削除")
            continue;
        bool ok = false;
        const qint64 no = m_vsSend->TextMatrix(r, noCol).trimmed().toLongLong(&ok);
        if (ok)
            marked << no;
    }
    if (marked.isEmpty()) {
        MsgBox::show(QStringLiteral("削除する送信済データを選択してください。"), MsgBox::vbCritical,
                     QStringLiteral("削除データ無し"));
        return;
    }
    bool okCust = false;
    const qint64 cust = m_txKyakuNo->text().trimmed().toLongLong(&okCust);
    if (okCust) {
        try {
            // Every row of each marked pair goes, all or none: the registrations add rows
            // without testing, so a pair may hold more than one.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            {
                ldb::Transaction tx(db);
                const QString sql = QStringLiteral("DELETE FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) +
                                    QStringLiteral(" WHERE 物件番号=? AND 顧客番号=?");
                for (qint64 no : marked)
                    db.execute(sql, {no, cust});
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

QString fCustMatch::MakeSendSheetFile(qint32 number, qint32 prefixIndex, qint32 cls) {
    SheetConvertRequest r;
    r.Number = number;
    r.Symbol = prefixIndex;
    r.Class = cls;
    r.Edition = QStringLiteral("C");
    r.SystemFile = SettingsPaths::sysCfgFile();
    r.ColorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
    r.SearchSettingFile = SettingsPaths::sysDatFile();
    const QDate deadline = QDate::fromString(m_txDeadLine->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
    r.DeadlineDate = deadline.isValid() ? VbFormat::Format(deadline, u"yyyy/mm/dd") : m_txDeadLine->text().trimmed();
    r.SheetType = m_rbnType->isChecked() ? 1 : 0;
    r.Pdf = ConfigSetting.SendDrawType != 0;
    r.Placement = false;
    return ISheetConverter::current().ConvJPEG(r);
}
