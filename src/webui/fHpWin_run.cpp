// The website output run of fHpWin: phase A (preparations), the mode branch, the
// full deletions (B) or the updated-only selection (B'), the generation (G), the
// finish (D) with the uploads, the operation log, the marks and the history row, and
// the closing path E of a cancel or an error; the automatic start by the timer and
// the cancel button.
#include "webui/fHpWin.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_events.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLock.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/IHpSiteGenerators.h"
#include "web/area/StoredCondition.h"
#include "web/expert/cHpExpert.h"
#include "web/SiteFiles.h"
#include "webui/upload/FtpClientStart.h"

namespace {

const QString kOutputTitle = QStringLiteral("出力中止");

// Leaves the run through the closing path without an error (a cancel, the member
// files question answered No, nothing changed in an updated-only run).
struct RunLeft {};

void letEventsRun() { QCoreApplication::processEvents(); }

QString htmlPath(const QString& relative) { return AppFolder() + QStringLiteral("Html\\") + relative; }

bool existsApp(const QString& systemPath) { return QFileInfo::exists(AppEnv::nativePath(systemPath)); }

// Deletes the files of a folder whose names match the pattern, read-only files too.
void deleteMatching(const QString& folderSystemPath, const QString& pattern) {
    SiteFiles::deleteMatching(folderSystemPath, pattern, SiteFiles::Deletion::Forced, QStringLiteral("fHpWin.pbHPout_Click"));
}

} // namespace

// ---- the marks and the history ----

namespace {

// The value a run gives the marks it takes at its start. Writers store 1, so a mark set
// again while the run goes on no longer holds it and survives the run's clearing; -1 is
// Jet's True, so every reader (物件情報更新<>0) still sees a taken mark as set.
constexpr qint64 kTakenMark = -1;

// The numbers from..from+chunk of the list as SQL text ("1,2,3").
QString numbersIn(const QList<qint64>& numbers, qsizetype from, qsizetype chunk) {
    QStringList list;
    for (qsizetype i = from; i < std::min(numbers.size(), from + chunk); ++i)
        list << QString::number(numbers[i]);
    return list.join(u',');
}

} // namespace

const std::array<fHpWin::MarkTable, 3>& fHpWin::markTables() {
    static const std::array<MarkTable, 3> tables{{{u"T_取扱物件", u"物件番号", u"物件情報更新", &Marks::live},
                                                  {u"T_不要物件", u"物件番号", u"物件情報更新", &Marks::held},
                                                  {u"棟マスタ", u"棟番号", u"棟情報更新", &Marks::buildings}}};
    return tables;
}

fHpWin::Marks fHpWin::readMarks(ldb::Database& db) {
    Marks m;
    // The marks are read and taken in one change, so exactly the marks read are taken.
    ldb::Transaction tx(db);
    for (const MarkTable& t : markTables()) {
        const QString table = QString::fromUtf16(t.table), key = QString::fromUtf16(t.key), mark = QString::fromUtf16(t.mark);
        QList<QPair<qint64, qint64>>& into = m.*t.found;
        for (ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + key + u',' + mark + QStringLiteral(" FROM ") + table
                                                      + QStringLiteral(" WHERE ") + mark + QStringLiteral("<>0"),
                                                  ldb::RecordsetKind::ForwardOnly);
             !rs.eof(); rs.moveNext())
            into.append({rs[0].toLong(), rs[1].toLong()});
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + mark + u'=' + QString::number(kTakenMark)
                   + QStringLiteral(" WHERE ") + mark + QStringLiteral("<>0"));
    }
    for (ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,削除日 FROM 削除履歴マスタ"),
                                              ldb::RecordsetKind::ForwardOnly);
         !rs.eof(); rs.moveNext())
        m.removals.append({rs[0].toLong(), rs[1].text()});
    tx.commit();
    return m;
}

