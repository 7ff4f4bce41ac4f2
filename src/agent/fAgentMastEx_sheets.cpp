// fAgentMastEx: the commands on the marked properties of the current list (the sheet
// print, the source-sheet print, the page for tenant-side agents), the bank accounts
// button and the two settings panels under the FAX and mail buttons.
//
// Sheet work files are Temp/<user>_<pid>_<n>p3.vp: the process id keeps two runs of one
// user on two workstations (a shared program folder) apart, and the clean-up before and
// after a run deletes only this process's files.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "agent/IAgentMailDocs.h"
#include "agent/fAgentFaxSetRequest.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_display.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// "<user>_<tag>_": the Part's user prefix, then the process's tag (user, computer, process),
// so processes sharing the folder keep their files apart and an ended one's are known.
QString sheetFilePrefix() { return WindowsUserName() + u'_' + ProcessFiles::tag() + u'_'; }

// SheetTempFile writes the same ending as its own literal. The two must change together, or the
// clean-up no longer finds the work files.
constexpr QStringView kSheetFileEnd = u"p3.vp";

// A property number as the list holds it: the numeric value, 0 for anything else.
qint64 numberValue(const QString& text) {
    // Empty text, letters and values too large for 64 bits all fail the conversion and become 0,
    // which forMarkedWithFile then skips as not positive.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// The result is the position in the list: 通常 0, 商談中 1, 成約済 2, 部屋止 3. Any other text gives -1, so a
// caller that needs a valid class has to deal with that, as forMarkedWithFile does.
int fAgentMastEx::GetClassNo(const QString& className) {
    static const QStringList names = {QStringLiteral("通常"), QStringLiteral("商談中"),
                                      QStringLiteral("成約済"), QStringLiteral("部屋止")};
    return int(names.indexOf(className.trimmed()));
}

bool fAgentMastEx::isBukkenMarked(FlexGrid* grid, int row) const {
    const int col = grid->ColIndex(QStringLiteral("選択"));
    if (col < 0)
        return false;
    const QString cell = grid->TextMatrix(row, col);
    // A mark may be held as "-1" or as "True" in any letter case. Every other text counts as
    // unmarked, including the "0" that rereadAfterPrint writes.
    return cell == u"-1" || cell.compare(u"True", Qt::CaseInsensitive) == 0;
}

int fAgentMastEx::CountSelectedBukken() const {
    FlexGrid* grid = bukkenGrid(CurrentKind);
    int count = 0;
    // Without a grid the count is 0. Row 0 is the header and is not counted.
    if (grid != nullptr)
        for (int row = 1; row < grid->Rows(); ++row)
            count += isBukkenMarked(grid, row) ? 1 : 0;
    return count;
}

// The name depends only on the process and the property number, so two sheets for one number in a
// run would share one file. Number 123 gives a name ending in _123p3.vp.
QString fAgentMastEx::SheetTempFile(qint64 bukkenNo) const {
    return AppFolder() + QStringLiteral("Temp\\") + sheetFilePrefix() + QString::number(bukkenNo) +
           QStringLiteral("p3.vp");
}

// Only names with this user's prefix and the sheet ending are considered. Of these, the files of
// another process that is still running stay, because it may be printing from them.
void fAgentMastEx::DeleteSheetTempFiles() {
    const QDir temp(AppEnv::nativePath(AppFolder() + QStringLiteral("Temp")));
    const QString own = sheetFilePrefix();
    const QString user = WindowsUserName() + u'_';
    // Qt leaves hidden files out of a listing unless asked for them, so the flags are needed to
    // find work files with those attributes.
    const QStringList files = temp.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (!name.startsWith(user, Qt::CaseInsensitive) || !name.endsWith(kSheetFileEnd, Qt::CaseInsensitive))
            continue;
        // This process's files, and those a run of this user on this computer left when it ended.
        const QStringView rest = QStringView(name).mid(user.size(), name.size() - user.size() - kSheetFileEnd.size());
        // What remains is the tag, an underscore and the property number. Cutting at the last
        // underscore keeps a tag that itself has underscores whole: A_B_40_123 gives A_B_40. A
        // name with no tag in front of the cut is left alone.
        const qsizetype cut = rest.lastIndexOf(u'_');
        if (!name.startsWith(own, Qt::CaseInsensitive)
            && (cut <= 0 || !ProcessFiles::endedTag(rest.left(cut).toString())))
            continue;
        const QString path = temp.filePath(name);
        // Windows refuses to delete a read-only file, so write permission is added first. A file
        // that still cannot be removed is passed over without a message.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QFile::remove(path);
    }
}

