// fCustMast: the wish inputs set up for the property kind chosen in cmbSyubetu: the
// condition frames of the kind, the kind strip's colour, the captions and type list,
// the layout of the 種目 and 特選 lists, and the three wish check lists rebuilt for
// the kind. Choosing a kind then empties every condition (ClearHopeInput).

#include <QApplication>
#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/input/mImm32API.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Recordset.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"

namespace {

int px(int twips) { return twips / std::max<int>(1, TwipsPerPixel); }

struct KindLook {
    int stripColour;        // &HBBGGRR
    const char16_t* costCaption;
    bool parkingShown;
    int typeList;           // ランクマスタ 切替フラグ of the type list
    int frames[4];          // shown beside the common ones (-1: none)
};

const KindLook kKinds[] = {
    {0xC0FFC0, u"共益費込", true, 6, {5, 7, 8, 9}},
    {0xC0E0FF, u"管理費込", false, 17, {6, 8, 9, 11}},
    {0xFFC0C0, u"管理費込", false, 22, {6, 7, 11, -1}},
};

} // namespace

void fCustMast::cmbSyubetu_Click() {
    HopeSyubetu = ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex();
    SyubetuChangeInit();
    ClearHopeInput();
}

void fCustMast::SyubetuChangeInit() {
    WaitPointer pointer;
    CloseCheckWin();
    // The condition frames (and the service-management frame) start hidden.
    QList<QWidget*> frames;
    for (int i = 0; i < 12; ++i)
        frames << ctl<QWidget>(QStringLiteral("frRequest"), i);
    frames << ctl<QWidget>(QStringLiteral("frEvaluation")) << ctl<QWidget>(QStringLiteral("frCustmerAdmin"));
    for (QWidget* f : frames) {
        VbControl::setBackColor(f, 0xC0E0FF);
        f->hide();
    }
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        mImm32API::DetachImeContext(k);
    ctl<QWidget>(QStringLiteral("txtDate(2)"))->setEnabled(false);

    for (int i : {0, 1, 2, 3, 4, 10})
        ctl<QWidget>(QStringLiteral("frRequest"), i)->show();
    const int kind = HopeSyubetu;
    if (kind >= 0 && kind < 3) {
        const KindLook& look = kKinds[kind];
        for (int i : look.frames)
            if (i >= 0)
                ctl<QWidget>(QStringLiteral("frRequest"), i)->show();
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("picSyubetu")), unsigned(look.stripColour));
        ctl<VbCheckBox>(QStringLiteral("ChkKyoeki"))->setText(QString::fromUtf16(look.costCaption));
        ctl<QWidget>(QStringLiteral("ChkParking"))->setVisible(look.parkingShown);
        ldb::Database db;
        mShellKt::FillRankCombo(ctl<VbComboBox>(QStringLiteral("CobKindroom")), look.typeList, db);
        mShellKt::CloseObjects(db);
    }

    // 居住用 and 事業用 show the 種目 list beside the 特選 list; other kinds have no 種目
    // items, and the 特選 list takes the whole band.
    const bool wide = kind != 0 && kind != 1;
    auto* tokusen = ctl<QWidget>(QStringLiteral("frTokusen"));
    auto* syumoku = ctl<QWidget>(QStringLiteral("frSyumoku"));
    const int height = tokusen->parentWidget()->height() > 0 ? tokusen->parentWidget()->height() : tokusen->sizeHint().height();
    syumoku->setVisible(!wide);
    syumoku->setGeometry(px(120), 0, px(2790 - 120 - 60), height);
    tokusen->setGeometry(px(wide ? 120 : 2790), 0, px(wide ? 14880 : 12210), height);
    ctl<FlexGrid>(QStringLiteral("fgTokusen"))->setFixedWidth(px(wide ? 14640 : 11970));

    ctl<QWidget>(QStringLiteral("frEvaluation"))->setVisible(ConfigSetting.EvaluationFunction == 1);
    update();

    // The kind change keeps the lists locked or unlocked as they were.
    const bool enabled = ofgTokusen->Enabled();
    const int index = ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex();
    SetSyumokuCheck(index);
    SetTokusenCheck(index);
    SetTokusyokuCheck(index);
    for (cVFCheckGrid* list : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        list->setEnabled(enabled);
}

void fCustMast::SetSyumokuCheck(int kind) {
    ofgSyumoku->Reset();
    ofgSyumoku->setColumnCount(1);
    if (kind == 0 || kind == 1)
        for (int i = 0; i < 2; ++i)
            ofgSyumoku->CheckItems()->Add(QString::number(i + 1),
                                          ConfigSetting.Syubetu[std::size_t(kind)].SyumokuName[std::size_t(i)]);
    ofgSyumoku->setCodeCount(QStringLiteral("2"));
    ofgSyumoku->Refresh();
}

namespace {

// A wish list of a master in 表示順番 order: items "1", "2", ... named by the column.
void fillKindList(cVFCheckGrid* list, const QString& sql, const QString& nameColumn, int columns) {
    ldb::Database db;
    ldb::Recordset rs;
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    list->Reset();
    rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    int key = 0;
    for (; !rs.eof(); rs.moveNext())
        list->CheckItems()->Add(QString::number(++key), rs[nameColumn].text());
    list->setCodeCount(QStringLiteral("200"));
    list->setColumnCount(columns);
    list->Refresh();
}

} // namespace

void fCustMast::SetTokusenCheck(int kind) {
    try {
        fillKindList(ofgTokusen,
                     QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind) +
                         QStringLiteral(" ORDER BY 表示順番 ASC"),
                     QStringLiteral("特選名称"), storedCheckColumns(QStringLiteral("Tokusen")));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.SetTokusenCheck")});
    }
}

void fCustMast::SetTokusyokuCheck(int kind) {
    try {
        fillKindList(ofgTokusyoku,
                     QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(kind) +
                         QStringLiteral(" ORDER BY 表示順番 ASC"),
                     QStringLiteral("特色名称"), storedCheckColumns(QStringLiteral("Tokusyoku")));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.SetTokusyokuCheck")});
    }
}