void fHpWin::releaseMarks(ldb::Database& db, const Marks& marks) {
    // Each taken mark no one set again gets back the value read at the start.
    constexpr qsizetype kChunk = 500;
    ldb::Transaction tx(db);
    for (const MarkTable& t : markTables()) {
        QMap<qint64, QList<qint64>> byValue;
        for (const auto& [number, value] : marks.*t.found)
            byValue[value] << number;
        for (auto it = byValue.cbegin(); it != byValue.cend(); ++it)
            for (qsizetype from = 0; from < it.value().size(); from += kChunk)
                db.execute(QStringLiteral("UPDATE ") + QString::fromUtf16(t.table) + QStringLiteral(" SET ") + QString::fromUtf16(t.mark)
                           + u'=' + QString::number(it.key()) + QStringLiteral(" WHERE ") + QString::fromUtf16(t.mark) + u'='
                           + QString::number(kTakenMark) + QStringLiteral(" AND ") + QString::fromUtf16(t.key)
                           + QStringLiteral(" IN (") + numbersIn(it.value(), from, kChunk) + u')');
    }
    tx.commit();
}

void fHpWin::releaseTakenMarks() {
    if (!m_marksTaken)
        return;
    m_marksTaken = false;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        releaseMarks(db, m_takenMarks);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // A mark left taken still reads as set: the next run makes its pages again.
        Logger().WarnOut(QStringLiteral("pbHPout_Click: 更新印の戻し"), e.number(), e.description(), e.source());
    }
}

void fHpWin::clearMarks(ldb::Database& db, const Marks& marks, const QDateTime& start) {
    // Only the marks the run took at its start are cleared, each while it is still taken:
    // a mark set again while the run was going on stays for the next run. The keys go into
    // the statements as numbers, a few hundred at a time; the history row belongs to the
    // same change.
    constexpr qsizetype kChunk = 500;
    ldb::Transaction tx(db);
    for (const MarkTable& t : markTables()) {
        QList<qint64> numbers;
        for (const auto& found : marks.*t.found)
            numbers << found.first;
        for (qsizetype from = 0; from < numbers.size(); from += kChunk)
            db.execute(QStringLiteral("UPDATE ") + QString::fromUtf16(t.table) + QStringLiteral(" SET ") + QString::fromUtf16(t.mark)
                       + QStringLiteral("=0 WHERE ") + QString::fromUtf16(t.mark) + u'=' + QString::number(kTakenMark)
                       + QStringLiteral(" AND ") + QString::fromUtf16(t.key) + QStringLiteral(" IN (") + numbersIn(numbers, from, kChunk)
                       + u')');
    }
    QMap<QString, QList<qint64>> byDate;
    for (const auto& [number, date] : marks.removals)
        byDate[date] << number;
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it)
        for (qsizetype from = 0; from < it.value().size(); from += kChunk)
            db.execute(QStringLiteral("DELETE FROM 削除履歴マスタ WHERE 削除日=? AND 物件番号 IN (") + numbersIn(it.value(), from, kChunk)
                           + u')',
                       {it.key()});
    db.execute(QStringLiteral("INSERT INTO HP出力履歴 (出力日) VALUES (?)"),
               {VbFormat::Format(start, u"yyyy/mm/dd hh:nn:ss")});
    tx.commit();
}

QDateTime fHpWin::GetLastOutputDate() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QDateTime last;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(出力日) AS 最新出力日 FROM HP出力履歴"),
                                             ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            const QVariant v = rs[u"最新出力日"].value();
            if (v.typeId() == QMetaType::QDateTime)
                last = v.toDateTime();
            else if (!rs[u"最新出力日"].isNull())
                last = VbDate::CDate(v.toString()).value_or(QDateTime());
        }
        rs.close();
    }
    mShellKt::CloseObjects(db);
    return last.isValid() ? last : QDateTime(QDate(1985, 1, 1), QTime(0, 0));
}

QString fHpWin::ElapsedText(double milliseconds) {
    const auto decimal = [](double value) {
        QString t = QString::number(value, 'f', 3);
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t;
    };
    const qint32 whole = qint32(qRound64(milliseconds));
    QString text = QStringLiteral("経過時間：");
    if (whole >= 60000)
        text += QString::number(whole / 60000) + QStringLiteral("分") + decimal((whole % 60000) / 1000.0);
    else
        text += decimal(milliseconds / 1000.0);
    return text + QStringLiteral("秒");
}

