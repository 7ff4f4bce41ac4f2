// fEstMastEx: the small buttons beside the detail fields that open the editors of the
// selection lists (pbCustom) and of the floor-plan types (pbMadori), and the tool
// buttons of the shown property: its documents (pbDocuments, coloured by the files of
// its document folder), its evaluation breakdown (pbEvaluation) and the colours of the
// three agent website buttons (pbURL).
//
// The document folder is FileManager/<n>/ of the data folder, n the property number
// read as a whole number above 0; nothing else of the number box reaches the path, and
// the count follows no symbolic link.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "media/fEstDocumentsRequest.h"
#include "photo/fPictMastRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/evaluation/fEvaluationPrev.h"
#include "property/register/fEstMastEx.h"
#include "settings/IPlanMast.h"
#include "settings/IRankMast.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cGridManager.h"

namespace {

// The colour values hold blue, green and red from the high byte down: 0x00FFFF is blue 00, green
// FF, red FF, which shows as yellow.
constexpr unsigned int kYellow = 0x00FFFF;
constexpr unsigned int kLightGrey = 0xE0E0E0;

// One pbCustom button: the editor mode for each kind and the boxes whose list it edits. At most
// four entries of combos are used, because the editor is loaded with exactly four box pointers.
struct ListButton {
    int index;
    const char16_t* title;
    int list[3]; // by kind 0, 1, 2
    QStringList combos;
    bool sort = false;
};

// Built once, on the first click. The index values have gaps (14 is followed by 25), so a row must
// be found by its index field and not by its position. Rows 11 to 13 have no title here because
// theirs is made from the configured free names at click time.
const QList<ListButton>& listButtons() {
    static const QList<ListButton> t = {
        {0, u"区分設定", {0, 0, 0}, {u"cobRank"_qs}},
        {1, u"施設・バス停名種別設定", {9, 9, 9}, {u"cobBusStpSyu"_qs}},
        {2, u"向き設定", {8, 8, 8}, {u"cobMuki"_qs}},
        {3, u"建物構造設定", {7, 7, 23}, {u"cobKouzou"_qs}},
        {4, u"部屋タイプ設定", {6, 17, 22}, {u"cobHeyaType"_qs}},
        {5, u"駐車場在否設定", {16, 16, 16}, {u"cobChusya"_qs}},
        {6, u"現況設定", {12, 12, 24}, {u"cobGenkyo"_qs}},
        {7, u"諸費用設定", {11, 11, 11},
         {u"cobSyohiyou(0)"_qs, u"cobSyohiyou(1)"_qs, u"cobSyohiyou(2)"_qs, u"cobSyohiyou(3)"_qs}},
        {8, u"小学校区設定", {13, 13, 13}, {u"cobGakku(0)"_qs}, true},
        {9, u"中学校区設定", {14, 14, 14}, {u"cobGakku(1)"_qs}, true},
        {10, u"物件担当者設定", {21, 21, 21}, {u"cmbTantousha"_qs}},
        {11, u"", {32, 32, 32}, {u"cobFree(0)"_qs}},
        {12, u"", {33, 33, 33}, {u"cobFree(1)"_qs}},
        {13, u"", {34, 34, 34}, {u"cobFree(2)"_qs}},
        {14, u"施設・バス停名設定", {31, 31, 31}, {u"cobBusStpNm"_qs}},
        {25, u"保証会社名設定", {25, 25, 25}, {u"cmbHoshoName"_qs}},
        {29, u"間取予備設定", {29, 29, 29}, {u"cmbMadoriYobi(0)"_qs, u"cmbMadoriYobi(1)"_qs}},
        {30, u"更新料設定", {30, 30, 30}, {u"cmbKoushinryo"_qs}},
    };
    return t;
}

// Any item other than 0 and 1 gives the third name, so callers keep to 0 to 2. The setting is read
// on every call, so a changed name shows up at the next one.
QString freeName(int item) {
    const ConfigSettingType& cfg = ConfigSetting;
    return item == 0 ? cfg.BukkenFree1Name : item == 1 ? cfg.BukkenFree2Name : cfg.BukkenFree3Name;
}

void setButtonFace(QWidget* button) {
    const QColor face = QApplication::palette().color(QPalette::Button);
    VbControl::setBackColor(button, VbControl::bgr(face.red(), face.green(), face.blue()));
}

} // namespace

// ---- selection lists ----

