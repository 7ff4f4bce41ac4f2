// Showing the working values on the pages and taking them back.
#include "settings/environment/fInfoWinEx.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "core/input/cSpinBox.h"
#include "core/os/cRegMSOffice.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/mShellKt_db.h"
#include "map/cPAtlasListEx.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"

namespace {

// Copies the working settings into the controls of the window and reads them back before a save.
// SetControlValues and GetControlValues are mirror images over m_cfg, m_work, m_map, m_task and
// m_hp, so a setting added to one normally needs its line in the other, with the same default.
// applyEnabledStates then opens or locks the controls by the user's rights and by the switches
// they depend on. The tables of pointers here let the ten zero-notation rows be handled in a loop;
// they point into the structure passed in, so writing through them changes it.
std::array<QString*, 10> zeroTexts(ConfigSettingType& c) {
    return {&c.strShikikinZero, &c.strReikinZero,  &c.strHosyoukinZero, &c.strShikibkiZero,     &c.strTyuukaiZero,
            &c.strKoukokuZero,  &c.strTyuusyaZero, &c.strKanrihiZero,   &c.strTsuboKanrihiZero, &c.strSyohiyouZero};
}
// The order must match zeroTexts: entry i of both tables belongs to chkZeroNotation(i) and
// txtZeroNotation(i). A swapped pair would save one row's tick with another row's text.
std::array<std::int16_t*, 10> zeroFlags(ConfigSettingType& c) {
    return {&c.intShikikinZero, &c.intReikinZero,  &c.intHosyoukinZero, &c.intShikibkiZero,     &c.intTyuukaiZero,
            &c.intKoukokuZero,  &c.intTyuusyaZero, &c.intKanrihiZero,   &c.intTsuboKanrihiZero, &c.intSyohiyouZero};
}

// Turns a box into the stored 0 or 1. A missing box, or a value other than 1, counts as off.
int flag(const VbCheckBox* box) { return box != nullptr && box->value() == 1 ? 1 : 0; }

} // namespace

// Gives the position of the checked button, or the fallback when none is checked. Callers pass the
// stored value as the fallback: a stored 7 in a group of three checks no button in setOption, and
// 7 comes back from here instead of being overwritten with 0.
int fInfoWinEx::optionIndex(const QList<QRadioButton*>& group, int fallback) {
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i;
    return fallback;
}

void fInfoWinEx::setOption(const QList<QRadioButton*>& group, int index) {
    // A stored value without a button selects none; the value stays until a button is picked.
    if (index >= 0 && index < group.size())
        group[index]->setChecked(true);
}

