/*
 * Lets the user set six parking cost items to with or without tax, keeps the choice in the global
 * ConfigSetting and the ini file, and can start a bulk recalculation. SubLoad builds the window,
 * InitControls loads the file and shows it, and pbSave_Click takes the combos back into
 * ConfigSetting and the file. The table kSlots ties combo, flag and key together for showing,
 * comparing and saving. A close ends in closeEvent, which works out the answer and tells the
 * caller; m_closing marks a close that is already decided.
 */
#include "datamaint/tax/fZeikinSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/IZeikinCaller.h"
#include "datamaint/tax/ParkingCostRecalc.h"
#include "platform/db/Database.h"
#include "property/maintenance/fZeikinSetRequest.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"

namespace {

const QString kCaption = QStringLiteral("駐車場消費税設定");
const QString kSection = QStringLiteral("PakingTax");

// A function-local static, so the hook exists at its first use whatever the order in which static
// objects are set up. While it is empty, SubLoad runs the modal loop.
std::function<void(fZeikinSet&)>& showHook() {
    static std::function<void(fZeikinSet&)> hook;
    return hook;
}

// Combo index -> its flag in ConfigSetting and its key; 3 and 7 (brokerage) have none.
struct Slot {
    int combo;
    // A pointer to member, so that one loop can work on ConfigSetting as well as on the copy
    // pbSave_Click keeps.
    std::int16_t ConfigSettingType::*flag;
    const char16_t* key;
};
// In the order the file keeps its keys.
constexpr Slot kSlots[] = {
    {1, &ConfigSettingType::intZeikomi_Reikin, u"intZeikomi_Reikin"},
    {0, &ConfigSettingType::intZeikomi_Sikikin, u"intZeikomi_Sikikin"},
    {2, &ConfigSettingType::intZeikomi_Hosyokin, u"intZeikomi_Hosyokin"},
    {5, &ConfigSettingType::intZeinasi_Reikin, u"intZeinasi_Reikin"},
    {4, &ConfigSettingType::intZeinasi_Sikikin, u"intZeinasi_Sikikin"},
    {6, &ConfigSettingType::intZeinasi_Hosyokin, u"intZeinasi_Hosyokin"},
};

// A stored flag as a list index: 0 税無, anything else 税込 (the move-in cost takes any
// non-zero flag as the rent with tax).
int indexOf(std::int16_t flag) { return flag == 0 ? 0 : 1; }

} // namespace

fZeikinSet::fZeikinSet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fZeikinSet"));
    setWindowTitle(kCaption);
    auto* v = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("賃料の税金有無ごとに、各種項目に税金が発生するか設定します。"
                                            "設定した項目は入居費用計算で使用します。"),
                             this);
    intro->setObjectName(QStringLiteral("Label9"));
    intro->setWordWrap(true);
    v->addWidget(intro);

    // The settings on the left; the bulk change, when shown, at their right.
    auto* body = new QHBoxLayout;
    auto* settings = new QVBoxLayout;
    body->addLayout(settings, 1);
    v->addLayout(body);
    const QStringList labels = {QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("保証金"),
                                QStringLiteral("仲介手数料")};
    const struct {
        const char16_t* name;
        const char16_t* title;
        // The combo number under each of the four labels. The row shows key money first but the
        // numbering starts with the deposit, hence 1, 0, 2, 3; the second frame is the same plus
        // 4.
        int combos[4];
    } frames[] = {{u"Frame1", u"賃料「税込」時の各項目消費税設定", {1, 0, 2, 3}},
                  {u"Frame2", u"賃料「税無」時の各項目消費税設定", {5, 4, 6, 7}}};
    for (const auto& f : frames) {
        auto* box = new QGroupBox(QString::fromUtf16(f.title), this);
        box->setObjectName(QString::fromUtf16(f.name));
        auto* row = new QHBoxLayout(box);
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(labels[i], box);
            auto* combo = new VbComboBox(QStringLiteral("cmbZeikin(%1)").arg(f.combos[i]), box, false);
            // Filed by combo number, not by position, because kSlots addresses it that way: the
            // first combo of Frame2 (i = 0) lands in m_combo[5], the slot of intZeinasi_Reikin.
            m_combo[f.combos[i]] = combo;
            row->addWidget(label);
            row->addWidget(combo);
            if (i == 3) { // the brokerage fee is filled but never shown
                label->hide();
                combo->hide();
            }
        }
        row->addStretch();
        settings->addWidget(box);
    }
    m_update = new QCheckBox(QStringLiteral("物件マスタに戻った際に入居費用を再計算する"), this);
    m_update->setObjectName(QStringLiteral("chkNyukyoUpdate"));
    settings->addWidget(m_update);
    m_change = new QGroupBox(QStringLiteral("入居費用一括変更"), this);
    m_change->setObjectName(QStringLiteral("frmChange"));
    auto* changeRow = new QVBoxLayout(m_change);
    const char16_t* which[] = {u"賃料税込を再計算", u"賃料税無を再計算"};
    for (int i = 0; i < 2; ++i) {
        m_which[i] = new QCheckBox(QString::fromUtf16(which[i]), m_change);
        m_which[i]->setObjectName(QStringLiteral("chkZeikin(%1)").arg(i));
        changeRow->addWidget(m_which[i]);
    }
    auto* change = new QPushButton(QStringLiteral("一括変更"), m_change);
    change->setObjectName(QStringLiteral("pbChange"));
    change->setToolTip(QStringLiteral("チェックを付けた物の消費税を現在保存済みの設定で一括変更します"));
    changeRow->addWidget(change);
    connect(change, &QPushButton::clicked, this, [this] { pbChange_Click(); });
    changeRow->addStretch();
    m_change->hide();
    body->addWidget(m_change);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("pbSave"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    v->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
}

