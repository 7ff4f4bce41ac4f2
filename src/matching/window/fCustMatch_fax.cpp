// The FAX sheet for the customer: the marked rows on the sheet of the current mail
// kind through the FAX sheet builder cFAX, then the recording of what was faxed. The
// recording runs only after the sheet was made, and in one transaction: the
// registration or the re-send updates, the last FAX date and the history line; the
// schedule rules of the last FAX date are asked after the commit.
//
// With the office programs named in the installation's registry (cRegMSOffice) and
// OfficeUseMode 0 the office route makes the sheet instead: the marked properties go
// into Temp\export.xlsx laid out by the customer kind's FAX pattern, and the paper of the
// paper kind (Temp\ + its [YousiNini] name, which must exist) gets the office's and the
// customer's texts and that table; the filled cover opens in the desktop's program
// (IOfficeAutomation), which brings it to the user.
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

#include "agent/cFAX.h"
#include "agent/fax/FaxExport.h"
#include "agent/fax/FaxItemValues.h"
#include "agent/fax/FaxPatterns.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/MessageWindow.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_lookups.h"
#include "core/syslib/SysLib_settings.h"
#include "matching/window/ISheetConverter.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "print/report/dImagePrintRequest.h"
#include "property/search/cSQLUtilities.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

void fCustMatch::ReadFaxOptions(int& officeUseMode, QString& faxTemplate) const {
    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    officeUseMode = env.readInteger(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), 0);
    const SettingsFile dat(SettingsPaths::sysDatFile());
    faxTemplate = dat.readText(QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), QStringLiteral("Fax_Template.xls"));
}

QString fCustMatch::GetFaxSheetName() const {
    static const std::pair<const char16_t*, const char16_t*> sheets[] = {
        {u"CustMatchNormalSheet", u"顧客マッチング通常"}, {u"CustMatchTalkSheet", u"顧客マッチング商談中"},
        {u"CustMatchReachSheet", u"顧客マッチング成約済"}, {u"CustMatchStopSheet", u"顧客マッチング部屋止"},
        {u"CustMatchPriceSheet", u"顧客マッチング賃料変更"}};
    const auto& [key, fallback] = sheets[std::size_t(MailKind())];
    const SettingsFile dat(SettingsPaths::sysDatFile());
    return dat.readText(QStringLiteral("FAX"), QString::fromUtf16(key), QString::fromUtf16(fallback));
}

void fCustMatch::pbFax_Click() {
    QString numbers;
    const int kind = GetSendRowNumbers(numbers);
    if (kind == 0) {
        MsgBox::show(QStringLiteral("送信する物件を選択してください！！"), MsgBox::vbCritical, QStringLiteral("送信物件０"), this);
        return;
    }
    setCursor(Qt::WaitCursor);
    try {
        FlexGrid* grid = kind == 1 ? m_vsMatch : m_vsSend;
        int officeUseMode = 0;
        QString faxTemplate;
        ReadFaxOptions(officeUseMode, faxTemplate);
        const QString mark = kind == 1 ? QStringLiteral("送信") : QStringLiteral("再送");
        if (FaxExport::OfficeRoute(officeUseMode)) {
            // The paper of the kept paper kind (2 to 5; any other gives 6).
            const int paperKind = FaxPaperKind() >= 2 && FaxPaperKind() <= 5 ? FaxPaperKind() : 6;
            // a stored name with a folder part counts as missing
            const QString paper = FaxPatterns::PaperTemplatePath(SysLib::GetFaxTemplate(paperKind));
            if (paper.isEmpty() || !QFileInfo(paper).isFile()) {
                MsgBox::show(QStringLiteral("FAX用紙がありません。"), MsgBox::vbCritical, m_pbFax->text(), this);
                unsetCursor();
                return;
            }
            // The busy message closes on every way out, before any box.
            MessageWindow::show(QStringLiteral("物件データをFAX用紙に出力しています。"), m_pbFax->text(), 2);
            auto closeBusy = qScopeGuard([] { MessageWindow::close(); });
            if (ExportFaxTable(grid, mark)) {
                closeBusy.dismiss();
                MessageWindow::close();
                MsgBox::show(QStringLiteral("FAX用紙印刷設定が見つかりません。"), MsgBox::vbCritical, m_pbFax->text(), this);
                unsetCursor();
                return;
            }
            FillFaxDocument(paper);
        } else {
            const QString path = cFAX::FindTemplate(faxTemplate);
            if (path.isEmpty()) {
                MsgBox::show(QStringLiteral("FAX用紙がありません。"), MsgBox::vbCritical, m_pbFax->text(), this);
                unsetCursor();
                return;
            }
            PrintFaxSheet(grid, path);
        }
        if (m_chkMakeZumen->isChecked())
            PrintDrawingsOfSent(grid, mark);
        recordFax(kind, numbers);
        QString flag = m_vsSend->property("Tag").toString();
        mVSFlex::SaveColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"), flag);
        RefreshSendList();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("FAX送信エラー"),
                      .descriptionLabel = QStringLiteral("ErrDescriptio："),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fCustMatch.pbFax_Click"),
                      .parent = this});
    }
    unsetCursor();
}

