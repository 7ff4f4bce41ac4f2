// fEstPrnt: the report header values of a list type (title, paper, company, placement).

#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbComboBox.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/ReportSettings.h"

// Fills the shared report header values from the settings, the screen's controls and the last
// window placement. A title typed by the user wins over the caption of the list's option button;
// only the caption 物件一覧 gets the kind added in brackets, and that title stays empty when there is
// no kind text.
void fEstPrnt::SetPrintHeader(int listType) {
    const bool noKind = listType == 3 || listType == 4 || listType == 6 || listType == 7;
    const QString kind = noKind ? QString() : m_cobSyubetu->text();
    ReportWalkMode = ConfigSetting.WalkMode;
    ReportStationNm = ConfigSetting.StationNm;
    ReportTrainNm = ConfigSetting.TrainNm;
    const QString typed = findChild<VbComboBox*>(QStringLiteral("cmbTitle"))->text();
    if (!typed.trimmed().isEmpty()) {
        ReportTitle = typed;
    } else {
        // Types 6 and 7 share button 6, so the index is held within 0 to 6: type 7 takes the
        // caption of button 6.
        const QString caption = optPrint(std::min(std::max(listType, 0), 6))->text();
        if (caption == u"物件一覧")
            ReportTitle = kind.isEmpty() ? QString() : caption + QStringLiteral(" (") + kind + u')';
        else
            ReportTitle = caption;
    }
    ReportBCodeMode = ConfigSetting.BCodeMode;
    ReportCCodeMode = ConfigSetting.CCodeMode;
    ListPrintMode = findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex() != 0;
    ReportCompany.Company = ConfigSetting.Company;
    ReportCompany.Address = ConfigSetting.Address;
    ReportCompany.Tel = ConfigSetting.Tel;
    ReportCompany.Fax = ConfigSetting.Fax;
    ReportCompany.Email = ConfigSetting.Email;
    ReportCompany.URL = ConfigSetting.URL;
    ReportWindowPlacement = LastReportPlacement;
}