// ---- window procedures of the run ----

bool fHpWin::CheckCancel() {
    letEventsRun();
    if (!m_cancelRequest)
        return false;
    ShowCancelled();
    return true;
}

void fHpWin::ShowCancelled() {
    MsgBox::show(QStringLiteral("アップロードを中止しました。"), MsgBox::vbInformation, kOutputTitle, this);
    pbCancel->hide();
    enableOptions(true);
    setBusy(false);
    setRunText(QString());
    setFileText(QString());
    m_cancelRequest = false;
    Html::SetOutputCancel(0);
    Html::SetPhOutputCancel(false);
}

void fHpWin::pbCancel_Click() {
    if (MsgBox::show(QStringLiteral("アップロードを中止しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     kOutputTitle, this)
        != MsgBox::vbYes)
        return;
    m_cancelRequest = true;
    Html::SetOutputCancel(-1);
    Html::SetPhOutputCancel(true);
    pbCancel->hide();
    setRunText(QStringLiteral("中止処理中..."));
}

void fHpWin::MakeMemberGif() {
    const QString gif = htmlPath(QStringLiteral("option\\member.gif"));
    if (existsApp(gif))
        return;
    const QString bmp = htmlPath(QStringLiteral("option\\member.bmp"));
    try {
        QDir().mkpath(AppEnv::nativePath(htmlPath(QStringLiteral("option"))));
        // The mark is saved as a bitmap, read back and written in GIF form.
        const QImage mark = picMember->pixmap().toImage();
        if (mark.isNull() || !mark.save(AppEnv::nativePath(bmp), "BMP"))
            throw VbError(75, VbError::describe(75), QStringLiteral("fHpWin.MakeMemberGif"));
        QImage image;
        if (!image.load(AppEnv::nativePath(bmp)))
            throw VbError(481, VbError::describe(481), QStringLiteral("fHpWin.MakeMemberGif"));
        // The bitmap keeps no transparency: the mark's own alpha goes into the GIF.
        if (mark.hasAlphaChannel())
            image = mark;
        if (!PictureOps::saveGif(image, AppEnv::nativePath(gif), QStringLiteral("fHpWin.MakeMemberGif")))
            throw VbError(481, VbError::describe(481), QStringLiteral("fHpWin.MakeMemberGif"));
        QFile::remove(AppEnv::nativePath(bmp));
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("MakeMemberGif"), e.number(), e.description(), e.source());
        QFile::remove(AppEnv::nativePath(bmp));
        throw;
    }
}

void fHpWin::DeletePictureTables() {
    if (existsApp(htmlPath(QStringLiteral("option\\picturetable.htm"))))
        deleteMatching(htmlPath(QStringLiteral("option")), QStringLiteral("picturetable*.htm"));
}

void fHpWin::DeleteTouPages(ldb::Recordset& buildings) {
    if (!buildings.eof()) {
        buildings.moveLast();
        buildings.moveFirst();
    }
    for (; !buildings.eof(); buildings.moveNext()) {
        letEventsRun();
        const QString page = htmlPath(QStringLiteral("g\\syousai\\")) + buildings[u"棟番号"].text() + QStringLiteral("dat.html");
        if (existsApp(page))
            QFile::remove(AppEnv::nativePath(page));  // a read-only page stays
    }
    buildings.close();
    AppEnv::makeAppFolderCurrent();
}

void fHpWin::ConvertUpdatedPhPictures(const QDateTime& since) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QList<qint64> numbers;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,種別,物件情報更新 FROM T_取扱物件 WHERE 物件情報更新<>0"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            numbers << rs[u"物件番号"].toLong();
    }
    for (const qint64 number : numbers) {
        letEventsRun();
        if (m_cancelRequest)
            break;
        RefreshPhPictures(std::int32_t(number), since);
    }
    mShellKt::CloseObjects(db);
}

