// fCustMast: what the mail list VsMailList does for the user: a press remembers the
// mail, a header click sorts by that column (descending first, then in turn) and
// selects the remembered mail again, a press in PIN flips the flag of the selected
// received mails, a double click opens a mail or folds a group row, and the mail
// reading window steps through the list (RequestMailDataPath).

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

QString cell(const FlexGrid& g, int row, const char16_t* key) {
    const int col = g.ColIndex(QString::fromUtf16(key));
    return col >= 0 && row >= 1 && row < g.Rows() ? g.TextMatrix(row, col) : QString();
}

// Whether the path lies inside the folder (after resolving "." and "..").
bool inside(const QString& path, const QString& folder) {
    const auto clean = [](QString p) { return QDir::cleanPath(p.replace(u'\\', u'/')); };
    return clean(path).startsWith(clean(folder) + u'/');
}

} // namespace

void fCustMast::VsMailList_MouseDown(int button, int row, int col) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const int pinCol = list->ColIndex(QStringLiteral("PIN"));
    if (col > 0 && row >= 1 && row < list->Rows() && col != list->ColIndex(QStringLiteral("No")))
        strSelectGOID = cell(*list, row, u"GOID");
    if (col < 0 || row < 0 || list->Rows() <= 1)
        return;
    if (button == 1) {
        if (row == 0 && pinCol >= 1 && col >= pinCol) {
            const QString key = list->ColKey(col);
            if (key != m_mailSortKey) {
                m_mailSortKey = key;
                m_mailSortOrder = QStringLiteral("DESC");
            } else {
                m_mailSortOrder = m_mailSortOrder == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
            }
            WaitPointer pointer;
            const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
            const QString count = ICustPaneServices::instance().MakeMailHistoryList(
                no, *list, mailImages(), QString(), QStringLiteral("OR"), QString(), m_mailSortKey, m_mailSortOrder, 0);
            list->setEnabled(false);
            const int goidCol = list->ColIndex(QStringLiteral("GOID"));
            // only a pressed mail row steers the selection: none pressed (or a group row)
            // leaves the sorted list without one
            int select = -1;
            if (!strSelectGOID.isEmpty()) {
                const int found = goidCol < 0 ? -1 : list->FindRow(strSelectGOID, 1, goidCol, true, true);
                if (found > 0) {
                    list->setTopRow(found);
                    select = found;
                } else if (list->Rows() > 1) {
                    select = list->Rows() > 2 && list->IsSubtotal(1) ? 2 : 1;
                }
            }
            if (select > 0) {
                mShellKt::WaitSeconds(0.01f);  // the list paints at its new top row first
                list->Select(select, 1, select, list->Cols() - 1);
                list->setHighLight(1);
            }
            list->setEnabled(true);
            if (!gblnReadData)
                setStatusPanelText(1, count);
            return;
        }
        // A group row or the header shows no selection.
        list->setHighLight(row == 0 || list->IsSubtotal(row) ? 0 : 1);
        if (row >= 1 && col == pinCol) {
            const QString flag = cell(*list, row, u"フラグ");
            if (flag != u"2" && flag != u"3") {
                ICustPaneServices::instance().ToggleMailPin(*list, mailImages());
                ICustPaneServices::instance().RefreshMailMast();
            }
        }
    }
}

void fCustMast::VsMailList_DblClick() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const int row = list->MouseRow();
    if (list->MouseCol() < 0 || row <= 0 || row >= list->Rows())
        return;
    if (list->IsSubtotal(row)) {
        list->setIsCollapsed(row, !list->IsCollapsed(row));
        return;
    }
    WaitPointer pointer;
    try {
        ICustPaneServices& services = ICustPaneServices::instance();
        if (services.OpenHistoryMail(*list, mailImages(), list->Row(), 0)) {
            setStatusPanelText(1, services.GetMailHistoryCount(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text(),
                                                               ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                                                               ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 0));
            services.RefreshMailMast();
        }
    } catch (const std::exception& e) {
        pointer.release();
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fCustMast.VsMailList_DblClick")});
    }
}

bool fCustMast::MailMenuAllowed() const {
    const auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const int row = list->MouseRow();
    if (list->MouseCol() < 0 || row < 1 || row >= list->Rows() || list->IsSubtotal(row))
        return false;
    const QList<int> selected = list->SelectedRows();
    if (selected.isEmpty())
        return false;
    return !(selected.size() == 1 && (selected[0] < 1 || selected[0] >= list->Rows() || list->IsSubtotal(selected[0])));
}

QString fCustMast::RequestMailDataPath(int move, int& kind) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const bool mainClosed = !mShellKt::IsFormLoaded(QStringLiteral("fMailMast"));
    const QString path = ICustPaneServices::instance().RequestGridMailPath(*list, mailImages(), move, kind, mainClosed);
    if (path.isEmpty())
        return QString();
    // A path made from the stored folder and GOID must stay in the data set's mail folder.
    const QString folder = AppFolder() + QStringLiteral("mail") + StoreTables::SelectNumber();
    return inside(path, folder) ? path : QString();
}