void fCustMatch::PrintFaxSheet(FlexGrid* grid, const QString& templatePath) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        const WindowPlacement& place = WindowStateTable[kWindowEntry];
        const double twips = std::max<int>(1, TwipsPerPixel);
        cFAX fax;
        fax.SourceDatabase = &db;
        fax.SourceFlexGrid = grid;
        fax.FileName = templatePath;
        fax.ViewCaption = windowTitle();
        fax.ViewLeft = int(std::lround(place.Left / twips));
        fax.ViewTop = int(std::lround(place.Top / twips));
        fax.ViewWidth = int(std::lround(place.Width / twips));
        fax.ViewHeight = int(std::lround(place.Height / twips));
        fax.OperationMode = 2;
        fax.SheetName = GetFaxSheetName();
        fax.SelectMode = 2;
        fax.WalkMode = ConfigSetting.WalkMode;
        fax.BCodeMode = ConfigSetting.BCodeMode;
        fax.FromAddress = ConfigSetting.Address;
        fax.FromTel = ConfigSetting.Tel;
        fax.FromFax = ConfigSetting.Fax;
        fax.FromName = ConfigSetting.Company;
        fax.ToAddress = m_txName->text() + QStringLiteral("　様");
        fax.ToTel = CustTel;
        fax.ToFax = CustFax;
        fax.Requirement = QStringLiteral("ご希望の物件案内");
        cSQLUtilities sql;
        fax.SQLString = sql.GetQueryCollection(QStringLiteral("lst0"));
        fax.Edition_Symbol = QStringLiteral("C");
        fax.LineFeedCode = QStringLiteral("\r\n");
        fax.CreateXlsReport();
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
}

bool fCustMatch::ExportFaxTable(FlexGrid* list, const QString& mark) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    cFAX fax;
    fax.SelectMode = 2;
    if (!FaxExport::PrepareExport(fax, db))
        return true;
    WaitPointer busy;
    // The base query: lst0 for matched rows and for the mail kinds 通常 and 賃料変更,
    // lst1 for the re-sent rows of the other kinds.
    QString numbers;
    const int kindOfRows = GetSendRowNumbers(numbers);
    const int mailKind = MailKind();
    const QString query = cSQLUtilities().GetQueryCollection(
        kindOfRows == 1 || mailKind == 0 || mailKind == 4 ? QStringLiteral("lst0") : QStringLiteral("lst1"));
    const int markCol = list->ColIndex(QStringLiteral("送信"));
    const int numberCol = list->ColIndex(QStringLiteral("No"));
    QList<std::optional<FaxRecord>> rows;
    for (int row = 1; row < list->Rows(); ++row) {
        bool ok = false;
        const qint64 n = numberCol < 0 ? 0 : list->TextMatrix(row, numberCol).trimmed().toLongLong(&ok);
        if (markCol < 0 || list->TextMatrix(row, markCol) != mark || !ok || n <= 0) {
            rows << std::nullopt;
            continue;
        }
        rows << FaxExport::ReadExportRecord(db, query, n);
    }
    IOfficeAutomation::instance().WriteExportWorkbook(
        FaxExport::MakeExportSheet(fax, 1, rows, m_chkColor->isChecked(), FaxExport::Wording::Customer), FaxExport::ExportPath());
    return false;
}

void fCustMatch::FillFaxDocument(const QString& paper) {
    IOfficeAutomation::instance().MakeCoverDocument(
        paper, FaxExport::CustomerCoverBookmarks(m_txName->text(), CustTel, CustFax), FaxExport::ExportPath());
}