void fHpWin::RefreshPhPictures(std::int32_t bukkenNo, const QDateTime& since) {
    for (int slot = 1; slot <= 27; ++slot) {
        if (slot == 3 || slot == 9 || slot == 10)
            continue;
        const QString path = ImageObject().ImagePath(bukkenNo, slot, 0, PublishFlag::Yes, 0);
        const QFileInfo picture(AppEnv::nativePath(path));
        if (picture.exists()) {
            if (picture.lastModified() > since)
                ConvertMobilePicture(path, slot);
        } else {
            const QString copy = htmlPath(QStringLiteral("PhHtml\\") + QString::number(slot) + u'\\') + picture.fileName();
            if (existsApp(copy))
                QFile::remove(AppEnv::nativePath(copy));
        }
    }
}

// ---- states of the window during a run ----

void fHpWin::setBusy(bool busy) {
    if (!busy)
        showPendingStatusTexts();  // what a box or the idle window shows is the latest
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void fHpWin::enableOptions(bool enabled) {
    frmHide->setEnabled(enabled);
    for (QMenu* m : {mnuHPOption, mnuHPChange, mnuFile})
        m->menuAction()->setEnabled(enabled);
}

fHpWin::Mode fHpWin::selectedMode() const {
    if (opPc->isChecked())
        return Mode::Pc;
    if (opNonUpLoad->isChecked())
        return Mode::NonUpLoad;
    if (OpNewUp->isChecked())
        return Mode::NewUp;
    return Mode::Hp;
}

QString fHpWin::nextUpdateText() const {
    if (OpUpDate[1]->isChecked())
        return TxUpDate->text().isEmpty() ? QStringLiteral("false") : TxUpDate->text();
    if (OpUpDate[2]->isChecked())
        return dtpOutput->date().isValid() ? VbFormat::Format(dtpOutput->date(), strDateFormat) : QStringLiteral("false");
    return QString();
}

bool fHpWin::kindDisplayed(int kind) const { return HpKindShown(kind); }

// ---- the run ----

void fHpWin::pbHPout_Click() {
    // The run lets events through: a second start (the timer, a menu key) while it is
    // going on is refused.
    if (m_running)
        return;
    m_running = true;
    try {
        runOutput();
    } catch (...) {
        m_running = false;
        throw;
    }
    m_running = false;
}

void fHpWin::runOutput() {
    Html::IHpSiteGenerators& gen = Html::CurrentSiteGenerators();
    const Mode mode = selectedMode();
    bool errorShown = false;
    try {
        m_unlisted.clear();
        Html::ClearSkippedSavedSearches();
        // A1. Start time, last output date and the marks this run will clear.
        const QDateTime start = Clock::now();
        const QDateTime lastOutput = GetLastOutputDate();
        Marks marks;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            marks = readMarks(db);
            mShellKt::CloseObjects(db);
        }
        m_takenMarks = marks;
        m_marksTaken = true;
        // A2. The member area's access file.
        if (HpGeneralSetting.AttestMode == 1) {
            const QString access = htmlPath(QStringLiteral("kaiin\\.htaccess"));
            if (!existsApp(access) || !gen.ConfirmMemberAuthFile(access)) {
                if (MsgBox::show(QStringLiteral("会員認証ファイルが見つかりません。処理を続行しますか？"),
                                 MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("出力確認"), this)
                    != MsgBox::vbYes) {
                    releaseTakenMarks();
                    return;  // nothing changed, the window as it was
                }
            }
        }
        // A temporary file of a page write a killed run left beside its page goes before
        // anything is written or sent; the walk over the site runs on a thread.
        int removed = 0;
        mShellKt::RunServed([&removed] { removed = SiteFiles::removeUnfinishedWrites(htmlPath(QString())); });
        if (removed > 0)
            Logger().InfoOut(QStringLiteral("pbHPout_Click: 書きかけの一時ファイルを削除しました（%1 件）").arg(removed));
        // A3 - A5.
        gen.LogAuthFiles(QStringLiteral("ホームページファイル作成前"));
        setBusy(true);
        m_cancelRequest = false;
        Html::SetOutputCancel(0);
        Html::SetPhOutputCancel(false);
        const bool ctrlHeld = CtrlKeyDown();

        // A7 - A13.
        MakeMemberGif();
        MakeKiboScriptFile();
        MakeComInfoScriptFile();
        ConfirmScriptFile();
        const QString nextUpdate = nextUpdateText();
        if (HpGeneralSetting.MakeChange == 1)
            FuncChangeHpProcess();
        DeletePictureTables();
        deleteMatching(htmlPath(QStringLiteral("option\\resize")), QStringLiteral("*"));
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            QList<qint64> lists;
            for (ldb::Recordset rs = db.openRecordset(cHpExpert::SetsQuery(), ldb::RecordsetKind::Snapshot);
                 !rs.eof(); rs.moveNext())
                lists << rs[u"ID"].toLong();
            mShellKt::CloseObjects(db);
            for (int n = 0; n < lists.size(); ++n)
                ConfirmHpExpert(lists[n], n);
        }
        QDir().mkpath(AppEnv::nativePath(htmlPath(QStringLiteral("9"))));

        // A14. Running.
        enableOptions(false);
        setBusy(true);
        // A tenth of a second for the disabled options to paint, then the events waiting run.
        repaint();
        mShellKt::WaitSeconds(0.1f);
        letEventsRun();
        pbCancel->show();
        const qint64 startTick = TickCount();
        ImageObject().setSymbolIndex(-1);

        if (mode != Mode::NonUpLoad) {
            bool updatedOnly = false;
            if (mode == Mode::NewUp) {
                bool changed = false;
                if (!phaseUpdatedOnly(changed))
                    throw RunLeft{};
                if (!changed) {
                    StartPellorinCsvMake();
                    MsgBox::show(QStringLiteral("物件情報が更新された物件が見当たりません。"), MsgBox::vbExclamation,
                                 QStringLiteral("HP出力"), this);
                    throw RunLeft{};
                }
                updatedOnly = true;
            } else if (!phaseFullDeletions(lastOutput)) {
                throw RunLeft{};
            }
            if (!phaseGeneration(updatedOnly, nextUpdate, lastOutput))
                throw RunLeft{};
        }
        phaseFinish(mode, start, marks, ctrlHeld, startTick);
        return;
    } catch (const RunLeft&) {
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        const auto* app = dynamic_cast<const AppError*>(&e);
        MsgBox::show(QStringLiteral("ホームページ出力中にエラーが発生しました。\nホームページ出力を中断します。\n\nErrNumber：")
                         + QString::number(info.number) + QStringLiteral("\nErrDescription：") + info.description,
                     MsgBox::vbCritical, QStringLiteral("ホームページ出力エラー"), this);
        Logger().WarnOut(QStringLiteral("pbHPout_Click"), info.number, info.description, app ? app->source() : QString());
        errorShown = true;
    }
    (void)errorShown;
    closingPath();
}