// Fills the pages from the working values. c and p are references, not copies, so they show
// changes made to m_cfg and m_work during the call. The order matters in three places: the focus
// index before the tree, the map code read back after the refresh, and the enabled states at the
// end.
void fInfoWinEx::SetControlValues() {
    const ConfigSettingType& c = m_cfg;
    const PrivateValues& p = m_work;
    const auto box = [this](const QString& name) { return child<VbTextBox>(name); };
    const auto chk = [this](const QString& name) { return child<VbCheckBox>(name); };

    // The lock limit per file of the old database engine (MaxLocks) has no counterpart
    // in the database used here: it is read and kept, nothing else.
    m_mailFocusIndex = std::clamp<int>(c.OutlookMode, 0, 2);
    // Comes after m_mailFocusIndex because building the tree selects the first page, and
    // pageControlOf looks up that page's radio button by this index.
    BuildSettingsTree();

    // プログラム
    setOption(m_optOutlookMode, c.OutlookMode);
    // Stored switches may hold any nonzero number for on, while the box gets 0 or 1. A stored -1
    // thus shows as ticked and is read back as 1. The same holds for the other check boxes filled
    // this way.
    chk(QStringLiteral("chkMailSendUp"))->setValue(c.SendListMode != 0 ? 1 : 0);
    // Hidden for the other modes but still read by GetControlValues, so its setting isn't lost
    // while it can't be seen.
    chk(QStringLiteral("chkMailSendUp"))->setVisible(c.OutlookMode == 0 || c.OutlookMode == 1);
    m_atlas->setMapCode(m_map.Area);
    m_atlas->Refresh();
    // A product no longer installed leaves no code; that is no change of the user's.
    m_map.Area = m_atlas->MapCode();
    // Both sides take the code read back from the control, so a later comparison of m_map with
    // m_mapLoaded starts out equal.
    m_mapLoaded.Area = m_map.Area;
    setOption(m_optYesNoBKMode, p.ChkBackUp);
    // The folder as this machine writes it (the stored text keeps the system's "\").
    box(QStringLiteral("txtBackup"))->setText(AppEnv::nativePath(p.BackUpName));
    chk(QStringLiteral("chkLog"))->setValue(p.Logging != 0 ? 1 : 0);
    chk(QStringLiteral("chkLogErr"))->setValue(p.LogErrMode != 0 ? 1 : 0);
    // The group is hidden when no Office installation is reported; the boxes inside are filled and
    // read all the same.
    child<QGroupBox>(QStringLiteral("fraFax"))->setVisible(cRegMSOffice().IsMSOffice());
    setOption(m_optOfficeUse, p.OfficeUseMode);
    // The stored value is a bare file name. A path appears in this box when a new file is chosen,
    // and the save copies a file only if the text leads to an existing one.
    box(QStringLiteral("txtOfficeUse"))->setText(p.FaxTemplate);
    box(QStringLiteral("txtOwnerTemp"))->setText(p.FaxTemplateOwner);

    // 画像
    chk(QStringLiteral("chkImageDateDisp"))->setValue(p.ImageDateDisp != 0 ? 1 : 0);
    chk(QStringLiteral("chkGazoFilter"))->setValue(p.AllFiles != 0 ? 1 : 0);
    chk(QStringLiteral("chkGazoImageKit"))->setValue(p.OldDialog != 0 ? 1 : 0);
    setOption(m_optFolderRegMode, p.FolderRegMode);
    // Kept within the three buttons because pageControlOf uses it as an index. A stored 5 becomes
    // 2 here, while p.FolderRegMode itself stays 5.
    m_folderRegMode = std::clamp<int>(p.FolderRegMode, 0, 2);

    // タスクトレイ
    chk(QStringLiteral("chkResident"))->setValue(m_task->Stationed != 0 ? 1 : 0);
    chk(QStringLiteral("chkNotify"))->setValue(m_task->SendTask != 0 ? 1 : 0);
    m_spnNotifyTime->setValue(m_task->SendTime);

    // 会社情報
    box(QStringLiteral("txCompany"))->setText(c.Company);
    box(QStringLiteral("txAddr"))->setText(c.Address);
    box(QStringLiteral("txTel"))->setText(c.Tel);
    box(QStringLiteral("txFax"))->setText(c.Fax);
    box(QStringLiteral("txURL"))->setText(c.URL);
    box(QStringLiteral("txPhURL"))->setText(c.PhURL);
    box(QStringLiteral("txEmail"))->setText(c.Email);
    box(QStringLiteral("txLicense"))->setText(c.License);
    for (int i = 0; i < 5; ++i)
        box(QStringLiteral("txMember(%1)").arg(i))->setText(c.Member[i]);
    box(QStringLiteral("txLogo"))->setText(p.Logo);
    box(QStringLiteral("txSyosaiLink"))->setText(m_hp.Syousai);

    // 種目
    for (int i = 0; i < 4; ++i)
        box(QStringLiteral("TxSyubetu1(%1)").arg(i))->setText(c.Syubetu[i / 2].SyumokuName[i % 2]);
    // 特選, 特色, 接客状況
    FillTokusenList(0);
    FillTokusyokuList(0);
    // 10 is the group number carried as the tag of Custmer_Tokusyoku, not a page number. The lists
    // for 特選 and 特色 start with group 0 and are filled again when NodeSelected shows another group.
    FillJokyoList(10);

    // 沿線情報
    box(QStringLiteral("txEnsenNm"))->setText(c.TrainNm);
    box(QStringLiteral("txStatNm"))->setText(c.StationNm);
    // Kept apart from m_cfg, which GetControlValues overwrites with the typed words.
    // pbRailChg_Click passes these two on, so its window uses the same words as the captions set
    // below.
    m_loadedTrainNm = c.TrainNm;
    m_loadedStationNm = c.StationNm;
    chk(QStringLiteral("chkWalkMode"))->setValue(c.WalkMode != 0 ? 1 : 0);
    // The captions join the office's words as they are (empty when it set none).
    const QString line = c.TrainNm;
    const QString station = c.StationNm;
    // With 路線 and 駅 the group title becomes 路線、駅情報 and the button text 路線・駅情報変更.
    child<QGroupBox>(QStringLiteral("frTrain"))->setTitle(line + QStringLiteral("、") + station + QStringLiteral("情報"));
    child<QPushButton>(QStringLiteral("pbRailChg"))->setText(line + QStringLiteral("・") + station + QStringLiteral("情報変更"));
    child<QGroupBox>(QStringLiteral("frTrainDisp"))
        ->setTitle(QStringLiteral("表示用　") + line + QStringLiteral("、") + station + QStringLiteral("名称変更"));
    child<QLabel>(QStringLiteral("lbEnsen"))->setText(line + QStringLiteral("名称"));
    child<QLabel>(QStringLiteral("lbEki"))->setText(station + QStringLiteral("名称"));
    child<QLabel>(QStringLiteral("lbCaution"))
        ->setText(QStringLiteral("駅の表示順番は実際の並び順に合わせてください。\r\n"
                                 "任意に変えますと、マッチング、物件検索で正しく抽出されない場合がありますのでご注意ください。"));

    // 図面
    setOption(m_optSendDrawType, c.SendDrawType);
    // A negative number stands for "not set" and shows 21; 0 is a real value and stays 0.
    // GetControlValues uses the same rule.
    m_spnDeadLine->setValue(c.DeadLine < 0 ? 21 : c.DeadLine);

    // 物件 - １
    setOption(m_optParkingMode, c.ParkingMode);
    setOption(m_optSyohiyouMode, c.SyohiyouMode);
    setOption(m_optKouzyoMode, c.KouzyoMode);
    setOption(m_optSeiyaku, c.AutoSeiyakuChange);
    // Here 0 also counts as not set: anything below 1 shows 7.
    m_spnSeiyaku->setValue(c.Seiyakuday < 1 ? 7 : c.Seiyakuday);
    // Two switches share one number, bit 1 for the first box and bit 2 for the second: 2 ticks the
    // second alone, 3 ticks both. GetControlValues builds the number from these two boxes, so a
    // higher bit isn't kept; a stored 6 comes back as 2.
    chk(QStringLiteral("chkSeiyaku(0)"))->setValue((c.SeiyakuChangeMode & 1) != 0 ? 1 : 0);
    chk(QStringLiteral("chkSeiyaku(1)"))->setValue((c.SeiyakuChangeMode & 2) != 0 ? 1 : 0);
    setOption(m_optEvaluation, c.EvaluationFunction);
    chk(QStringLiteral("chkSaveTouAuto"))->setValue(p.SaveTouAuto != 0 ? 1 : 0);
    setOption(m_optSaveTouAuto, p.MethodSaveTouAuto);
    m_spnKakunin->setValue(p.KakuninYotei);
    chk(QStringLiteral("chkDisableSummary"))->setValue(p.AllowDisableSummary != 0 ? 1 : 0);
    setOption(m_optDisableSummary, p.DisableSummary);
    chk(QStringLiteral("chkLimitSelect"))->setValue(p.AllowLoadLimitSelect != 0 ? 1 : 0);
    m_spnLimitSelectCount->setValue(p.LoadLimitSelectCount);
    chk(QStringLiteral("chkLoadDisableSort"))->setValue(p.AllowLoadDisableSort != 0 ? 1 : 0);

    // 表示 - １
    chk(QStringLiteral("chkTouCode"))->setValue(c.TCodeMode != 0 ? 1 : 0);
    chk(QStringLiteral("chkAllDisp"))->setValue(c.DispMode != 0 ? 1 : 0);
    chk(QStringLiteral("chkCustCode"))->setValue(c.CCodeMode != 0 ? 1 : 0);
    chk(QStringLiteral("chkBukkenCode"))->setValue(c.BCodeMode != 0 ? 1 : 0);
    setOption(m_optBukkenAdd, c.BukkenAddMode);
    box(QStringLiteral("txtAdd"))->setText(c.AddText);
    chk(QStringLiteral("chkZeroNoInput"))->setValue(c.intTikunenNoInput != 0 ? 1 : 0);
    box(QStringLiteral("txtZeroNoInput"))->setText(c.strTikunenNoInput);

    // 入力補助
    chk(QStringLiteral("chkAutocompBukken"))->setValue(p.AcBukken != 0 ? 1 : 0);
    chk(QStringLiteral("chkAutocompZyusyo"))->setValue(p.AcAddress != 0 ? 1 : 0);
    chk(QStringLiteral("chkAutocompGyosya"))->setValue(p.AcGyousya != 0 ? 1 : 0);
    chk(QStringLiteral("chkAutocompHosho"))->setValue(p.AcHosho != 0 ? 1 : 0);
    chk(QStringLiteral("chkInputAutoComp"))->setValue(p.InputAutoComp != 0 ? 1 : 0);
    chk(QStringLiteral("chkLimitAutoComp"))->setValue(p.AllowLimitAutoComp != 0 ? 1 : 0);
    m_spnLimitAutoComp->setValue(p.LimitAutoCompCount);
    chk(QStringLiteral("chkKeyInAutoComp"))->setValue(p.KeyInAutoComp != 0 ? 1 : 0);

    // 表示 - ２
    ConfigSettingType& cw = m_cfg;
    box(QStringLiteral("txtChinryo"))->setText(c.ChangingChinryo);
    box(QStringLiteral("txtTuboChinryo"))->setText(c.ChangingTuboChinryo);
    // zeroTexts and zeroFlags take a structure that may be written to, and c is const. cw is a
    // second name for the same m_cfg; nothing is changed through it here.
    const auto texts = zeroTexts(cw);
    const auto flags = zeroFlags(cw);
    for (int i = 0; i < 10; ++i) {
        chk(QStringLiteral("chkZeroNotation(%1)").arg(i))->setValue(*flags[i] != 0 ? 1 : 0);
        box(QStringLiteral("txtZeroNotation(%1)").arg(i))->setText(*texts[i]);
    }

    // メッセージ
    child<QGroupBox>(QStringLiteral("frmPellorin"))
        ->setVisible(QFile::exists(AppEnv::appPath(QStringLiteral("PellorinPortal.exe"))) && mShellKt::DispPellorinCtl());
    chk(QStringLiteral("chkPellorin"))->setValue(p.PellorinDispMsg != 0 ? 1 : 0);
    // The days go into the box as text: a value the box does not take leaves 0.
    m_spnPellorin->setValue(p.PellorinIntervalMsg >= 0 && p.PellorinIntervalMsg <= 14 ? p.PellorinIntervalMsg : 0);
    chk(QStringLiteral("chkMsgYoutube"))->setValue(p.YoutubeMessage != 0 ? 1 : 0);
    chk(QStringLiteral("chkMsgDel"))->setValue(p.DeletePassword != 0 ? 1 : 0);
    chk(QStringLiteral("chkMsgCopy"))->setValue(p.GoogleMapCopy != 0 ? 1 : 0);

    // 物件 - ２
    setOption(m_optPortalInterlock, p.PortalInterlock);

    // Has to be last, since some states are read from check boxes filled above.
    applyEnabledStates();
}

