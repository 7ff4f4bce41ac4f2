#pragma once
// Start values of the CSV output settings window "fCsvOutSet", opened through the window
// registry by the list printing screen's CSV settings button on the table of the list
// shown. The window hands the file it shows back through IEstPrnt when it closes.

#include <QString>
#include <QStringView>

struct fCsvOutSetRequest {
    static constexpr QStringView kWindow = u"fCsvOutSet";
    // "T_取扱物件", "顧客マスタ", "送信済みリスト", "元付業者マスタ" or "客付業者マスタ"; empty: none.
    QString TableName;
    QString PreSetFileName;
    QString SysFolderPath;
    QString SysDatFilePath;
    QString SelectTabels;
    int Syubetu = 0;
};
