// fAgentMastEx: the FAX run behind pbFax (" FAX用紙作成"). The marked properties of the
// current list go on FAX sheets made by cFAX from the tab's template workbook: one page
// for the agent or owner on show, or one page per agent marked in the agent list on the
// 客付 tab. The sheets end in the builder's preview, from which the user prints.
//
// With the office programs named in the installation's registry (cRegMSOffice) and
// OfficeUseMode 0, the run takes the office route instead: the marked properties go
// into the work folder's export.xlsx and the tab's paper (Temp\ + its [YousiNini] name, which must
// exist) is filled with the sender's and addressee's texts and that table; the filled
// cover opens in the desktop's program (IOfficeAutomation). The send date is stamped, the lists reloaded and the marks
// cleared only after either route finished; any failure shows its error box and ends
// the run there.

#include <QAbstractButton>
#include <QApplication>

#include "agent/GyosyaListState.h"
#include "agent/cFAX.h"
#include "agent/fax/FaxExport.h"
#include "agent/fax/FaxPatterns.h"
#include "agent/fAgentMastEx.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/MessageWindow.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWindowEntry = 10;

// A property number as the list holds it; 0 when the cell is no number.
qint64 cellNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

QString errorText(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return QStringLiteral("ErrNumer：") + QString::number(app->number()) + QStringLiteral("\r\nErrDescription：") +
               app->description();
    return QStringLiteral("ErrNumer：0\r\nErrDescription：") + QString::fromUtf8(e.what());
}

} // namespace

