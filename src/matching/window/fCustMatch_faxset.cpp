// The FAX sheet settings of the matching window: the items and the paper kind handed
// to the FAX layout window, and when its button shows.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "agent/fAgentFaxSetRequest.h"
#include "core/os/cRegMSOffice.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "matching/window/fCustMatch.h"
#include "ui/WindowRegistry.h"

QStringList fCustMatch::FaxPrintFields() {
    QStringList items{QStringLiteral("物件分類"), QStringLiteral("物件番号"), QStringLiteral("種別"), QStringLiteral("種目名")};
    if (ConfigSetting.BCodeMode == 1)
        items << QStringLiteral("物件コード");
    if (!ConfigSetting.TrainNm.isEmpty())
        items << ConfigSetting.TrainNm;
    if (!ConfigSetting.StationNm.isEmpty())
        items << ConfigSetting.StationNm;
    if (ConfigSetting.WalkMode == 0)
        items << QStringLiteral("バス") << QStringLiteral("徒歩") << QStringLiteral("距離");
    items << QStringLiteral(
                 "賃料,共益費_管理費,坪管理費,坪賃料,面積㎡,物件名,物件名フリガナ,号室,間取,間取詳細,郵便番号,住所1,住所2,"
                 "和暦築年月,引渡時期,引渡年月,現況,階,階建,階迄,敷金,礼金,保証金,敷引_償却,調整費用,入居費用,火災保険,"
                 "火災保険料,駐車場在否,駐車場料金,方向,HP公開,登録日,確認日,小学校区,中学校区,特色,契約期間,取引態様,"
                 "仲介手数料,メモ,バス停種別,バス停名,バス停手段,バス停時間,広告可,区分,公開オプション,更新,更新料,"
                 "フリー1,フリー2,フリー3,フリーテキスト,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,"
                 "諸費用名4,諸費用額4,諸費用(全て),元付業者No,客付業者No,面積(坪),契約タイプ,更新料金,契約更新期間,"
                 "めやす賃料,車両制限,車長,車幅,車高,重量")
                 .split(u',');
    return items;
}

void fCustMatch::pbFaxSet_Click() {
    setCursor(Qt::WaitCursor);
    const fAgentFaxSetRequest request{.CallForm = 1, .PrintFields = FaxPrintFields(), .YousiCall = FaxPaperKind()};
    QWidget* window = nullptr;
    if (WindowRegistry::open(FeatureRequest{.menu = this}, request, window) && window != nullptr) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            unsetCursor();
            dialog->exec();
        }
    }
    unsetCursor();
}

void fCustMatch::UpdateFaxButtons() {
    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    const int officeUseMode = env.readInteger(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), 0);
    // The FAX settings and the colour choice belong to the office programs' sheet:
    // shown only when both programs are registered and the office is used.
    const bool office = officeUseMode == 0 && cRegMSOffice().IsMSOffice();
    m_pbFaxSet->setVisible(office);
    m_chkColor->setVisible(office);
}
