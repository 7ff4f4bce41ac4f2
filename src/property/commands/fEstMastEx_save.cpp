// fEstMastEx: the save command of the property register (BukkenTouroku).
//
// Order of a save: the rights check, the number check, today's 登録日 for a new or
// copied property, the input check (CheckInputDates, skipped by the kind change), a new
// number for a new or copied property (taken before the transaction, so a failed save
// never gives it back), the questions (rent history, a copy's map row), then one
// transaction on the window's handle: the row (moved between the two property tables
// when the class crosses 0), the rebuild records, the image rows' flags, the class
// history, the rent history with its send flags, the building link of a kind change,
// a copy's map row and image rows. The operation log, the image files, the documents
// folder, the list and the reference values follow the commit, so a rolled-back save
// leaves none of them. A failure rolls back, refreshes the list and keeps the input.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_lookups.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"

namespace {

const QString kCaption = QStringLiteral("物件マスタ");
const QString kSaveTitle = QStringLiteral("物件情報登録");
const QString kRefused = QStringLiteral("権限なし");
constexpr unsigned int kHasHistory = 0x00FFFF; // RGB FFFF00
constexpr unsigned int kNoBuilding = 0xE0E0E0; // RGB E0E0E0

std::function<void(const fEstMastEx::ImageFileStep&)>& imageFileHook() {
    static std::function<void(const fEstMastEx::ImageFileStep&)> hook;
    return hook;
}

unsigned int buttonFace() {
    const QColor face = QApplication::palette().color(QPalette::Button);
    return VbControl::bgr(face.red(), face.green(), face.blue());
}

QString shortDate() { return Clock::today().toString(QStringLiteral("yy/MM/dd")); }

QString amount(double value) { return mShellKt::FormatComma(value, 0); }

// The map row a copy takes over from its source.
struct MapRow {
    qint32 kind = 0;
    QVariant name, comment, latitude, longitude;
    bool googlePublic = false, memberPublic = false;
};

std::optional<MapRow> readMapRow(ldb::Database& db, qint32 number) {
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number});
    RecordsetCloser close(rs);
    if (rs.eof())
        return std::nullopt;
    MapRow row;
    row.kind = qint32(rs[u"分類ID"].toLong(0));
    row.name = rs[u"名称"].value();
    row.comment = rs[u"コメント"].value();
    row.latitude = rs[u"緯度"].value();
    row.longitude = rs[u"経度"].value();
    row.googlePublic = rs[u"GoogleMap公開"].toBool();
    row.memberPublic = rs[u"会員公開"].toBool();
    return row;
}

void writeMapRow(ldb::Database& db, qint32 number, const MapRow& row) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"),
                                         ldb::RecordsetKind::Dynaset, 0, {number});
    RecordsetCloser close(rs);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs[u"物件ID"] = number;
    rs[u"分類ID"] = row.kind;
    rs[u"名称"] = row.name;
    rs[u"コメント"] = row.comment;
    rs[u"緯度"] = row.latitude;
    rs[u"経度"] = row.longitude;
    rs[u"GoogleMap公開"] = row.googlePublic;
    rs[u"会員公開"] = row.memberPublic;
    rs.update();
}

} // namespace

void fEstMastEx::recordImageMoves(FileJournal& journal, const QList<ImageFileStep>& moves) {
    try {
        for (const ImageFileStep& m : moves)
            ImageFiles::RecordPlan(journal, m.copy ? ImageFiles::CopyPlan(m.number, m.target, m.oldClass, m.newClass,
                                                                          m.oldPublish, m.newPublish, m.oldMember,
                                                                          m.newMember)
                                                   : ImageFiles::MovePlan(m.number, m.slot, m.oldClass, m.newClass,
                                                                          m.oldPublish, m.newPublish, m.oldMember,
                                                                          m.newMember));
    } catch (const VbError& e) {
        // Left to the moves after the commit, which show their failure.
        Logger().WarnOut(QStringLiteral("fEstMastEx.BukkenTouroku: image moves not recorded"), e.number(), e.description());
    }
}