// Re-sent rows get today's FAX date (and the mail kind's notice) or the marked matched
// rows are registered; the last FAX date and the history line follow. A failure rolls
// all of it back and puts the sent list's cells and both send logs back as they were.
void fCustMatch::recordFax(int kind, const QString& numbers) {
    const std::int32_t custNo = m_customer.CustNo;
    const QDateTime now = Clock::now();
    struct Saved { int row, col; QString text; };
    QList<Saved> saved;
    const QString sendLog = m_rtxtSend->toHtml();
    const QString resendLog = m_rtxtResend->toHtml();
    bool missing = false;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        ldb::Transaction tx(db);
        if (kind == 2) {
            const int mark = m_vsSend->ColIndex(QStringLiteral("送信"));
            const int faxCol = m_vsSend->ColIndex(QStringLiteral("FAX送信"));
            for (int r = 1; r < m_vsSend->Rows(); ++r) {
                if (m_vsSend->TextMatrix(r, mark) != QStringLiteral("再送"))
                    continue;
                for (const char16_t* key : {u"FAX送信", u"商談中送信", u"成約済送信", u"部屋止め送信"})
                    if (const int c = m_vsSend->ColIndex(QString::fromUtf16(key)); c > 0)
                        saved << Saved{r, c, m_vsSend->TextMatrix(r, c)};
                if (faxCol > 0)
                    m_vsSend->setTextMatrix(r, faxCol, now.toString(QStringLiteral("yy/MM/dd")));
                RecordResend(m_vsSend, r, -1);
            }
        } else {
            RegisterMatchResults(0, 2);
        }
        missing = writeLastSentDate(7, custNo);
        SysLib::AddCustomerHistory(custNo, now.toString(QStringLiteral("yy/MM/dd HH:mm")) + QStringLiteral(" FAX送信"));
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db);
        for (const Saved& s : saved)
            m_vsSend->setTextMatrix(s.row, s.col, s.text);
        m_rtxtSend->setHtml(sendLog);
        m_rtxtResend->setHtml(resendLog);
        throw;
    }
    mShellKt::CloseObjects(db);
    if (!missing)
        applyLastSentDateRules(7, custNo, numbers);
}

void fCustMatch::PrintDrawingsOfSent(FlexGrid* grid, const QString& mark) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    dImagePrintRequest request;
    const QString deadline = DeadlineText();
    for (int r = 1; r < grid->Rows(); ++r) {
        if (cell(grid, r, QStringLiteral("送信")) != mark)
            continue;
        bool ok = false;
        const qint64 no = cell(grid, r, QStringLiteral("No")).trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        std::int32_t kind = 0;
        SysLib::GetBukkenSyubetu(db, QString::number(no), kind);
        // a property without a sheet layout has no drawing to print
        const std::int32_t cls = std::int32_t(VbConvert::Val(cell(grid, r, QStringLiteral("分類"))));
        if (ImageObject().Check(std::int32_t(no), 3, cls, PublishFlag::No, 0))
            continue;
        // a fresh sheet of this send; one that cannot be made ends the print with its error
        SheetConvertRequest sheet;
        sheet.Number = std::int32_t(no);
        sheet.Symbol = kind;
        sheet.Class = cls;
        sheet.Edition = QStringLiteral("C");
        sheet.SystemFile = SettingsPaths::sysCfgFile();
        sheet.ColorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
        sheet.SearchSettingFile = SettingsPaths::sysDatFile();
        sheet.DeadlineDate = deadline;
        sheet.SheetType = m_rbnType->isChecked() ? 1 : 0;
        const QString path = ISheetConverter::current().ConvJPEG(sheet);
        if (path.isEmpty())
            throw AppError(75, QStringLiteral("物件番号 : ") + QString::number(no) + QStringLiteral("の図面を作成できませんでした。"));
        const QString code = cell(grid, r, QStringLiteral("物件コード"));
        if (!code.isEmpty() && ConfigSetting.BCodeMode == 1)
            request.Items << dImagePrintRequest::Item{QString(), path, code, QStringLiteral("物件コード")};
        else
            request.Items << dImagePrintRequest::Item{QString(), path,
                                                      QStringLiteral("C") + SysLib::GetPageKindLetter(kind) + QString::number(no),
                                                      QStringLiteral("物件番号")};
    }
    mShellKt::CloseObjects(db);
    if (request.Items.isEmpty()) {
        MsgBox::show(QStringLiteral("印刷できる図面が見つかりませんでした。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                     QStringLiteral("図面印刷"), this);
        return;
    }
    request.PrintType = 3;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}
