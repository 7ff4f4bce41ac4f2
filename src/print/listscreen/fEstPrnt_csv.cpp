// fEstPrnt: the CSV settings files of the lists and the hand-off columns.

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "print/listscreen/fEstPrnt.h"

void fEstPrnt::RefreshCSVSet() {}

void fEstPrnt::BuildHandOffColumns() {}

void fEstPrnt::SaveCsvOutputFolder() {
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreContext().SelectNumber()));
    dat.write(QStringLiteral("CsvOutPutFolder"), QStringLiteral("CsvOutFld"), CsvOutFolder);
}
