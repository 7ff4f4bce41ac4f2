#pragma once
// The way into the mail main window, and look-ups around the mail client: one column
// of a customer of the selected data set, and the title of a saved search.

#include <QString>

#include "ui/WindowRegistry.h"

namespace mMailerHelper {

// Opens the mail main window "fMailMast" through the window registry with these start
// values (orderMode only when not empty), or, when it is open already, brings it back
// from the task bar (its saved placement, entry 15, at least 1000 x 700 pixels) and to
// the front without touching its start values. Without the mail database file the box
// "エラー情報" is shown and nothing opens.
void ShowMailMast(const FeatureRequest& from, const QString& sysFolderPath, const QString& sysMail,
                  const QString& mailFolder, const QString& custSQL, const QString& helpFile, qint16 helpPage,
                  const QString& orderMode);

// The column fieldName of customer custNo in 顧客マスタ<n> as text; "" without such a
// customer or when the column is empty. A fieldName that is no column of the table is
// refused (error 3265) before any query runs.
QString GetCustField(qint32 custNo, const QString& fieldName);

// The タイトル of saved search number (decimal text) in 検索条件マスタ<n>: mode 0 a
// customer search, any other value a property search; "" when there is none. A number
// that is not a whole number gives error 13.
QString GetSearchTitle(const QString& number, qint16 mode);

} // namespace mMailerHelper