void fEstMastEx::pbCustom_Click(int index) {
    const ListButton* row = nullptr;
    for (const ListButton& b : listButtons())
        if (b.index == index)
            row = &b;
    if (row == nullptr)
        return;
    // The kind indexes the three-entry list, so it is held to 0 to 2 before use. Button 4, for
    // example, opens the editor in mode 6, 17 or 22 for kinds 0, 1 and 2.
    const int kind = std::clamp(m_syubetu, 0, 2);
    QString title = QString::fromUtf16(row->title);
    if (index == 3 && kind == 2)
        title = QStringLiteral("構造設定");
    if (index >= 11 && index <= 13)
        title = freeName(index - 11) + QStringLiteral("設定");

    IRankMast editor;
    editor.setTitle(title);
    editor.setMode(row->list[kind]);
    editor.setSort(row->sort);
    if (index >= 11 && index <= 13) {
        // A new display name may repeat no list column and none of the fixed captions.
        const ConfigSettingType& cfg = ConfigSetting;
        // The list must carry the names the user sees, so the standard column names are exchanged
        // for the configured ones first. The comma in each pattern keeps フリー1 from matching the
        // start of a longer name such as フリー10. The fixed captions are added afterwards, so the
        // replacements cannot touch them. Without a grid manager the list holds only those
        // captions.
        QString columns = m_gridManager ? m_gridManager->GetMasterColumns() : QString();
        columns.replace(QStringLiteral("沿線,"), cfg.TrainNm + u',');
        columns.replace(QStringLiteral("駅名,"), cfg.StationNm + u',');
        for (int i = 0; i < 3; ++i)
            columns.replace(QStringLiteral("フリー") + QString::number(i + 1) + u',', freeName(i) + u',');
        columns += QStringLiteral(",共益費,管理費,敷引,償却,敷引単位,償却単位,区画番号,構造,総区画数");
        editor.setCompFields(columns);
    } else {
        editor.setCompFields(QString());
    }
    QComboBox* combos[4] = {nullptr, nullptr, nullptr, nullptr};
    // Names such as cobSyohiyou(0) carry their control index and are looked up whole. Positions
    // the row does not fill stay nullptr.
    for (int i = 0; i < row->combos.size() && i < 4; ++i)
        combos[i] = ctl<QComboBox>(row->combos[i]);
    editor.SubLoad(combos[0], combos[1], combos[2], combos[3]);
    // The name is read again because the title was built before the editor ran, and the editor may
    // have changed the setting since.
    if (index >= 11 && index <= 13) {
        const QString name = freeName(index - 11);
        ctl<QPushButton>(u"pbCustom"_qs, index)->setText(name);
        if (auto* label = ctl<QLabel>(u"labFree"_qs, index - 11))
            label->setText(name);
    }
    // Runs however the editor ended, since no result of SubLoad is examined here.
    ListRefresh();
}

void fEstMastEx::pbMadori_Click(int index) {
    Q_UNUSED(index);
    if (IPlanMast::ShowDlg(this) || !m_roomConverter)
        return; // cancelled, or nothing saved
    // The converter must reload the types before the boxes are refilled from it, or they would get
    // the old list again. Both boxes are refilled whichever button was clicked.
    m_roomConverter->ReadMadori();
    for (int i = 0; i < 2; ++i) {
        auto* combo = ctl<VbComboBox>(u"cobMadori"_qs, i);
        // The choice is noted as text before the refill and selected again by name, because an
        // edited list can move an entry to another position.
        const QString noted = combo->currentText();
        m_roomConverter->SetMadoriList(combo, true);
        m_roomConverter->SelectMadoriName(combo, noted, true);
    }
}

// ---- documents ----

void fEstMastEx::pbDocuments_Click() {
    QWidget* window = nullptr;
    const bool registered = WindowRegistry::open(
        FeatureRequest{.menu = this, .syubetu = m_syubetu},
        fEstDocumentsRequest{.DocumentsNumber = GetBukkenNo(), .MasterCallType = m_masterCallType, .UseDocMode = 0,
                             .MailListMode = 0},
        window);
    if (!registered)
        statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("ファイル管理")), 5000);
    // No window is left open, either because none is registered or because it has already
    // finished, so the button is brought up to date at once.
    if (window == nullptr) {
        DocumentsButtonRefresh();
        return;
    }
    // A window that stays open: the button follows its files when it is gone.
    QPointer<fEstMastEx> self(this);
    // The connection ends with this window, and the guarded pointer is tested as well, so the
    // refresh does not run on a window that is being destroyed.
    connect(window, &QObject::destroyed, this, [self] {
        if (!self.isNull())
            self->DocumentsButtonRefresh();
    });
}

// Resets the shared counter, then lets FolderFileCount add to it. Text that is not wholly a
// number, such as "12a", or that exceeds the 32-bit range fails the conversion and counts as 0
// files.
qint32 fEstMastEx::DocumentFileCountGet() {
    DocumentFileCount = 0;
    bool ok = false;
    const qint32 no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed().toInt(&ok);
    if (!ok || no <= 0)
        return 0;
    const QString folder = AppEnv::nativePath(AppFolder() + QStringLiteral("FileManager\\") + QString::number(no) + u'\\');
    const QFileInfo info(folder);
    if (info.isDir() && !info.isSymLink())
        FolderFileCount(folder);
    return DocumentFileCount;
}

// Adds to DocumentFileCount and never resets it, so the caller has to zero it first. Subfolders
// are counted by recursion: two files at the top and three in a subfolder give 5. Hidden and
// system files count too.
void fEstMastEx::FolderFileCount(const QString& nativeFolder) {
    const QDir dir(nativeFolder);
    DocumentFileCount += qint32(
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::NoSort).size());
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        FolderFileCount(dir.filePath(sub));
}