void fHpWin::closingPath() {
    releaseTakenMarks();
    // The generators' run state goes with its database handle.
    Html::ResetRun();
    pbCancel->hide();
    enableOptions(true);
    setBusy(false);
}

void fHpWin::findUnlistedProperties() {
    m_unlisted.clear();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        m_unlisted = Html::UnlistedProperties(db);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("pbHPout_Click: 一覧ページに載らない物件の確認"), e.number(), e.description(), e.source());
        m_unlisted.clear();
    }
    for (const Html::UnlistedProperty& p : m_unlisted)
        Logger().WarnOut(QStringLiteral("pbHPout_Click: 一覧ページに載らない公開物件 物件番号 ") + QString::number(p.number)
                         + QStringLiteral("：") + p.reason);
}

QString fHpWin::unlistedText() const {
    QStringList notes;
    if (!m_unlisted.isEmpty())
        notes << QStringLiteral("次の公開物件はホームページのどの物件一覧にも載っていません。\n\n") + Html::UnlistedPropertiesText(m_unlisted)
                     + QStringLiteral("\n\n物件登録の内容とホームページ基本設定を確かめてください。");
    // A saved search the writers had to leave out is not a failure of the run, but the
    // office is told which page is missing.
    const QString skipped = Html::SkippedSavedSearchesText();
    if (!skipped.isEmpty())
        notes << skipped;
    return notes.join(QStringLiteral("\n\n"));
}

