// fMailSrch: one search run, from 検索開始 to the filled list. The scan reads every
// .eml file of the folder (depth first, by name) and keeps those that pass the word
// fields; the loading looks the kept files up in メールフォルダ<n> with the other
// conditions, 11 identifiers per query, and adds a row per mail found. Window events
// run at the start of each folder and at most every 15 ms before a file or a row, so
// 中止 can end either phase. The files' word tests are worked out ahead on worker
// threads (MailSearch::FileMatcher) and taken in the files' order.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_pictures.h"
#include "mail/settings/MailSearchRun.h"
#include "mail/settings/fMailSrch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Runs a search as one call on the window's thread, in which the scan fills FoundFiles and the
// loading then turns those names into grid rows. The run never returns to the event loop between
// steps; it lets events in itself, so a click on the stop button is handled inside the run and
// seen through a flag. ScanEnded ends the scan and StopRequested ends the loading, so each loop
// has to test its own flag after letting events run. SearchActive spans both phases and keeps a
// second run from starting inside the first.
constexpr int kCentre = 4;

void pumpEvents() { mShellKt::LetEventsRun(false); }

// Before each folder, file and row: the window's events run, so it stays responsive
// and 中止 acts.
void pumpSoon() { pumpEvents(); }

QString fieldText(const ldb::Recordset& rs, const char16_t* name) { return rs[QStringView(name)].text(); }

} // namespace

// Events run before the flag is read, so a stop confirmed during this very call already counts.
// Only the loading uses this; the scan tests ScanEnded instead.
bool fMailSrch::CheckStop() {
    pumpSoon();
    return StopRequested;
}

void fMailSrch::ShowStopButton(bool flag) { m_pbStop->setVisible(flag); }

void fMailSrch::pbSrch_Click() {
    // Events handled during a run can deliver another click here; without this test a nested run
    // would clear FoundFiles under the outer one.
    if (SearchActive)
        return;
    FoundFiles.clear();
    m_rememberedGoid.clear();
    // Checked before any run state is set, so a refusal leaves the buttons and conditions as they
    // were.
    if (!CheckDateInput())
        return;
    SearchActive = true;
    ScanEnded = false;
    StopRequested = false;
    LoadingPhase = false;
    EnableConditions(false);
    ShowStopButton(true);
    setStatus(2, QStringLiteral("メールファイルの取得中です..."));
    const QString folder = m_tree->key(m_tree->currentItem());
    if (folder.isEmpty() || !QDir(AppEnv::nativePath(folder)).exists()) {
        MsgBox::show(QStringLiteral("指定されたフォルダが見つかりませんでした！"), MsgBox::vbExclamation,
                     QStringLiteral("フォルダ検索失敗"), this);
        setStatus(2, QStringLiteral("読み込みを中止しました。"));
    } else {
        for (int i = 0; i < 3; ++i) {
            m_terms.ticked[i] = m_chkMojiSelect[i]->isChecked();
            m_terms.words[i] = m_txtMoji[i]->text();
        }
        m_terms.anyWord = m_cmbTextSelect->text() == u"OR";
        m_terms.anyField = m_optAddOr[1]->isChecked();
        ScanFolder(folder);
        // Also set after a scan that ran to its end, because pbStop_Click tells the phases apart
        // by this flag.
        ScanEnded = true;
        LoadingPhase = true;
        if (!FoundFiles.isEmpty()) {
            setStatus(2, QStringLiteral("メールをグリッドに読み込んでいます..."));
            LoadFoundMails(FoundFiles);
        }
        // Row 0 is the heading, so 8 grid rows mean 7 mails.
        const int n = m_list->Rows() - 1;
        // Only a stop during the loading picks the first text; after a stopped scan StopRequested
        // is still false and the second one is shown.
        setStatus(2, StopRequested ? QStringLiteral("メールを、%1件読み込みました。").arg(n)
                                   : QStringLiteral("メールが、%1件見つかりました。").arg(n));
    }
    ShowStopButton(false);
    SearchActive = false;
    EnableConditions(true);
}