void fEstMastEx::setImageFileHook(std::function<void(const ImageFileStep&)> hook) { imageFileHook() = std::move(hook); }

void fEstMastEx::runImageFileStep(const ImageFileStep& step) {
    if (imageFileHook()) {
        imageFileHook()(step);
        return;
    }
    if (step.copy)
        ImageFiles::Copy(step.number, step.target, step.oldClass, step.newClass, step.oldPublish, step.newPublish,
                         step.oldMember, step.newMember);
    else
        ImageFiles::Move(step.number, step.slot, step.oldClass, step.newClass, step.oldPublish, step.newPublish,
                         step.oldMember, step.newMember);
}

void fEstMastEx::SlotFlags(bool loaded, QList<PublishFlag>& publish, QList<qint32>& member) const {
    const std::vector<bool> up = loaded ? GetKoukaiFlagsOld() : GetKoukaiFlags();
    const std::vector<qint32> mem = loaded ? GetGazouKoukaiFlagsOld() : GetGazouKoukaiFlags();
    const qsizetype size = std::max<qsizetype>(cImageObject::ControlImageCount(), qsizetype(up.size()));
    publish = QList<PublishFlag>(size, PublishFlag::No);
    member = QList<qint32>(size, 0);
    for (size_t slot = 0; slot < up.size(); ++slot) {
        publish[qsizetype(slot)] = publishFlag(up[slot]);
        member[qsizetype(slot)] = mem[slot];
    }
}

void fEstMastEx::AgentBukkenSaveNotify() {
    if (m_masterCallType == 0 || m_owner.isNull() || m_owner->objectName() != u"fAgentMastEx")
        return;
    if (auto* agents = dynamic_cast<IEstSaveOwner*>(m_owner.data()))
        agents->setAgentBukkenSave(true);
}

void fEstMastEx::ClassHistoryShow() {
    auto* classCombo = ctl<VbComboBox>(u"cobClass"_qs);
    const qint32 no = GetBukkenNo();
    if (no <= 0)
        return;
    try {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT TOP 1 分類, 日付 FROM 物件分類変更履歴 WHERE 物件番号=? ORDER BY 日付 DESC, ID DESC"),
            ldb::RecordsetKind::Snapshot, 0, {no});
        RecordsetCloser close(rs);
        static const char16_t* const names[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
        if (rs.eof()) {
            classCombo->setToolTip(QStringLiteral("変更履歴はありません。"));
            return;
        }
        const qint64 cls = rs[u"分類"].toLong(0);
        classCombo->setToolTip(rs[u"日付"].text() + QStringLiteral(" : ")
                               + (cls >= 0 && cls < 4 ? QString::fromUtf16(names[cls]) : QString()));
    } catch (const std::exception&) {
        // the tooltip is a convenience: a failed read leaves it as it was
    }
}