bool fHpWin::phaseFullDeletions(const QDateTime& lastOutput) {
    Html::IHpSiteGenerators& gen = Html::CurrentSiteGenerators();
    setRunText(QStringLiteral("前データ削除中・・・"));
    if (CheckCancel())
        return false;
    HtmlDel();
    if (CheckCancel())
        return false;
    PhHtmlDel();
    if (CheckCancel())
        return false;
    if (HpGeneralSetting.Cellular == 1 && OpPicConv[2]->isChecked())
        PhPicDelRemoved(lastOutput);
    else
        PhPicDel();
    if (CheckCancel())
        return false;
    gen.DeleteDataFile();
    if (CheckCancel())
        return false;
    setRunText(QStringLiteral("CSS作成中・・・"));
    gen.MakeCSS(1);
    const bool search = HpKyojyu[0].SearchCgi == 1 || HpKyojyu[1].SearchCgi == 1 || HpJigyo[0].SearchCgi == 1
                        || HpJigyo[1].SearchCgi == 1 || HpChusya[0].SearchCgi == 1;
    if (search)
        MakeSearchCGIData();
    return true;
}

bool fHpWin::phaseUpdatedOnly(bool& changed) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    changed = false;
    for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
        ldb::Recordset candidates = db.openRecordset(
            QStringLiteral("SELECT 公開オプション,物件分類,種別,種目コード,特選コード,物件番号,物件情報更新,"
                           "沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,駅名,駅名2,駅名3,HP公開 FROM ")
                + table + QStringLiteral(" WHERE 物件情報更新<>0"),
            ldb::RecordsetKind::Snapshot);
        ldb::Recordset removals = db.openRecordset(QStringLiteral("SELECT * FROM 削除履歴マスタ"), ldb::RecordsetKind::Snapshot);
        if (!candidates.eof() || !removals.eof()) {
            changed = true;
            setRunText(QStringLiteral("前データ削除中・・・"));
            if (!candidates.eof())
                NewUpLoadDelete(candidates, db);
            if (CheckCancel())
                return false;
            if (!removals.eof())
                NewUpLoadDelete(removals, db);
        }
        candidates.close();
        removals.close();
    }
    ldb::Recordset buildings =
        db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟情報更新 <> 0"), ldb::RecordsetKind::Snapshot);
    if (!buildings.eof()) {
        changed = true;
        if (CheckCancel())
            return false;
        DeleteTouPages(buildings);
    }
    mShellKt::CloseObjects(db);
    return true;
}