// Sets which controls can be used, from three rights and the switches some controls depend on.
// Part of the switches are read from the working values and part from the check boxes, so both
// must be up to date when this is called. Disabling doesn't touch a value: GetControlValues reads
// disabled controls too. A control not named here, such as chkMsgDel, keeps the state it has.
void fInfoWinEx::applyEnabledStates() {
    const bool r = m_right;
    const bool notP = !m_bukkenOnly;
    const bool pOrR = m_formAccess;
    // A name without a widget is skipped, so a mistyped name here gives no error; the control just
    // keeps its state.
    const auto enable = [this](const QString& name, bool on) {
        if (QWidget* w = child<QWidget>(name))
            w->setEnabled(on);
    };
    const auto enableGroup = [](const QList<QRadioButton*>& group, bool on) {
        for (QRadioButton* b : group)
            b->setEnabled(on);
    };
    enableGroup(m_optOutlookMode, notP);
    enable(QStringLiteral("chkMailSendUp"), notP);
    enableGroup(m_optYesNoBKMode, r);
    enable(QStringLiteral("pbBkup"), r);
    enable(QStringLiteral("chkLog"), r);
    enable(QStringLiteral("chkLogErr"), r);
    enableGroup(m_optOfficeUse, notP);
    // The template boxes and their buttons need both the right and an Office mode other than 0.
    const bool templates = m_work.OfficeUseMode != 0 && r;
    for (const char* name : {"txtOfficeUse", "pbOfficeUse", "txtOwnerTemp", "pbOwnerUse"})
        enable(QLatin1String(name), templates);

    enable(QStringLiteral("SSCommand1"), r);

    // The tray settings follow notP and not r, so a user without m_right can still change them
    // unless m_bukkenOnly is set.
    enable(QStringLiteral("chkResident"), notP);
    enable(QStringLiteral("chkNotify"), notP);
    m_spnNotifyTime->setEnabled(notP);

    for (const char* name : {"txCompany", "txAddr", "txTel", "txFax", "txURL", "txPhURL", "txEmail", "txLicense",
                             "txSyosaiLink", "rbnSyosaiLink", "pbURLCopy"})
        enable(QLatin1String(name), r);
    for (int i = 0; i < 5; ++i)
        enable(QStringLiteral("txMember(%1)").arg(i), r);
    for (int i = 0; i < 4; ++i)
        enable(QStringLiteral("TxSyubetu1(%1)").arg(i), r);
    for (const char* name : {"pbSyumokuAdd", "pbSyumokuEdit", "pbSyumokuDel", "pbSyumokuUp", "pbSyumokuDown",
                             "pbTokusyokuAdd", "pbTokusyokuEdit", "pbTokusyokuDel", "pbTokusyokuUp", "pbTokusyokuDown",
                             "pbCustmerAdd", "pbCustmerEdit", "pbCustmerDel", "pbCustUP", "pbCustDown"})
        enable(QLatin1String(name), r);
    enable(QStringLiteral("chkWalkMode"), r);

    enableGroup(m_optSendDrawType, r);
    m_spnDeadLine->setEnabled(r);

    enableGroup(m_optParkingMode, r);
    enableGroup(m_optSyohiyouMode, r);
    enableGroup(m_optKouzyoMode, r);
    enableGroup(m_optSeiyaku, r);
    // With AutoSeiyakuChange at 0 the day count and both boxes are locked, whatever the right.
    const bool withdraw = r && m_cfg.AutoSeiyakuChange != 0;
    m_spnSeiyaku->setEnabled(withdraw);
    enable(QStringLiteral("chkSeiyaku(0)"), withdraw);
    enable(QStringLiteral("chkSeiyaku(1)"), withdraw);
    enableGroup(m_optEvaluation, r);
    enable(QStringLiteral("chkSaveTouAuto"), r);
    // The method can be picked only while the switch above it is on, which the working value holds
    // as 1.
    enableGroup(m_optSaveTouAuto, r && m_work.SaveTouAuto == 1);
    m_spnKakunin->setEnabled(r);
    // This group and the count below follow the live check box alone and need no right.
    enableGroup(m_optDisableSummary, child<VbCheckBox>(QStringLiteral("chkDisableSummary"))->value() == 1);
    m_spnLimitSelectCount->setEnabled(child<VbCheckBox>(QStringLiteral("chkLimitSelect"))->value() == 1);

    for (const char* name : {"chkTouCode", "chkCustCode", "chkBukkenCode", "txtAdd", "chkZeroNoInput", "txtZeroNoInput"})
        enable(QLatin1String(name), r);
    enableGroup(m_optBukkenAdd, r);
    enable(QStringLiteral("chkAllDisp"), notP);
    enable(QStringLiteral("pbKensakuChooser"), notP);
    enable(QStringLiteral("pbGyoBukkenChooser"), notP);

    m_spnLimitAutoComp->setEnabled(child<VbCheckBox>(QStringLiteral("chkLimitAutoComp"))->value() == 1);

    enable(QStringLiteral("txtChinryo"), r);
    enable(QStringLiteral("txtTuboChinryo"), r);
    for (int i = 0; i < 10; ++i) {
        enable(QStringLiteral("chkZeroNotation(%1)").arg(i), r);
        enable(QStringLiteral("txtZeroNotation(%1)").arg(i), r);
    }

    enable(QStringLiteral("chkPellorin"), r);
    m_spnPellorin->setEnabled(r && m_work.PellorinDispMsg != 0);
    // These two messages go by m_formAccess instead of m_right.
    enable(QStringLiteral("chkMsgYoutube"), pOrR);
    enable(QStringLiteral("chkMsgCopy"), pOrR);

    enableGroup(m_optPortalInterlock, r);
}