void fEstMastEx::DocumentsButtonRefresh() {
    auto* button = ctl<QPushButton>(u"pbDocuments"_qs);
    // Counted even when the number box is empty, which sets DocumentFileCount back to 0 for that
    // case as well.
    const qint32 count = DocumentFileCountGet();
    if (ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().isEmpty()) {
        setButtonFace(button);
        button->setToolTip(QString());
    } else if (count > 0) {
        VbControl::setBackColor(button, kYellow);
        button->setToolTip(QString::number(count) + QStringLiteral("個のファイルが保存されています"));
    } else {
        setButtonFace(button);
        button->setToolTip(QStringLiteral("ファイルが保存されていません"));
    }
}

// The tooltip decides the colour, so it has to be set before this runs: a button with an empty
// tooltip turns grey.
void fEstMastEx::UrlButtonRefresh() {
    for (int i = 0; i < 3; ++i) {
        auto* button = ctl<QPushButton>(u"pbURL"_qs, i);
        VbControl::setBackColor(button, button->toolTip().isEmpty() ? kLightGrey : kYellow);
    }
}

// ---- photo register ----

void fEstMastEx::pbThumsList_Click() {
    bool saved = false;
    if (CheckModified(RegisterState) == -1) {
        const int answer = MsgBox::show(
            QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は保存されます。\r\n\r\n"
                           "操作を中止する場合は「いいえ」をクリックしてください。"),
            MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("変更内容未登録"), this);
        if (answer != MsgBox::vbYes)
            return;
        // The photo register works on the stored property: nothing opens when the save
        // stored nothing (no right, a refused or failed save).
        if (!BukkenTouroku() || !StoreContext().CheckFormAccessAuthority())
            return;
        saved = true;
    }
    // A new property's save clears the window for the next one: the photo register
    // works on the property just stored.
    const qint32 no = saved ? LastSavedBukkenNo : GetBukkenNo();
    fPictMastRequest request;
    // Picks one of the two flags of each entry, keeping the order: member when the second argument
    // is true, otherwise publish.
    auto toBits = [](const std::vector<ImageFlag>& flags, bool member) {
        std::vector<bool> bits;
        bits.reserve(flags.size());
        for (const ImageFlag& f : flags)
            bits.push_back(member ? f.member : f.publish);
        return bits;
    };
    // These come from the stored image rows, not from the window's current flags. Floor plans
    // always give four entries, as higher positions are skipped. Photos give at least five and
    // grow with the highest position: a photo at position 7 makes seven entries, and positions
    // without a row keep the default.
    const std::vector<ImageFlag> plans = StoredImageFlags(1, 4);
    const std::vector<ImageFlag> photos = StoredImageFlags(2, 5);
    request.ThumsMadoriArry = toBits(plans, false);
    request.ThumsMadoriKokai = toBits(plans, true);
    request.ThumsPhotoArry = toBits(photos, false);
    request.ThumsPhotoKokai = toBits(photos, true);
    request.Thums_BukkenNo = no;
    request.Thums_BukkenCode = VbControl::tag(ctl<QWidget>(u"txtBukkenCode"_qs));
    request.Thums_HpKokai = HpKoukai;
    request.Thums_Kokai = KoukaiOption;
    request.Thums_AfterKokai = GetKoukaiOption();
    request.Thums_Syubetu = m_syubetu;
    // An empty or non-numeric Tag gives class 0.
    request.Thums_Bunrui = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    request.Thums_Esthwnd = this;
    request.MasterCallMode = m_masterCallType;
    CheckWinUnload();
    TagSupportUnload();
    // Disabled before the open call so that no input reaches this window meanwhile. The failure
    // path enables it again itself; the other paths hand over to PictMast_Return.
    setEnabled(false);
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, request, window)) {
        statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("画像表示")), 5000);
        setEnabled(true);
        return;
    }
    if (window == nullptr) {
        PictMast_Return();
        return;
    }
    m_pictMast = window;
    QPointer<fEstMastEx> self(this);
    connect(window, &QObject::destroyed, this, [self] {
        // The return step is skipped once this window is unloaded, even if the object still
        // exists.
        if (!self.isNull() && !self->m_unloaded)
            self->PictMast_Return();
    });
}

// ---- evaluation ----

void fEstMastEx::pbEvaluation_Click() {
    const double points = VbControl::tag(ctl<QLabel>(u"pnEvaluation"_qs)).trimmed().toDouble();
    // The value is clamped before the cast because converting a double outside the 16-bit range is
    // undefined. In the default rounding mode halves go to the even number: 72.5 becomes 72 and
    // 73.5 becomes 74. An empty Tag gives 0.
    const auto point = std::int16_t(std::clamp(std::nearbyint(points), -32768.0, 32767.0));
    fEvaluationPrev::ShowBreakdown(this, GetBukkenNo(), std::int16_t(m_syubetu), point);
}