bool fHpWin::phaseGeneration(bool updatedOnly, const QString& nextUpdate, const QDateTime& lastOutput) {
    Html::IHpSiteGenerators& gen = Html::CurrentSiteGenerators();
    const bool templates = HpGeneralSetting.Design == 1;
    const bool members = HpGeneralSetting.AttestMode == 1;
    gen.BeginRun(updatedOnly, nextUpdate);

    // G1.
    gen.MakeEstCountJS();

    // The lists of each shown kind, public then member area; the text says what is
    // being made. False when the user cancels.
    static const char16_t* const kKinds[] = {u"居住用", u"事業用", u"駐車場"};
    auto eachList = [&](const QString& what, const auto& make) {
        for (int area = 0; area <= 1; ++area) {
            if (area == 1 && !members)
                break;
            for (std::int16_t kind = 0; kind <= 2; ++kind) {
                if (!kindDisplayed(kind))
                    continue;
                if (CheckCancel())
                    return false;
                setRunText((area == 1 ? QStringLiteral("会員") : QString()) + QString::fromUtf16(kKinds[kind]) + what);
                make(area == 1, kind);
            }
        }
        return true;
    };

    // G2 - G7: the station lists.
    if (!eachList(QStringLiteral("データ変換中・・・"), [&](bool member, std::int16_t kind) {
            if (templates)
                gen.MakeHtmlCT(member, kind, nextUpdate, updatedOnly);
            else
                gen.MakeHtml(member, kind, nextUpdate, updatedOnly);
        }))
        return false;

    // G8: the area lists.
    if (HpGeneralSetting.AreaList == 1
        && !eachList(QStringLiteral("エリア別データ変換中・・・"), [&](bool member, std::int16_t kind) {
               if (templates)
                   gen.MakeAreaHtmlCT(member, kind, nextUpdate, updatedOnly);
               else
                   gen.MakeAreaHtml(member, kind, nextUpdate, updatedOnly);
           }))
        return false;

    // G9: the mobile site.
    if (HpGeneralSetting.Cellular == 1) {
        if (CheckCancel())
            return false;
        setRunText(QStringLiteral("携帯用HP変換中・・・"));
        setFileText(QString());
        if (OpPicConv[0]->isChecked())
            FindFolderJpeg();
        else if (OpPicConv[2]->isChecked())
            ConvertUpdatedPhPictures(lastOutput);
        bool flag = updatedOnly;
        gen.phMakeHtml(nextUpdate, flag);
    }

    // G10: the slideshow.
    if (HpGeneralSetting.UseFlashPage == 1) {
        if (CheckCancel())
            return false;
        letEventsRun();
        setRunText(QStringLiteral("Flashデータ出力中・・・"));
        MakeHpFlash();
    }

    // G11: the building pages, without cancel checks between them.
    if (HpGeneralSetting.MakeTouPage != 0) {
        if (CheckCancel())
            return false;
        Html::RunState& r = Html::Run();
        r.BuildingPageRun = true;
        for (std::int16_t kind = 0; kind <= 2; ++kind) {
            setRunText(QStringLiteral("棟") + QString::fromUtf16(kKinds[kind]) + QStringLiteral("データ変換中・・・"));
            gen.MakeTouHtml(false, kind, nextUpdate, updatedOnly);
        }
        for (std::int16_t kind = 0; kind <= 2; ++kind) {
            setRunText(QStringLiteral("棟") + QString::fromUtf16(kKinds[kind]) + QStringLiteral("(スマートフォン)データ変換中・・・"));
            if (kind == 0)
                gen.MakeTouCssPh();
            gen.MakeTouHtmlPh(false, kind, nextUpdate, updatedOnly);
        }
        r.BuildingPageRun = false;
    }

    findUnlistedProperties();

    // G12. The pages of the run go to the disk once, on a thread: the window keeps
    // answering (input held) while the disk takes its time.
    const QString pages = AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html")));
    mShellKt::RunServed([&pages] { SafeFile::syncFileSystem(pages); }, true);
    Html::ResetRun();
    pbStop->hide();
    pbReStart->hide();
    pbCancel->hide();
    // A cancel asked for during the last step: the pages may be incomplete, so nothing
    // is uploaded and no mark is cleared.
    return !CheckCancel();
}