// The shared walk behind both print commands: it calls take once for each marked row with a
// positive number for which Check returns false for the given slot. PrintBukkenSheets passes slot
// 3 and StencilPrint slot 0. The grid of CurrentKind must exist, which readyToPrintMarked also
// relies on.
void fAgentMastEx::forMarkedWithFile(
    int slot, const std::function<void(qint64, int, const QString&, const QString&)>& take) {
    FlexGrid* grid = bukkenGrid(CurrentKind);
    const int numberCol = grid->ColIndex(QStringLiteral("物件番号"));
    const int classCol = grid->ColIndex(QStringLiteral("物件分類"));
    const int codeCol = grid->ColIndex(QStringLiteral("物件コード"));
    for (int row = 1; row < grid->Rows(); ++row) {
        if (!isBukkenMarked(grid, row) || numberCol < 0)
            continue;
        const qint64 n = numberValue(grid->TextMatrix(row, numberCol));
        // A missing class column gives class 0, and a class text unknown to GetClassNo is raised
        // from -1 to 0, so the class passed on is between 0 and 3.
        const int c = std::max(0, classCol < 0 ? 0 : GetClassNo(grid->DisplayText(row, classCol)));
        if (n <= 0 || ImageObject().Check(qint32(n), slot, c, PublishFlag::No, 0))
            continue;
        const QString code = codeCol < 0 ? QString() : grid->TextMatrix(row, codeCol).trimmed();
        // The label 物件コード needs both a code in the row and BCodeMode 1; a row without a code falls
        // back to 物件番号. StencilPrint compares this label to choose its text, so the wording must
        // stay the same in both places.
        take(n, c, code,
             !code.isEmpty() && ConfigSetting.BCodeMode == 1 ? QStringLiteral("物件コード")
                                                             : QStringLiteral("物件番号"));
    }
}

// The work files live only between the two clean-ups: each sheet is saved to its own file, then
// all are printed in one call. PrintImages therefore has to be finished with the files when it
// returns.
void fAgentMastEx::PrintBukkenSheets() {
    DeleteSheetTempFiles();
    const QString set = StoreContext().SelectNumber();
    // Worked out once before the walk, so all sheets of a run carry the same deadline. A DeadLine
    // of 3 gives the date three days from today.
    const QString deadline =
        Clock::now().date().addDays(ConfigSetting.DeadLine).toString(QStringLiteral("yyyy/MM/dd"));
    const int kind = ctl<VbCheckBox>(QStringLiteral("ChkEasy"))->value() == 1 ? 1 : 0;
    QList<IAgentMailDocs::PrintItem> items;
    forMarkedWithFile(3, [&](qint64 n, int c, const QString& code, const QString& label) {
        const QString work = SheetTempFile(n);
        IAgentMailDocs::SheetRequest sheet;
        sheet.Number = QString::number(n);
        sheet.Class = c;
        sheet.SystemFile = AppFolder() + QStringLiteral("system\\SysCfg") + set + QStringLiteral(".ini");
        sheet.ColorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
        sheet.SearchSettingFile =
            AppFolder() + QStringLiteral("system\\SysDat") + set + QStringLiteral(".ini");
        sheet.DeadlineDate = deadline;
        IAgentMailDocs::instance().SaveSheet(sheet, kind, work);
        items << IAgentMailDocs::PrintItem{QString(), work, code, label};
    });
    if (items.isEmpty())
        MsgBox::show(QStringLiteral("印刷できる図面が見つかりませんでした。"), MsgBox::vbExclamation,
                     QStringLiteral("図面印刷"), this);
    else
        IAgentMailDocs::instance().PrintImages(this, items, 3, 1);
    DeleteSheetTempFiles();
}

void fAgentMastEx::StencilPrint() {
    QList<IAgentMailDocs::PrintItem> items;
    // The line under each image: the property code, or the number as displayed.
    forMarkedWithFile(0, [&](qint64 n, int c, const QString& code, const QString& label) {
        // The item points at the stored image itself, not at a work copy, so this command has
        // nothing to delete afterwards.
        items << IAgentMailDocs::PrintItem{QString(), ImageObject().ImagePath(qint32(n), 0, c, PublishFlag::No, 0),
                                           label == u"物件コード" ? code : mShellKt::AddBukkenNoText(QString::number(n)),
                                           label};
    });
    if (items.isEmpty())
        MsgBox::show(QStringLiteral("印刷できる原紙が見つかりませんでした。"), MsgBox::vbExclamation,
                     QStringLiteral("原紙印刷"), this);
    else
        IAgentMailDocs::instance().PrintImages(this, items, 0, 0);
}

// Runs after either print command and leaves no row marked. The list is queried again first and
// the marks are cleared last, so the clearing also covers the rows just read. Without a query
// builder the rows stay and only lose their marks.
void fAgentMastEx::rereadAfterPrint() {
    if (m_sqlBuilder)
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    auto* allAgents = ctl<QAbstractButton>(QStringLiteral("RbnAllGyousya"));
    if (allAgents->isChecked())
        allAgents->setChecked(false);
    ResetAllSendRibbon();
    FlexGrid* grid = bukkenGrid(CurrentKind);
    const int col = grid->ColIndex(QStringLiteral("選択"));
    if (col >= 0)
        for (int row = 1; row < grid->Rows(); ++row)
            grid->setTextMatrix(row, col, QStringLiteral("0"));
    show();
}