// Takes the controls back into the working values. SaveSystemData calls it first, because the
// table writes, the duplicate-check items and the names of the copied files are worked out from
// what it stores. The boxes themselves aren't changed. The lists of 特選, 特色 and 接客状況 aren't read
// here; they live in their own trees.
void fInfoWinEx::GetControlValues() {
    ConfigSettingType& c = m_cfg;
    PrivateValues& p = m_work;
    // The text boxes must exist, as they are used without a test; the check boxes go through flag,
    // which reads a missing one as 0.
    const auto box = [this](const QString& name) { return child<VbTextBox>(name)->text(); };
    const auto chk = [this](const QString& name) { return flag(child<VbCheckBox>(name)); };

    c.OutlookMode = std::int16_t(optionIndex(m_optOutlookMode, c.OutlookMode));
    // The tray settings hold their own copy of the mail mode, set here so that the two agree.
    m_task->OutLookMode = c.OutlookMode;
    c.SendListMode = std::int16_t(chk(QStringLiteral("chkMailSendUp")));
    m_map.Area = m_atlas->MapCode();
    p.ChkBackUp = optionIndex(m_optYesNoBKMode, p.ChkBackUp);
    // A folder the user did not change keeps its stored text.
    if (const QString shown = box(QStringLiteral("txtBackup")); shown != AppEnv::nativePath(p.BackUpName))
        p.BackUpName = shown;
    p.Logging = chk(QStringLiteral("chkLog"));
    p.LogErrMode = chk(QStringLiteral("chkLogErr"));
    p.OfficeUseMode = optionIndex(m_optOfficeUse, p.OfficeUseMode);
    // Keeps the file name alone: "C:\Forms\fax.xls" becomes "fax.xls". The box still holds the
    // full path, and StageChosenFiles needs both, the box as the source and this name as the
    // target in the template folder.
    p.FaxTemplate = mShlwVB::StripPath(box(QStringLiteral("txtOfficeUse")));
    p.FaxTemplateOwner = mShlwVB::StripPath(box(QStringLiteral("txtOwnerTemp")));

    p.ImageDateDisp = chk(QStringLiteral("chkImageDateDisp"));
    p.AllFiles = chk(QStringLiteral("chkGazoFilter"));
    p.OldDialog = chk(QStringLiteral("chkGazoImageKit"));
    p.FolderRegMode = optionIndex(m_optFolderRegMode, p.FolderRegMode);

    m_task->Stationed = chk(QStringLiteral("chkResident"));
    m_task->SendTask = chk(QStringLiteral("chkNotify"));
    m_task->SendTime = int(m_spnNotifyTime->Value());

    c.Company = box(QStringLiteral("txCompany"));
    c.Address = box(QStringLiteral("txAddr"));
    c.Tel = box(QStringLiteral("txTel"));
    c.Fax = box(QStringLiteral("txFax"));
    c.URL = box(QStringLiteral("txURL"));
    c.PhURL = box(QStringLiteral("txPhURL"));
    c.Email = box(QStringLiteral("txEmail"));
    c.License = box(QStringLiteral("txLicense"));
    for (int i = 0; i < 5; ++i)
        c.Member[i] = box(QStringLiteral("txMember(%1)").arg(i));
    // Same split as for the templates, with the icon folder as the target. UpdateLogoDrawings also
    // builds the logo's path from this name.
    p.Logo = mShlwVB::StripPath(box(QStringLiteral("txLogo")));
    m_hp.Syousai = box(QStringLiteral("txSyosaiLink"));

    // Boxes 0 to 3 fill a two by two table: box 2 is Syubetu[1], name 0, and box 3 is Syubetu[1],
    // name 1.
    for (int i = 0; i < 4; ++i)
        c.Syubetu[i / 2].SyumokuName[i % 2] = box(QStringLiteral("TxSyubetu1(%1)").arg(i));

    c.TrainNm = box(QStringLiteral("txEnsenNm"));
    c.StationNm = box(QStringLiteral("txStatNm"));
    // AdjustOverlapItems compares this with the setting in force and removes the bus, walk and
    // distance items when it goes from 0 to 1, so it has to be exactly 0 or 1.
    c.WalkMode = std::int16_t(chk(QStringLiteral("chkWalkMode")));

    c.SendDrawType = std::int16_t(optionIndex(m_optSendDrawType, c.SendDrawType));
    // The default used for showing is applied again, so a negative number isn't stored; 0 is kept.
    c.DeadLine = std::int16_t(m_spnDeadLine->Value() < 0 ? 21 : m_spnDeadLine->Value());

    c.ParkingMode = std::int16_t(optionIndex(m_optParkingMode, c.ParkingMode));
    c.SyohiyouMode = std::int16_t(optionIndex(m_optSyohiyouMode, c.SyohiyouMode));
    c.KouzyoMode = std::int16_t(optionIndex(m_optKouzyoMode, c.KouzyoMode));
    c.AutoSeiyakuChange = std::int16_t(optionIndex(m_optSeiyaku, c.AutoSeiyakuChange));
    // A count below 1 is stored as 7, the number SetControlValues would show for it.
    c.Seiyakuday = std::int16_t(m_spnSeiyaku->Value() < 1 ? 7 : m_spnSeiyaku->Value());
    // The two boxes are joined into one number: the second alone gives 2, both give 3, none gives
    // 0.
    c.SeiyakuChangeMode =
        std::int16_t((chk(QStringLiteral("chkSeiyaku(0)")) ? 1 : 0) | (chk(QStringLiteral("chkSeiyaku(1)")) ? 2 : 0));
    c.EvaluationFunction = std::int16_t(optionIndex(m_optEvaluation, c.EvaluationFunction));
    p.SaveTouAuto = chk(QStringLiteral("chkSaveTouAuto"));
    p.MethodSaveTouAuto = optionIndex(m_optSaveTouAuto, p.MethodSaveTouAuto);
    p.KakuninYotei = int(m_spnKakunin->Value());
    p.AllowDisableSummary = chk(QStringLiteral("chkDisableSummary"));
    // The choice is stored even while its switch is off, so it is still there when the switch is
    // turned on again. The limits for selection and for completion are kept the same way.
    p.DisableSummary = optionIndex(m_optDisableSummary, p.DisableSummary);
    p.AllowLoadLimitSelect = chk(QStringLiteral("chkLimitSelect"));
    p.LoadLimitSelectCount = int(m_spnLimitSelectCount->Value());
    p.AllowLoadDisableSort = chk(QStringLiteral("chkLoadDisableSort"));

    c.TCodeMode = std::int16_t(chk(QStringLiteral("chkTouCode")));
    c.DispMode = std::int16_t(chk(QStringLiteral("chkAllDisp")));
    c.CCodeMode = std::int16_t(chk(QStringLiteral("chkCustCode")));
    // A change from 1 to 0 makes AdjustOverlapItems take 物件コード out of the duplicate checks.
    c.BCodeMode = std::int16_t(chk(QStringLiteral("chkBukkenCode")));
    c.BukkenAddMode = std::int16_t(optionIndex(m_optBukkenAdd, c.BukkenAddMode));
    c.AddText = box(QStringLiteral("txtAdd"));
    c.intTikunenNoInput = std::int16_t(chk(QStringLiteral("chkZeroNoInput")));
    c.strTikunenNoInput = box(QStringLiteral("txtZeroNoInput"));

    p.AcBukken = chk(QStringLiteral("chkAutocompBukken"));
    p.AcAddress = chk(QStringLiteral("chkAutocompZyusyo"));
    p.AcGyousya = chk(QStringLiteral("chkAutocompGyosya"));
    p.AcHosho = chk(QStringLiteral("chkAutocompHosho"));
    p.InputAutoComp = chk(QStringLiteral("chkInputAutoComp"));
    p.AllowLimitAutoComp = chk(QStringLiteral("chkLimitAutoComp"));
    p.LimitAutoCompCount = int(m_spnLimitAutoComp->Value());
    p.KeyInAutoComp = chk(QStringLiteral("chkKeyInAutoComp"));

    c.ChangingChinryo = box(QStringLiteral("txtChinryo"));
    c.ChangingTuboChinryo = box(QStringLiteral("txtTuboChinryo"));
    // The pointers lead into m_cfg, so the loop below writes straight into the working settings.
    const auto texts = zeroTexts(c);
    const auto flags = zeroFlags(c);
    for (int i = 0; i < 10; ++i) {
        *flags[i] = std::int16_t(chk(QStringLiteral("chkZeroNotation(%1)").arg(i)));
        *texts[i] = box(QStringLiteral("txtZeroNotation(%1)").arg(i));
    }

    p.PellorinDispMsg = chk(QStringLiteral("chkPellorin"));
    p.PellorinIntervalMsg = int(m_spnPellorin->Value());
    p.YoutubeMessage = chk(QStringLiteral("chkMsgYoutube"));
    p.DeletePassword = chk(QStringLiteral("chkMsgDel"));
    p.GoogleMapCopy = chk(QStringLiteral("chkMsgCopy"));

    // As with the other groups, a stored number without a button survives until the user picks
    // one.
    p.PortalInterlock = optionIndex(m_optPortalInterlock, p.PortalInterlock);
}