void fHpWin::phaseFinish(Mode mode, const QDateTime& start, const Marks& marks, bool ctrlHeld, qint64 startTick) {
    Html::IHpSiteGenerators& gen = Html::CurrentSiteGenerators();
    // D1, D2.
    gen.LogAuthFiles(QStringLiteral("ホームページファイル作成後"));
    StartPellorinCsvMake();

    // D3. The uploads; while the zip upload is chosen only their texts appear. A target
    // that is not uploaded is named to the user at the end, with its reason.
    QStringList notUploaded;
    QStringList notUploadedTargets;
    if (mode != Mode::Pc) {
        const bool zip = chkZipUpload->isChecked();
        const auto transfer = [&](const QString& text, const QString& host, int target, const QString& what) {
            letEventsRun();
            setRunText(text);
            if (!zip) {
                const QString reason = FtpHtml(host, target);
                if (!reason.isEmpty()) {
                    notUploaded << FtpClientStart::notUploadedLine(what, reason);
                    notUploadedTargets << what;
                }
            }
            letEventsRun();
            setRunText(QStringLiteral("転送終了"));
        };
        if (mode != Mode::NonUpLoad || !ctrlHeld)
            transfer(QStringLiteral("転送中・・・"), QStringLiteral("@kelto2000"), 0, QStringLiteral("ホームページ"));
        if (HpKyojyu[0].SearchCgi == 1 || HpKyojyu[1].SearchCgi == 1 || HpJigyo[0].SearchCgi == 1 || HpJigyo[1].SearchCgi == 1)
            transfer(QStringLiteral("検索CGIデータ転送中・・・"), QStringLiteral("kelto_search"), 1, QStringLiteral("検索CGIデータ"));
        if (HpGeneralSetting.UseFlashPage == 1)
            transfer(QStringLiteral("Flashデータ転送中・・・"), QStringLiteral("kelto_flash"), 2, QStringLiteral("Flashデータ"));
    }
    const bool uploaded = notUploaded.isEmpty();

    // D4, D5. The elapsed time and the operation log (a run with a target not uploaded
    // says so and which).
    const qint64 elapsed = TickCount() - startTick;
    QString modeText;
    switch (mode) {
    case Mode::Hp: modeText = QStringLiteral("通常出力"); break;
    case Mode::NewUp: modeText = QStringLiteral("更新分のみ出力"); break;
    case Mode::NonUpLoad: modeText = QStringLiteral("更新しないで出力"); break;
    case Mode::Pc: modeText = QStringLiteral("パソコンに出力"); break;
    }
    // The first record of a month makes the month's file, a wait for the disk and for
    // its password: made ahead on a thread (a failure is met and shown by the record).
    if (mLogData::LoggingOn)
        mShellKt::RunServed([] { mLogData::PrepareMonthFile(); }, true);
    mLogData::Write(QStringLiteral("ＨＰ出力"), QStringLiteral("ＨＰアップロード"), modeText,
                    mode == Mode::Pc ? ElapsedText(double(elapsed)) : QString(),
                    uploaded ? QString() : QStringLiteral("未アップロード：") + notUploadedTargets.join(u'、'));
    // Each closing step waits for the disk: the window answers between them.
    letEventsRun();

    // D6. The stop button goes in every mode: the "更新しないで出力" mode passes no
    // generation phase that would hide it.
    pbCancel->hide();
    enableOptions(true);
    setBusy(false);
    AppEnv::makeAppFolderCurrent();

    // D7, D8. The marks found at the start and the history row, in one change; the
    // marks stay while a target was not uploaded, so the next run makes those pages again.
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        if (!uploaded)
            releaseTakenMarks();
        clearMarks(db, uploaded ? marks : Marks{}, start);
        mShellKt::CloseObjects(db);
        m_marksTaken = false;
    }
    // The options are enabled again since D6: paints and timers run here, a click waits
    // until the run has ended (D9 reads the ZIP choice the run was made with).
    mShellKt::LetEventsRun();

    // D9.
    if (chkZipUpload->isChecked()) {
        if (mode != Mode::Pc)
            StartZipUpload();
    } else if (uploaded) {
        WriteLastUpload(start);
    }

    const QString unlisted = unlistedText();
    if (!uploaded) {
        // The window stays open for the host settings (オプション).
        m_running = false;
        MsgBox::show(FtpClientStart::notUploadedText(notUploaded)
                         + QStringLiteral("\n\n更新された物件の印は次の出力まで残ります。設定を確かめてから、もう一度出力してください。")
                         + (unlisted.isEmpty() ? QString() : QStringLiteral("\n\n") + unlisted),
                     MsgBox::vbExclamation, QStringLiteral("ＨＰ出力"), this);
        return;
    }
    if (!unlisted.isEmpty())
        MsgBox::show(unlisted, MsgBox::vbExclamation, QStringLiteral("ＨＰ出力"), this);

    // D10.
    HpOutput::LayoutChanged = false;
    m_running = false;
    close();
}

// ---- the automatic output ----

void fHpWin::Timer1_Timer() {
    const int hour = cmbAutoTime->currentData().toInt();
    if (cmbAutoTime->currentIndex() < 0 || hour < 0)
        return;
    Timer1->setInterval(60000);
    const QDateTime now = Clock::now();
    // A tick inside another window's write transaction (a run letting events run) starts
    // the output once that transaction has ended, never inside it.
    if (now.time().hour() == hour && now.time().minute() == 0 && !m_running)
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("Timer1_Timer"), [this] {
            if (!m_running)
                pbHPout_Click();
        });
}
