// fEstPrnt: the CSV settings files of the lists and the hand-off columns.

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include <QPushButton>

#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "print/listscreen/fCsvOutSetRequest.h"
#include "print/listscreen/fEstPrnt.h"
#include "ui/WindowRegistry.h"

namespace {

// Ties each of the five exportable tables to its CSV settings file and opens the window that edits
// those files. One index, 0 to 4, runs through both arrays here, CsvSettingFiles and
// m_confirmedCsv. pbSetCSV_Click turns the checked list button into that index and hands the
// table's name and file to the settings window; RefreshCSVSet goes the other way, from a table
// name to the paths and the button.
const char16_t* const kCsvKeys[] = {u"RegulationsFile_T_取扱物件", u"RegulationsFile_顧客マスタ", u"RegulationsFile_送信済みリスト",
                                    u"RegulationsFile_元付業者マスタ", u"RegulationsFile_客付業者マスタ"};
// Same order as kCsvKeys. A change of order here must also be made there, in the switch of
// RefreshCSVSet and in pbSetCSV_Click.
const char16_t* const kCsvTables[] = {u"T_取扱物件", u"顧客マスタ", u"送信済みリスト", u"元付業者マスタ", u"客付業者マスタ"};

} // namespace

// Paths are settled in layers: the stored ones are read for all five tables, then a file name
// handed over by setOutPutCSVFileName is kept for the named table, and at last the kept names
// replace what was read.
void fEstPrnt::RefreshCSVSet(const QString& tableName) {
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreContext().SelectNumber()));
    for (int i = 0; i < 5; ++i)
        CsvSettingFiles[std::size_t(i)] = dat.readText(QStringLiteral("OutPutCSV"), QString::fromUtf16(kCsvKeys[i]));
    // Stays -1 for an unknown table name: the paths are still refreshed, but no button is pressed
    // and no label shown.
    int table = -1;
    for (int i = 0; i < 5; ++i)
        if (tableName == QString::fromUtf16(kCsvTables[i]))
            table = i;
    if (!m_outPutCSVFileName.isEmpty() && table >= 0)
        m_confirmedCsv[std::size_t(table)] = m_outPutCSVFileName;
    for (int i = 0; i < 5; ++i)
        if (!m_confirmedCsv[std::size_t(i)].isEmpty())
            CsvSettingFiles[std::size_t(i)] = m_confirmedCsv[std::size_t(i)];
    // The list of the table is chosen (its switch runs as a click would), then its file shown.
    const auto press = [this](QPushButton* b) {
        if (!b->isChecked())
            b->setChecked(true);
    };
    switch (table) {
    case 0:
        // Four buttons share table 0, so a checked one of them stays as it is; button 0 is pressed
        // only when none is.
        if (!optPrint(0)->isChecked() && !optPrint(1)->isChecked() && !optPrint(2)->isChecked() && !optPrint(5)->isChecked())
            press(optPrint(0));
        break;
    case 1: press(optPrint(3)); break;
    case 2: press(optPrint(4)); break;
    case 3:
    case 4:
        press(optPrint(6));
        // Table 3 gives agent button 0 and table 4 agent button 1. Here the switch is called
        // directly after the check.
        if (!agentButton(table - 3)->isChecked()) {
            agentButton(table - 3)->setChecked(true);
            rbGyousya_Click(table - 3);
        }
        break;
    default: return;
    }
    ShowCsvSettingLabel(table);
}

// The pieces are joined without a separator, so each except the last has to end in its own comma.
// WriteListCsv takes the result as its whole column list in sproutMode, so this must have run
// before.
void fEstPrnt::BuildHandOffColumns() {
    static const char16_t* const pieces[] = {
        u"物件番号,タイプ,賃料,沿線,駅名,バス,徒歩,沿線2,駅名2,バス2,徒歩2,沿線3,駅名3,",
        u"バス3,徒歩3,住所1,住所2,物件名,号室,敷金,敷金単位,礼金,礼金単位,",
        u"共益費_管理費,火災保険料,火災保険,部屋数,間取,間取詳細,面積㎡,構造,階,階迄,階建,西暦築年月,",
        u"保証金,保証金単位,向き,現況,駐車場在否,小学校区,中学校区,特色,引渡時期,取引態様,",
        u"間取1ファイル名,間取2ファイル名,写真1ファイル名,写真2ファイル名,写真3ファイル名,写真4ファイル名,写真5ファイル名,",
        u"写真6ファイル名,写真7ファイル名,写真8ファイル名,写真9ファイル名,写真10ファイル名,",
        u"写真11ファイル名,写真12ファイル名,写真13ファイル名,写真14ファイル名,写真15ファイル名,",
        u"写真16ファイル名,写真17ファイル名,写真18ファイル名,写真19ファイル名,写真20ファイル名,",
        u"Webコメント,登録日,物件分類,種別,レインズ番号,元付業者名,元付業者Tel,",
        u"エアコン,バストイレ別,ペット可,バイク置場有り,分譲マンション,デザイナーズ,新築,楽器可,SOHO利用相談,キャンペーン対応物件,",
        u"保証会社利用,保証会社名,保証会社利用料,緯度,経度,Soft,Version"};
    QString line;
    for (const char16_t* p : pieces)
        line += QString::fromUtf16(p);
    m_handOffColumns = line.remove(QStringLiteral("\r\n"));
}

// Form_Unload calls this as its first step; the folder is the one of the last file chosen in
// pbCsvEx_Click, filed under the current store number.
void fEstPrnt::SaveCsvOutputFolder() {
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreContext().SelectNumber()));
    dat.write(QStringLiteral("CsvOutPutFolder"), QStringLiteral("CsvOutFld"), CsvOutFolder);
}

void fEstPrnt::pbSetCSV_Click() {
    fCsvOutSetRequest request;
    int table = -1;
    if (optPrint(5)->isChecked() || optPrint(2)->isChecked() || optPrint(1)->isChecked() || optPrint(0)->isChecked())
        table = 0;
    else if (optPrint(3)->isChecked())
        table = 1;
    else if (optPrint(4)->isChecked())
        table = 2;
    else if (optPrint(6)->isChecked())
        table = agentButton(0)->isChecked() ? 3 : 4;
    // With no list button checked the window still opens, with the table and file left at the
    // request's defaults.
    if (table >= 0) {
        request.TableName = QString::fromUtf16(kCsvTables[table]);
        request.PreSetFileName = CsvSettingFiles[std::size_t(table)];
    }
    request.SysFolderPath = AppFolder() + QStringLiteral("system\\");
    request.SysDatFilePath = QStringLiteral("SysDat") + StoreContext().SelectNumber() + QStringLiteral(".ini");
    request.SelectTabels = QStringLiteral("T_取扱物件,顧客マスタ,送信済みリスト,元付業者マスタ,客付業者マスタ");
    request.Syubetu = m_cobSyubetu->listIndex();
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, request, window))
        MsgBox::show(WindowRegistry::unavailableText(QStringLiteral("CSV出力設定")), MsgBox::vbExclamation,
                     QStringLiteral("CSV出力設定"), this);
}