// Stopping the scan does not drop the run: the files kept so far are still loaded, and a second
// press is needed to stop that too. The question box opens from within the run's own event
// handling, so the run waits until it is answered.
void fMailSrch::pbStop_Click() {
    if (!SearchActive)
        return;
    // The second button, No, is the default, so pressing Enter lets the search go on.
    const int buttons = MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2;
    if (!ScanEnded) {
        if (MsgBox::show(QStringLiteral("ファイルを探していますが、中止しますか？"), buttons, QStringLiteral("検索中止"),
                         this) == MsgBox::vbYes)
            ScanEnded = true;
    } else if (LoadingPhase && !StopRequested) {
        if (MsgBox::show(QStringLiteral("ファイルをグリッドに読込んでいますが、中止しますか？"), buttons,
                         QStringLiteral("検索中止"), this) == MsgBox::vbYes)
            StopRequested = true;
    }
}

// The folder must end in a backslash, since sub-folder paths are made by plain joining: "A\" and
// "B" give "A\B\". Files of a folder are added to FoundFiles before those of its sub-folders.
void fMailSrch::ScanFolder(const QString& folder) {
    pumpEvents();
    if (ScanEnded)
        return;
    const QDir dir(AppEnv::nativePath(folder));
    const QString native = dir.path() + QLatin1Char('/');
    QStringList names, paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.right(3).toLower() == u"eml") {
            names << name;
            paths << native + name;
        }
    {
        // The files are tested ahead on worker threads and taken here in their order.
        MailSearch::FileMatcher matcher(paths, m_terms);
        for (int i = 0; i < int(names.size()); ++i) {
            pumpSoon();
            if (ScanEnded)
                return;
            bool ready = false;
            bool passed = matcher.result(i, 15, ready);
            // The value of passed counts only once ready is true. Until then the same file is
            // asked for again with events run in between, so a slow file does not hold up the stop
            // button.
            while (!ready) {
                pumpEvents();
                if (ScanEnded)
                    return;
                passed = matcher.result(i, 15, ready);
            }
            if (passed)
                FoundFiles << names.at(i);
        }
    }
    // The matcher's block has closed by now, so the recursion does not keep one matcher alive per
    // folder level.
    pumpEvents();
    if (ScanEnded || !m_chkSubFolder->isChecked())
        return;
    // Every sub-folder, tmp included.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        ScanFolder(folder + sub + QLatin1Char('\\'));
        // Passes a stop up through every level of the recursion.
        if (ScanEnded)
            return;
    }
}

void fMailSrch::LoadFoundMails(const QStringList& names) {
    // Declared outside the try so that the handler can close it too.
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // Keeps only the heading row. Done after the database is opened, so a failed opening
        // leaves the former list in place.
        m_list->setRows(1);
        // The date boxes stay enabled during the scan: they are read now.
        MailSearch::IndexConditions c;
        c.custNumber = MailSrch_CustNumber;
        // With nothing selected the index is -1, which is passed on as 0, the same as the first
        // entry.
        c.attachments = m_cmbTemp->listIndex() < 0 ? 0 : m_cmbTemp->listIndex();
        c.importance = m_cmbFlg->listIndex() < 0 ? 0 : m_cmbFlg->listIndex();
        c.callType = MailSrch_CallType;
        c.fromYear = m_txtTouYY[0]->text();
        c.fromMonth = m_txtTouMM[0]->text();
        c.fromDay = m_txtTouDD[0]->text();
        c.toYear = m_txtTouYY[1]->text();
        c.toMonth = m_txtTouMM[1]->text();
        c.toDay = m_txtTouDD[1]->text();
        QStringList ids;
        ids.reserve(names.size());
        // Turns a file name into the identifier to look up: "123.EML" gives "123".
        for (const QString& name : names)
            ids << (name.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive) ? name.chopped(4) : name);
        // The callback is handed one query's records at a time; 25 names make queries of 11, 11
        // and 3. The flag is tested again at the end because AddMailRows may have returned early
        // on a stop.
        MailSearch::LookUpMails(db, StoreTables::name(QStringLiteral("メールフォルダ")), ids, c,
                                [this](ldb::Recordset& rs) {
                                    if (StopRequested)
                                        return false;
                                    if (!rs.eof())
                                        AddMailRows(rs);
                                    return !StopRequested;
                                });
        mShellKt::CloseObjects(db);
    } catch (const std::exception&) {
        mShellKt::CloseObjects(db);
        // The error ends here, so pbSrch_Click still restores the buttons; rows added before it
        // stay listed and counted.
        MsgBox::show(QStringLiteral("メールの検索に失敗しました。"), MsgBox::vbCritical, QStringLiteral("検索失敗"), this);
    }
}