// Closes the panels and the mail search, then refuses an empty list before it refuses a list
// without marks, so the user gets the message that fits. The button's own text becomes the message
// title. countWaiting does not change the result, only whether a wait pointer is up during the
// count.
bool fAgentMastEx::readyToPrintMarked(const QString& button, bool countWaiting) {
    hideOptionPanels();
    CloseMailSrch();
    const QString title = ctl<QAbstractButton>(button)->text().trimmed();
    if (bukkenGrid(CurrentKind)->Rows() <= 1) {
        MsgBox::show(QStringLiteral("印刷する物件データがありません！！"), MsgBox::vbCritical, title, this);
        return false;
    }
    int marked = 0;
    if (countWaiting) {
        // The pointer's scope ends with this block, before the message about missing marks can
        // open.
        WaitPointer wait;
        marked = CountSelectedBukken();
    } else {
        marked = CountSelectedBukken();
    }
    if (marked == 0) {
        MsgBox::show(QStringLiteral("印刷する物件を選択してください！！"), MsgBox::vbCritical, title, this);
        return false;
    }
    return true;
}

void fAgentMastEx::pbZumen_Click() {
    if (!readyToPrintMarked(QStringLiteral("pbZumen")))
        return;
    // Created only after the checks, so their messages appear without the wait pointer; it then
    // covers both the printing and the rereading.
    WaitPointer wait;
    PrintBukkenSheets();
    rereadAfterPrint();
}

void fAgentMastEx::pbStencilPrint_Click() {
    if (!readyToPrintMarked(QStringLiteral("pbStencilPrint"), true))
        return;
    WaitPointer wait;
    StencilPrint();
    rereadAfterPrint();
}

void fAgentMastEx::pbKyakuPage_Click() {
    hideOptionPanels();
    try {
        // The list is never empty: "none" stays when no row is marked, and the first marked number
        // replaces it. Marks on 12 and 15 give 12, 15; no marks give none.
        QStringList numbers = {QStringLiteral("none")};
        FlexGrid* grid = bukkenGrid(CurrentKind);
        const int numberCol = grid->ColIndex(QStringLiteral("物件番号"));
        int k = 0;
        for (int row = 1; row < grid->Rows(); ++row) {
            if (!isBukkenMarked(grid, row) || numberCol < 0)
                continue;
            const QString number = grid->TextMatrix(row, numberCol).trimmed();
            if (k == 0)
                numbers[0] = number;
            else
                numbers << number;
            ++k;
        }
        IAgentMailDocs::instance().ShowPlacementPut(this, numbers);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumer：") + QString::number(e.number()) +
                         QStringLiteral("\r\nErrDescription：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

void fAgentMastEx::pbKouza_Click() {
    hideOptionPanels();
    auto* numberBox = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    qint32 number = 0;
    // The accounts window opens for a shown agent number only. Mode 1, and mode 2 while the number
    // box can still be edited, are turned away, the same cases in which pbReturn_Click does not
    // look up stored kinds.
    if (!shownGyosyaNo(number) || InputMode == 1 || (InputMode == 2 && numberBox->isEnabled()))
        return;
    CloseMailSrch();
    IAgentMailDocs::instance().ShowAccounts(this, number, OpenMode == 2 ? 1 : 0);
    SetKouzaButton();
}

void fAgentMastEx::togglePanel(const QString& panel) {
    const QString other = panel == u"ssfFax" ? QStringLiteral("ssfMail") : QStringLiteral("ssfFax");
    // The other panel goes first, so at most one of the two is open. A second click on the same
    // button then closes its own panel.
    ctl<QWidget>(other)->hide();
    QWidget* shown = ctl<QWidget>(panel);
    if (!shown->isHidden()) {
        shown->hide();
        return;
    }
    // Below its button: the FAX panel under pbFax, the mail panel under pbMailSend.
    const QWidget* button = ctl<QWidget>(panel == u"ssfFax" ? QStringLiteral("pbFax") : QStringLiteral("pbMailSend"));
    shown->adjustSize();
    // move() takes coordinates of the panel's parent, so the button's lower left corner is
    // converted to them. Qt requires that parent to be an ancestor of the button as well.
    shown->move(button->mapTo(shown->parentWidget(), QPoint(0, button->height())));
    shown->show();
    // Puts the panel above its sibling widgets, which could otherwise cover it.
    shown->raise();
}

void fAgentMastEx::pbFaxReportSet_Click() {
    togglePanel(QStringLiteral("ssfFax"));
}

void fAgentMastEx::pbMailSet_Click() {
    togglePanel(QStringLiteral("ssfMail"));
}

void fAgentMastEx::pbFaxSet_Click() {
    WaitPointer wait;
    hideOptionPanels();
    CloseMailSrch();
    QWidget* window = nullptr;
    // Kind 2 is passed as 7 for YousiCall and 3 for Kubun; the other kinds go through unchanged,
    // so kind 1 gives 1 for both.
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fAgentFaxSetRequest{.CallForm = 0,
                                             .YousiCall = CurrentKind == 2 ? 7 : CurrentKind,
                                             .Kubun = CurrentKind == 2 ? 3 : CurrentKind,
                                             .TargetForm = this},
                         window);
}
