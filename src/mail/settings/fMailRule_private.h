#pragma once
// Helpers the files of the sorting-rule window share.

#include <QString>

#include "core/shellkt/StoreTables.h"
#include "platform/db/SqlText.h"
#include "platform/vb/AppError.h"

namespace fMailRulePrivate {

// The rule list's column keys, left to right after the row mark.
inline const char16_t* const kRuleKeys[] = {u"No", u"仕訳名称", u"仕訳ルール", u"保存先", u"適用", u"実行順位"};

// The rule table of the data set in use.
inline QString ruleTable() {
    return ldb::sqltext::bracketName(QStringLiteral("仕訳マスタ") + StoreTables::SelectNumber());
}

// The text of a database error box.
inline QString errorText(const AppError& e) {
    return QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description());
}

// A record number as typed: digits only, else a type mismatch (13).
inline qint64 typedNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(13, QStringLiteral("型が一致しません。"));
    return n;
}

} // namespace fMailRulePrivate