bool fEstMastEx::BukkenTouroku() {
    auto* saveButton = ctl<QPushButton>(u"pbOperator"_qs, 4);
    const QString saveCaption = saveButton ? saveButton->text() : QStringLiteral("   登録");
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(saveCaption, kCaption, kRefused);
        MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical, kSaveTitle, this);
        return false;
    }
    const int state = RegisterState;
    auto* classCombo = ctl<VbComboBox>(u"cobClass"_qs);
    auto* numberBox = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    const int newClass = classCombo->listIndex();
    // The class of the stored row (the load keeps it in the combo's Tag): the class
    // command moves LoadedClass with every accepted choice, the row stays where it is
    // until this save moves it.
    const QString storedTag = classCombo->tag().trimmed();
    const int storedClass = storedTag.isEmpty() ? LoadedClass : int(VbConvert::Val(storedTag));
    const bool crossing = newClass >= 0 && (storedClass == 0) != (newClass == 0);
    const int targetClass = std::max(0, newClass);
    QList<PublishFlag> webOld, webNow;
    QList<qint32> memberOld, memberNow;
    SlotFlags(true, webOld, memberOld);
    SlotFlags(false, webNow, memberNow);
    const bool kindChanged = m_syubetu != ctl<VbComboBox>(u"cobSyubetu"_qs)->listIndex();

    if (state != 1 && GetBukkenNo() <= 0) {
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbCritical, kSaveTitle, this);
        return false;
    }
    if (state != 2)
        ctl<VbTextBox>(u"txtKDate"_qs, 3)->setText(shortDate());
    // The input check (the kind change stores the property as it stands).
    if (!KindChanged && CheckInputDates(-1) == -1)
        return false;

    auto table = [](int cls) { return QStringLiteral("std") + (cls == 0 ? u'0' : u'1'); };
    auto query = [&table](int cls) {
        cSQLEstBuilder builder;
        return builder.Utilities().GetQueryCollection(table(cls)) + QStringLiteral(" WHERE 物件番号=?");
    };
    ldb::Database db = windowDatabase();

    // The questions come before the transaction, so nobody else waits on an open one.
    auto* history = ctl<QPushButton>(u"pbHistory"_qs);
    const double rentLoaded = VbFormat::moneyValue(VbControl::tag(history));
    const double rentNow = VbFormat::moneyValue(ctl<VbTextBox>(u"txtChinryo"_qs)->text());
    const bool rentChanged = state == 2 && rentNow > 0 && rentNow != rentLoaded;
    bool recordRent = false;
    if (rentChanged && rentLoaded > 0)
        recordRent = MsgBox::show(QStringLiteral("賃料が") + amount(rentLoaded) + QStringLiteral("円 から ") + amount(rentNow)
                                      + QStringLiteral("円 に変更されています。\r\n賃料変更履歴に登録しますか？"),
                                  MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("賃料変更通知"), this)
                     == MsgBox::vbYes;
    const qint32 source = state == 3 ? GetBukkenNo() : 0;
    std::optional<MapRow> sourceMap;
    if (state == 3) {
        try {
            sourceMap = readMapRow(db, source);
        } catch (const AppError& e) {
            showError(e, errorReportBox(QStringLiteral("fEstMastEx.MapInfoCopy")));
            return false;
        }
        if (sourceMap && GoogleMapCopy == 0
            && MsgBox::show(QStringLiteral("Googleマップ情報もコピーしますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                            QStringLiteral("Googleマップ公開"), this)
                   != MsgBox::vbYes)
            sourceMap.reset();
    }

    if (state == 1 || state == 3) {
        const qint32 no = NewBukkenNo();
        if (no == -1)
            return false;
        numberBox->setTag(state == 1 ? QString::number(no) : QString::number(source));
        numberBox->setText(QString::number(no));
        if (state == 3)
            for (int i = 0; i < 2; ++i) {
                auto* date = ctl<VbTextBox>(u"txtKDate"_qs, i);
                if (!date->text().isEmpty())
                    date->setTag(date->text());
                date->setText(QString());
            }
        VbControl::setBackColor(ctl<QWidget>(u"pbOperator"_qs, 12), kNoBuilding);
    } else {
        numberBox->setTag(numberBox->text());
    }
    const qint32 no = GetBukkenNo();
    // The picture moves of a stored property whose class or slot flags changed (and a
    // copy's picture copy, added in the transaction): recorded in the journal with the
    // save, done after its commit (else at the next start).
    QList<ImageFileStep> moves;
    if (state == 2) {
        ImageFileStep step{false, no, -1, 0, storedClass, targetClass, webOld, webNow, memberOld, memberNow};
        if (crossing) {
            moves << step;
        } else {
            const qsizetype last = std::min(webNow.size(), webOld.size());
            for (qsizetype slot = 0; slot < last; ++slot) {
                if (slot == 0 || slot == 3 || slot == 9)
                    continue;
                if (webNow[slot] != webOld[slot] || memberNow[slot] != memberOld[slot]) {
                    step.slot = qint32(slot);
                    moves << step;
                }
            }
        }
    }
    FileJournal journal(db, FileJournal::kMainTable);
    bool saved = false;
    WaitPointer wait;  // every end of the save from here on restores the pointer
    try {
        ldb::Transaction tx(db);
        auto fail = [&] { tx.rollback(); };
        // The boxes of the save follow its rollback.
        ldb::Workspace* const ws = DeferredMessage::workspaceOf(db);
        bool ok = true;
        if (state == 2) {
            if (crossing) {
                // The row moves to the other table: the old one is recorded and deleted first.
                ldb::Recordset old = db.openRecordset(query(storedClass), ldb::RecordsetKind::Dynaset, 0, {no});
                if (old.eof()) {
                    old.close();
                    DeferredMessage::show(ws, QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, kSaveTitle, this);
                    ok = false;
                } else {
                    mDbUtilities::AddDeleteHistory(db, old);
                    const int deleted = BukkenRecordDelete(db, old, false);
                    old.close();
                    ok = deleted != -1;
                }
            }
            std::optional<ldb::Recordset> rs;
            if (ok) {
                rs = db.openRecordset(query(targetClass), ldb::RecordsetKind::Dynaset, 0, {no});
                if (!crossing && rs->eof()) {
                    DeferredMessage::show(ws, QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, kSaveTitle, this);
                    ok = false;
                }
            }
            if (ok && !crossing
                && (kindChanged || (ofgSyumoku && ofgSyumoku->Modified(1)) || (ofgTokusen && ofgTokusen->Modified(1))))
                mDbUtilities::AddDeleteHistory(db, *rs);
            QString imageCode;
            qint32 imageMode = 0;
            if (ok) {
                ctl<VbTextBox>(u"txtKDate"_qs, 4)->setText(shortDate());
                // A failure here has shown its box; storing on would wipe the image code.
                ok = ImageTable::Photo_DBTroku_ALL(no, webNow, memberNow, db, imageCode, imageMode);
            }
            if (ok)
                ok = !Database_Write(*rs, crossing, kindChanged, imageCode, imageMode);
            if (rs)
                rs->close();
            if (ok) {
                AgentBukkenSaveNotify();
                // A history that could not be written rolls the save back (its box follows the rollback).
                if (newClass != storedClass)
                    ok = !mDbUtilities::AddBunruiHistory(no, targetClass, db);
                if (ok && recordRent) {
                    ok = !mDbUtilities::AddPriceHistory(no, 1, rentLoaded, rentNow, false, db);
                    if (ok)
                        mDbUtilities::SetYachinChangeFlg(no, db);
                }
            }
        } else {
            // A copy takes the image code and mode of its source, read from the table of
            // the class the source is stored in.
            QString imageCode;
            qint32 imageMode = 0;
            if (state == 3) {
                ldb::Recordset src = db.openRecordset(query(storedClass), ldb::RecordsetKind::Snapshot, 0, {source});
                if (!src.eof()) {
                    imageCode = src[u"画像有無コード"].text();
                    imageMode = qint32(src[u"画像公開方式"].toLong(0));
                }
                src.close();
            }
            ldb::Recordset rs = db.openRecordset(query(targetClass), ldb::RecordsetKind::Dynaset, 0, {no});
            ok = !Database_Write(rs, true, false, imageCode, imageMode);
            rs.close();
            if (ok)
                ok = !mDbUtilities::AddBunruiHistory(no, targetClass, db);
            if (ok && state == 3) {
                if (sourceMap)
                    writeMapRow(db, no, *sourceMap);
                // The copy's documents and (with its image rows) pictures are owed from the commit on.
                DocumentsFolderCopyRecord(journal, source, no);
                if (ImageTable::PhotoData_DBCopy(source, no))
                    moves << ImageFileStep{true, source, -1, no, storedClass, targetClass, webOld, webNow, memberOld,
                                           memberNow};
            }
        }
        // A property whose kind changes leaves its building with the same commit.
        if (ok && KindChanged)
            KindChangeLeaveBuilding(db, no);
        if (ok) {
            recordImageMoves(journal, moves);
            tx.commit();
            saved = true;
        } else {
            fail();
        }
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenTouroku")));
    }

    if (!saved) {
        // A retried copy copies the same source; the number handed out stays used.
        if (state == 3)
            numberBox->setText(QString::number(source));
        ListRefresh();
        return false;
    }

    // The operation log follows the commit: a rolled-back save leaves no row.
    const QString numberText = QStringLiteral("物件No-") + QString::number(no);
    mLogData::Write(kindChanged ? QStringLiteral("種別変更") : saveCaption, kCaption, numberText);
    if (rentChanged)
        mLogData::Write(QStringLiteral("履歴自動更新"), kCaption, numberText);

    // Files follow the stored rows; nothing here undoes the save. What a failed step
    // left undone the journal does (its entries were recorded with the save).
    {
        struct EndJournal {
            FileJournal& journal;
            bool allDone;
            ~EndJournal() {
                try {
                    if (allDone)
                        journal.done();
                    else
                        journal.finish();
                } catch (const AppError& e) {
                    showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenTouroku")));
                }
            }
        } end{journal, !imageFileHook()};
        try {
            if (state == 2) {
                for (const ImageFileStep& move : std::as_const(moves))
                    runImageFileStep(move);
                VbControl::setBackColor(history,
                                        mDbUtilities::CountPriceHistory(no, 1, db) > 0 ? kHasHistory : buttonFace());
            } else if (state == 3) {
                try {
                    DocumentsFolderCopy(source, no);
                } catch (const std::exception& e) {
                    // the images are copied all the same
                    end.allDone = false;
                    showError(e, errorReportBox(QStringLiteral("fEstMastEx.DocumentsFolderCopy")));
                }
                for (const ImageFileStep& copy : std::as_const(moves))
                    runImageFileStep(copy);
                setGoogleMap(SysLib::HasMapPosition(no, db));
                VbControl::setBackColor(history, buttonFace());
            }
        } catch (const std::exception& e) {
            end.allDone = false;
            showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenTouroku")));
        }
    }

    LoadedClass = qint16(targetClass);
    if (m_masterCallType == 0 && m_sqlBuilder) {
        const int mode = state == 2 ? 2 : 1;
        StoreListPosition(mode, false);
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, true);
        RestoreListPosition(mode);
    }
    numberBox->setTag(numberBox->text());
    LastSavedBukkenNo = no;
    // The save keeps the window's state: a further save in the new state stores one
    // more property under the next number, in the copy state it copies the property
    // just created. The new state's buttons and fields are applied again.
    if (state == 1)
        ButtonStateSet(-1, -1);

    // The saved values become the reference values of change detection.
    auto* codeBox = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    if (codeBox)
        codeBox->setTag(codeBox->text());
    classCombo->setTag(QString::number(targetClass));
    VbControl::setTag(history, rentNow > 0 ? QString::number(rentNow, 'g', 15) : QString());
    for (cVFCheckGrid* grid : {ofgSyumoku, ofgTokusen})
        if (grid)
            grid->setOriginCode(grid->CheckCode());
    TakeControlSnapshot();
    auto* fee = ctl<VbTextBox>(u"txtChukai"_qs);
    auto* feeUnit = ctl<VbComboBox>(u"cobChukai"_qs);
    if (fee && feeUnit && !(VbFormat::moneyValue(fee->text()) > 0) && feeUnit->text().trimmed().isEmpty())
        fee->setText(QString());
    ClassHistoryShow();
    RefreshOverlap();
    return true;
}