// Starts at the record the set stands on, without moving to the first. On a stop the current
// record is not added.
void fMailSrch::AddMailRows(ldb::Recordset& rs) {
    for (; !rs.eof(); rs.moveNext()) {
        if (CheckStop())
            return;
        AddMailRow(rs);
    }
}

void fMailSrch::AddMailRow(ldb::Recordset& rs) {
    FlexGrid* g = m_list;
    const ImageList& pictures = mMail::MailPictures();
    // The old row count is the index of the new row: with just the heading it is 1.
    const int row = g->Rows();
    g->setRows(row + 1);
    const auto set = [g, row](const char16_t* key, const QString& text) {
        g->setTextMatrix(row, g->ColIndex(QString::fromUtf16(key)), text);
    };
    const QString goid = fieldText(rs, u"GOID");
    QString subject = fieldText(rs, u"件名");
    subject.remove(u'\t').remove(QChar(0));
    const bool pin = rs[u"PIN"].toBool();
    // A null flag becomes -1 to keep it apart from 0, which sets the row in bold below.
    const qint64 flag = rs[u"フラグ"].isNull() ? -1 : rs[u"フラグ"].toLong();
    set(u"差出人", fieldText(rs, u"差出人"));
    set(u"件名", subject);
    set(u"日時", fieldText(rs, u"受信日"));
    set(u"GOID", goid);
    set(u"保存フォルダ", fieldText(rs, u"保存フォルダ"));
    set(u"アドレス", fieldText(rs, u"アドレス"));
    set(u"フラグ", fieldText(rs, u"フラグ"));
    set(u"顧客番号", fieldText(rs, u"顧客番号"));
    set(u"旗", pin ? QStringLiteral("True") : QStringLiteral("False"));
    g->setRowData(row, goid);
    const int no = g->ColIndex(QStringLiteral("No"));
    if (const QString key = mMail::MailStatePicture(flag); !key.isEmpty())
        g->setCellPicture(row, no, pictures.picture(key), kCentre);
    if (pin)
        g->setCellPicture(row, g->ColIndex(QStringLiteral("PIN")), pictures.picture(QStringLiteral("PIN")), kCentre);
    // 1 shows the HIGH picture and 5 the LOW one; other values leave the cell without a picture.
    const qint64 importance = rs[u"重要度"].toLong();
    if (importance == 1 || importance == 5)
        g->setCellPicture(row, g->ColIndex(QStringLiteral("重要度")),
                          pictures.picture(importance == 1 ? QStringLiteral("HIGH") : QStringLiteral("LOW")), kCentre);
    if (rs[u"添付ファイル数"].toLong() > 0)
        g->setCellPicture(row, g->ColIndex(QStringLiteral("添付")), pictures.picture(QStringLiteral("ATTECHMENT")), kCentre);
    // Bold starts at the No column but never before column 1, so column 0 keeps its font.
    if (flag == 0)
        for (int c = qMax(1, no); c < g->Cols(); ++c)
            g->setCellFontBold(row, c, true);
}
