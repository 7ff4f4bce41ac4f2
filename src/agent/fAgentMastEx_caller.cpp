// fAgentMastEx: the agent a caller handed over (opening modes 1 and 2): shown once when
// the window opens, and again after each tab change; the agent tab that fits an
// agent's kinds. The caller's number reaches SQL only as a parsed number.

#include <QAbstractButton>
#include <QTabBar>

#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

bool fAgentMastEx::CallerNumber(qint32& number) const {
    QString text = CallerGyosyaNo.trimmed();
    if (text.isEmpty())
        text = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed();
    if (!IsAgentNumberText(text))
        return false;
    number = text.toInt();
    return true;
}

void fAgentMastEx::ShowCallerGyosya() {
    PressInpMode(1);
    InputMode = 2;
    LockGyosyaNo();
    qint16 kinds = 0;
    try {
        qint32 number = 0;
        const QString key = CallerNumber(number) ? QString::number(number) : QStringLiteral("-1");
        m_data[0]->setRecordSource(QStringLiteral("SELECT 業者種別,業者No FROM 業者マスタ WHERE 業者No=") + key);
        m_data[0]->refresh();
        ldb::Recordset rs = m_data[0]->recordset();
        if (rs.eof()) {
            // No such agent: nothing to show; the window closes as at a normal close.
            MsgBox::show(QStringLiteral("業者番号が違います！！"), MsgBox::vbCritical, QStringLiteral("業者情報読込み"), this);
            m_closeAtStart = true;
            return;
        }
        kinds = qint16(rs[u"業者種別"].value().toInt());
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.ShowCallerGyosya")});
    }
    SelectGyosyaTab(kinds);
    if (m_closeAtStart || m_unloaded)
        return;
    ReloadMail();
}

void fAgentMastEx::ShowGyosyaOnTab() {
    PressInpMode(1);
    try {
        qint32 number = 0;
        const QString key = CallerNumber(number) ? QString::number(number) : QStringLiteral("-1");
        m_data[0]->setRecordSource(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=") + key);
        m_data[0]->refresh();
        // The agent's fields, kind boxes, buttons and its properties on this tab, all marked.
        ShowGyosya();
        if (CurrentKind == 1) {
            // The display lists no properties on the 客付 tab; a caller's agent gets its own.
            ClearGrids(1);
            QString source;
            BukkenListGet(m_data[2], ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text(), source, QString(), QString());
            ResetAllSendRibbon();
            if (bukkenGrid(1)->Rows() > 1)
                ctl<QAbstractButton>(QStringLiteral("RbnAllSend"))->setChecked(true);
        }
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.ShowGyosyaOnTab")});
    }
    InputMode = 2;
    LockGyosyaNo();
    if (OpenMode == 2) {
        ctl<QWidget>(QStringLiteral("pbYubinSrch"), 0)->setEnabled(false);
        ctl<QWidget>(QStringLiteral("pbYubinSrch"), 1)->setEnabled(false);
    }
}

void fAgentMastEx::SelectGyosyaTab(qint16 kinds) {
    if (OpenMode == 0)
        return;
    int tab = CurrentKind + 1;
    switch (kinds) {
    case 1:
        tab = 1;
        TabStripLocked = true;
        break;
    case 2:
        tab = 2;
        TabStripLocked = true;
        break;
    case 3:
        tab = CurrentKind == 0 ? 1 : 2;
        break;
    case 4:
        CurrentKind = 2;
        tab = 3;
        TabStripLocked = true;
        break;
    case 5:
        tab = 1;
        break;
    case 6:
        tab = 2;
        break;
    default:
        break;
    }
    if (TabStripLocked)
        m_tabGyosya->setEnabled(false);
    SelectTab(tab);
}