void fZeikinSet::setShowHook(std::function<void(fZeikinSet&)> hook) { showHook() = std::move(hook); }

// In mode 0 the factory blocks until the window is closed and returns null, the window being
// deleted by then. In another mode it returns the open window, and Recalculate, when given,
// receives false at once.
void fZeikinSet::registerWindow() {
    WindowRegistry::registerFactory<fZeikinSetRequest>(
        [](const FeatureRequest&, const fZeikinSetRequest& r) -> QWidget* {
            bool answer = false;
            fZeikinSet* w = SubLoad(answer, r.Caller, r.Mode, r.NyukyoUp);
            if (r.Recalculate != nullptr)
                *r.Recalculate = answer;
            return w;
        });
}

fZeikinSet* fZeikinSet::SubLoad(bool& result, QWidget* caller, int mode, bool nyukyoUp) {
    result = false;
    auto* w = new fZeikinSet(nullptr);
    w->setWindowFlag(Qt::Window);
    w->m_mode = mode;
    w->m_caller = caller;
    w->InitControls();
    // The box starts unticked, so while it is hidden the answer stays false unless code ticks it.
    w->m_update->setVisible(!nyukyoUp);
    if (mode != 0) {
        w->setWindowTitle(QStringLiteral("駐車場消費税設定・一括変更"));
        w->m_change->show();
        // The height is taken anew here because the bulk-change frame has only now become part of
        // the layout.
        w->resize(w->width(), w->sizeHint().height());
        WindowFrame::resizeOuter(w, 8430 / TwipsPerPixel, 0);  // the window's width, frame included
        // Nobody waits for a modeless window, so it deletes itself; the returned pointer is valid
        // only until the close.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    w->setWindowModality(Qt::ApplicationModal);
    // Without an owner (the caller disables itself, and a disabled parent would
    // disable the window too) it still stands over the window it was opened from.
    if (QWidget* from = QApplication::activeWindow(); from != nullptr && from != w) {
        // winId() forces the native window into being. This dialog has not been shown yet, and
        // without the call its windowHandle() could still be null in the setTransientParent line.
        w->winId();
        from->winId();
        w->windowHandle()->setTransientParent(from->windowHandle());
    }
    if (showHook()) {
        showHook()(*w);
        // The hook may have closed the window itself; a second close would run closeEvent again
        // and tell the caller twice.
        if (!w->m_closing)
            w->close();
    } else {
        w->exec();
    }
    // closeEvent has set m_answer by now, and it must be read before the delete.
    result = w->m_answer;
    delete w;
    return nullptr;
}

void fZeikinSet::ReadParkingTax() { SysFile::LoadParkingTax(); }

bool fZeikinSet::WriteParkingTax() {
    const SettingsFile file(SettingsPaths::systemFile(QStringLiteral("SysTax.ini")));
    bool ok = true;
    // The write stands before "&& ok", so a key that fails does not keep the later keys from being
    // written, yet one failure is enough to make the result false.
    for (const Slot& s : kSlots)
        ok = file.write(kSection, QString::fromUtf16(s.key), QString::number(ConfigSetting.*s.flag)) && ok;
    return ok;
}

// Reloads the file first, which overwrites the six flags in ConfigSetting. Combos 3 and 7 get
// their two entries but no selection here, as they have no slot.
void fZeikinSet::InitControls() {
    for (VbComboBox* c : m_combo) {
        c->clear();
        c->addItem(QStringLiteral("税無"));
        c->addItem(QStringLiteral("税込"));
    }
    ReadParkingTax();
    for (const Slot& s : kSlots)
        m_combo[s.combo]->setListIndex(indexOf(ConfigSetting.*s.flag));
}

// The stored flag goes through indexOf before the comparison: a flag of 2 is shown as index 1 and
// so does not count as a change.
bool fZeikinSet::IsSettingChanged() const {
    for (const Slot& s : kSlots)
        if (m_combo[s.combo]->listIndex() != indexOf(ConfigSetting.*s.flag))
            return true;
    return false;
}

// True means the user lacks the right and the caller has to stop. m_refused is not reset
// afterwards, so a refused save also turns the final answer to false, even with the box ticked.
bool fZeikinSet::refuse(const QString& action) {
    if (StoreContext().CheckFormAccessAuthority())
        return false;
    // Every refused action is a row of its own.
    mLogData::Write(action, windowTitle(), QStringLiteral("権限がないため操作できません"));
    m_refused = true;
    return true;
}

void fZeikinSet::pbSave_Click() {
    if (refuse(QStringLiteral("保存"))) {
        MsgBox::show(QStringLiteral("設定を保存する権限がありません。"), MsgBox::vbCritical, kCaption, this);
        return;
    }
    ConfigSettingType before = ConfigSetting;
    // ConfigSetting is filled before the write because WriteParkingTax takes its values from
    // there, not from the combos. Only index 1 gives 1; a combo without a selection gives 0.
    for (const Slot& s : kSlots)
        ConfigSetting.*s.flag = std::int16_t(m_combo[s.combo]->listIndex() == 1 ? 1 : 0);
    if (!WriteParkingTax()) {
        // Nothing counts as saved: the settings in memory stay those of the file.
        for (const Slot& s : kSlots)
            ConfigSetting.*s.flag = before.*s.flag;
        MsgBox::show(QStringLiteral("設定ファイルに書き込めませんでした。"), MsgBox::vbCritical, kCaption, this);
        return;
    }
    // Mode 0 ends with the save, and m_closing is set first so that closeEvent does not check the
    // right again. In another mode the window stays open, ready for the bulk change.
    if (m_mode == 0) {
        m_closing = true;
        close();
    }
}

// A user without the right is not asked about changes, since he could not save them, but the
// window still closes. Cancel returns with m_closing still false, so the next attempt asks again.
void fZeikinSet::pbClose_Click() {
    if (!refuse(QStringLiteral("閉じる")) && IsSettingChanged()) {
        const int answer = MsgBox::show(QStringLiteral("設定が変更されています。保存せずに終了しますか？\r\n"
                                                       "※設定を保存する場合はキャンセルし、保存ボタンをクリックしてください。"),
                                        MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("設定未保存"), this);
        if (answer == MsgBox::vbCancel)
            return;
    }
    m_closing = true;
    close();
}

void fZeikinSet::closeEvent(QCloseEvent* e) {
    // The close button has logged its refusal already; any other close logs it here.
    if (!m_closing)
        refuse(QStringLiteral("閉じる"));
    // Has to be set before the base class runs: QDialog::closeEvent calls reject() on a visible
    // dialog, and with false that would lead back into pbClose_Click.
    m_closing = true;
    // Settled before the caller is told, so Answer() is already valid inside ZeikinFormReturn. In
    // mode 0 SubLoad hands over its result only after that call.
    m_answer = !m_refused && m_update->isChecked();
    QDialog::closeEvent(e);
    // m_caller turns null if the caller was destroyed while this window was open; the cast then
    // gives null too, as it does for a caller without the interface.
    if (auto* caller = dynamic_cast<IZeikinCaller*>(m_caller.data()))
        caller->ZeikinFormReturn();
}

// The Escape key arrives here as well, so it gets the same question as the close button.
void fZeikinSet::reject() {
    // The dialog's own reject comes from its close event; a reject by code comes here first.
    if (m_closing)
        QDialog::reject();
    else
        pbClose_Click();
}

void fZeikinSet::pbChange_Click() {
    const QString title = QStringLiteral("駐車場消費税一括変更");
    if (refuse(QStringLiteral("一括変更"))) {
        MsgBox::show(QStringLiteral("変更する権限がありません。"), MsgBox::vbCritical, title, this);
        return;
    }
    if (!PassWord().ShowInput(cPassWord::General))
        return;
    // The run is handed the database and the two ticks but no combo values, so choices not yet
    // saved would have no effect on it.
    if (IsSettingChanged()) {
        MsgBox::show(QStringLiteral("設定が変更されています。保存ボタンをクリックして設定を保存してください。"),
                     MsgBox::vbInformation, QStringLiteral("設定未保存"), this);
        return;
    }
    const ParkingCostRecalc::Choice choice{m_which[0]->isChecked(), m_which[1]->isChecked()};
    if (!choice.withTax && !choice.withoutTax) {
        MsgBox::show(QStringLiteral("変更行う賃料消費税を選択してください"), MsgBox::vbInformation,
                     QStringLiteral("賃料消費税未チェック"), this);
        return;
    }
    // Keeps a second click from starting another run if events are processed during this one.
    setEnabled(false);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ParkingCostRecalc::RecalcParkingCosts(db, choice, this);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("入居費用計算中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(e.number())
                         + QStringLiteral("\r\nErrDescription：") + e.description() + QStringLiteral("\r\n"),
                     MsgBox::vbCritical, QStringLiteral("入居費用計算"), this);
    }
    // Cleared after success and after a caught error alike, so that a further run needs a fresh
    // choice.
    for (QCheckBox* c : m_which)
        c->setChecked(false);
    setEnabled(true);
}