void fAgentMastEx::pbFax_Click() {
    hideOptionPanels();
    WaitPointer busy;
    const QString title = ctl<QAbstractButton>(QStringLiteral("pbFax"))->text();
    try {
        CloseMailSrch();
        FlexGrid* list = bukkenGrid(CurrentKind);
        if (list->Rows() <= 1) {
            MsgBox::show(QStringLiteral("FAXする物件データがありません！！"), MsgBox::vbCritical, title, this);
            return;
        }
        if (CountSelectedBukken() == 0) {
            MsgBox::show(QStringLiteral("FAXする物件を選択してください！！"), MsgBox::vbCritical, title, this);
            return;
        }
        // Properties deleted since the list was filled lose their marks; the run stops.
        const int select = list->ColIndex(QStringLiteral("選択"));
        const int numberCol = list->ColIndex(QStringLiteral("物件番号"));
        const int codeCol = list->ColIndex(QStringLiteral("物件コード"));
        const bool byCode = ConfigSetting.BCodeMode != 0;
        const QString caption = byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
        bool deleted = false;
        for (int row = 1; row < list->Rows(); ++row) {
            if (!isBukkenMarked(list, row))
                continue;
            const QString numberText = numberCol < 0 ? QString() : list->TextMatrix(row, numberCol);
            const qint64 n = cellNumber(numberText);
            qint16 bunrui = 0, syubetu = 0;
            QString checked;
            bool published = false;
            if (n <= 0 || n > INT32_MAX || GetBukkenStatus(qint32(n), bunrui, checked, published, syubetu)) {
                const QString value = byCode && codeCol >= 0 ? list->TextMatrix(row, codeCol) : numberText;
                MsgBox::show(caption + u'：' + value + QStringLiteral("は「削除」されています！！"), MsgBox::vbCritical,
                             title, this);
                list->setTextMatrix(row, select, QStringLiteral("0"));
                deleted = true;
            }
        }
        if (deleted)
            return;

        qint16 officeMode = 0;
        QString templateName;
        ReadFaxSettings(officeMode, templateName);
        if (FaxExport::OfficeRoute(officeMode)) {
            // The cover is the tab's paper, filled by the office automation.
            // (a stored name with a folder part counts as missing)
            const QString cover = FaxPatterns::PaperTemplatePath(SysLib::GetFaxTemplate(CurrentKind == 2 ? 7 : CurrentKind));
            if (cover.isEmpty() || !QFileInfo(cover).isFile()) {
                MsgBox::show(QStringLiteral("FAX用紙がありません。"), MsgBox::vbCritical, title, this);
                return;
            }
            // The busy message closes on every way out and before any message.
            MessageWindow::show(QStringLiteral("物件データをFAX用紙に出力しています。"), title, 2);
            auto closeBusy = qScopeGuard([] { MessageWindow::close(); });
            mShellKt::WaitSeconds(0.1f);
            FlexGrid* agents = gyosyaGrid();
            if (agents->Row() >= 1 && InputMode == 2)
                GyosyaListRow = agents->Row();
            if (ExportFaxXls()) {
                closeBusy.dismiss();
                MessageWindow::close();
                MsgBox::show(QStringLiteral("FAX用紙印刷設定が見つかりません。"), MsgBox::vbCritical, title, this);
                return;
            }
            MakeFaxDocument(cover);
        } else {
            const QString path = cFAX::FindTemplate(templateName);
            if (path.isEmpty()) {
                MsgBox::show(QStringLiteral("FAX用紙がありません。"), MsgBox::vbCritical, title, this);
                return;
            }
            if (!MakeFaxSheets(list, path))
                return;
        }

        if (CurrentKind == 1 && ctl<VbCheckBox>(QStringLiteral("chkStencilPrint"))->value() == 1)
            StencilPrint();
        SetSendDates(2);
        FlexGrid* agents = gyosyaGrid();
        SaveGyosyaGridLayout();
        GyosyaList_Get(GyosyaListQuery);
        if (GyosyaListRow >= 1 && GyosyaListRow < agents->Rows())
            agents->setTopRow(GyosyaListRow);
        const QString no = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed();
        ReloadPropertyList(no);
        if (!no.isEmpty())
            setStatusPanelText(2, GetSendDateText(no));
        if (CurrentKind == 1) {
            auto* allAgents = ctl<QAbstractButton>(QStringLiteral("RbnAllGyousya"));
            if (allAgents->isChecked())
                allAgents->setChecked(false);
        }
        ClearBukkenSelect();
        ResetAllSendRibbon();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

bool fAgentMastEx::MakeFaxSheets(FlexGrid* list, const QString& templatePath) {
    try {
        ldb::Database db = m_data[0]->database();
        cFAX fax;
        fax.SourceDatabase = &db;
        fax.SourceFlexGrid = list;
        fax.FileName = templatePath;
        fax.ViewCaption = windowTitle();
        const WindowPlacement& place = WindowStateTable[kWindowEntry];
        const double twips = std::max<int>(1, TwipsPerPixel);
        fax.ViewLeft = int(std::lround(place.Left / twips));
        fax.ViewTop = int(std::lround(place.Top / twips));
        fax.ViewWidth = int(std::lround(place.Width / twips));
        fax.ViewHeight = int(std::lround(place.Height / twips));
        fax.OperationMode = CurrentKind == 2 ? 3 : CurrentKind;
        fax.SelectMode = fax.OperationMode;
        fax.SheetName = GetFaxSheetName();
        fax.WalkMode = ConfigSetting.WalkMode;
        fax.BCodeMode = ConfigSetting.BCodeMode;
        fax.FromAddress = ConfigSetting.Address;
        fax.FromTel = ConfigSetting.Tel;
        fax.FromFax = ConfigSetting.Fax;
        fax.FromName = ConfigSetting.Company;
        static const char16_t* const subjects[] = {u"物件確認のお願い", u"物件のご案内", u"成約状況の報告"};
        fax.Requirement = QString::fromUtf16(subjects[std::clamp<int>(CurrentKind, 0, 2)]);
        if (CurrentKind == 1) {
            QList<FaxRecipient> recipients;
            FlexGrid* agents = gyosyaGrid();
            const int mark = agents->ColIndex(QStringLiteral("選択"));
            const int name = agents->ColIndex(QStringLiteral("業者名"));
            const int tel = agents->ColIndex(QStringLiteral("業者Tel"));
            const int faxCol = agents->ColIndex(QStringLiteral("業者Fax"));
            const auto cell = [agents](int row, int col) { return col < 0 ? QString() : agents->TextMatrix(row, col); };
            for (int row = 1; mark >= 0 && row < agents->Rows(); ++row)
                if (agents->TextMatrix(row, mark) == u"■")
                    recipients << FaxRecipient{cell(row, name), cell(row, tel), cell(row, faxCol)};
            fax.SetRecipients(recipients);
        } else {
            fax.ToAddress = ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text() + QStringLiteral("　御中");
            fax.ToTel = ctl<VbTextBox>(QStringLiteral("txtTel"), 0)->text();
            fax.ToFax = ctl<VbTextBox>(QStringLiteral("txtFax"), 0)->text();
        }
        fax.SQLString = m_sqlBuilder ? m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst0"))
                                     : cSQLUtilities().GetQueryCollection(QStringLiteral("lst0"));
        fax.Edition_Symbol = QStringLiteral("C");
        fax.LineFeedCode = QStringLiteral("\r\n");
        fax.CreateXlsReport();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return false;
    }
}

// ---- the office route ----

bool fAgentMastEx::ExportFaxXls() {
    FlexGrid* list = bukkenGrid(CurrentKind);
    ldb::Database db = m_data[0]->database();
    cFAX fax;
    fax.SourceFlexGrid = list;
    fax.SelectMode = CurrentKind == 2 ? 3 : CurrentKind;
    if (!FaxExport::PrepareExport(fax, db))
        return true;
    WaitPointer busy;
    const cSQLUtilities own;
    const cSQLUtilities& queries = m_sqlBuilder ? m_sqlBuilder->Utilities() : own;
    const int numberCol = list->ColIndex(QStringLiteral("物件番号"));
    const int classCol = list->ColIndex(QStringLiteral("物件分類"));
    QList<std::optional<FaxRecord>> rows;
    for (int row = 1; row < list->Rows(); ++row) {
        const qint64 n = numberCol < 0 ? 0 : cellNumber(list->TextMatrix(row, numberCol));
        if (!isBukkenMarked(list, row) || n <= 0) {
            rows << std::nullopt;
            continue;
        }
        const bool managed = classCol >= 0 && list->DisplayText(row, classCol).trimmed() == u"通常";
        rows << FaxExport::ReadExportRecord(
            db, queries.GetQueryCollection(managed ? QStringLiteral("lst0") : QStringLiteral("lst1")), n);
    }
    const bool colour = ctl<VbCheckBox>(QStringLiteral("chkFaxColor"))->value() == 1;
    IOfficeAutomation::instance().WriteExportWorkbook(FaxExport::MakeExportSheet(fax, CurrentKind, rows, colour),
                                                      FaxExport::ExportPath());
    return false;
}

void fAgentMastEx::MakeFaxDocument(const QString& coverPath) {
    IOfficeAutomation::instance().MakeCoverDocument(
        coverPath,
        FaxExport::CoverBookmarks(CurrentKind, ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text(),
                                  ctl<VbTextBox>(QStringLiteral("txtTel"), 0)->text(),
                                  ctl<VbTextBox>(QStringLiteral("txtFax"), 0)->text()),
        FaxExport::ExportPath());
}
