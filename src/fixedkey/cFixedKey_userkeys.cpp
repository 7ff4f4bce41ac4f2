// The user keys of 固定キーマスタ: モード 0 the count of a stored property search,
// 1 a sum and difference of other keys ("[[ %A% ]]　＋　[[ %B% ]]　－　[[ %C% ]]", tokens
// joined by U+3000), 2 a free text whose own keys are replaced by a replacer with the
// company values only.
//
// The rows of the keys left in a text are read with one query per pass; a key is
// looked up as the database compares texts (letter case of Latin letters aside), the
// first row by オートNo when several match. A count key runs once per replacer
// (SearchCountCache); a term of an expression is counted anew at each evaluation, and
// each free text is replaced by an inner replacer of its own for that evaluation.
//
// Definitions may name each other in a circle. An evaluation carries the keys it is
// inside: a key met again, or met deeper than kMaxEvaluationDepth, evaluates to
// nothing (it stays in the text; an expression takes 0 for it).
#include <QHash>
#include <QSet>

#include "core/shellkt/OpenIfNone.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextCollation.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

using namespace FixedKeyPrivate;

namespace {

// Keys read per statement.
constexpr qsizetype kKeysPerQuery = 100;

bool inside(const QStringList& evaluating, const QString& keyText) {
    return evaluating.size() >= kMaxEvaluationDepth || evaluating.contains(keyText, Qt::CaseInsensitive);
}

std::int32_t toLong(double value) { return std::int32_t(VbConvert::CLng(QVariant(value))); }

} // namespace

void cFixedKey::replaceUserKeys(QString& text, bool prevInstance) {
    // Each key once per pass, in order of appearance: its first replacement takes every
    // occurrence (a free text that holds its own key must not grow on a second round).
    QStringList keys;
    {
        QSet<QString> seen;
        for (const QString& key : std::as_const(m_foundKeys))
            if (!seen.contains(key)) {
                seen.insert(key);
                keys << key;
            }
    }
    QHash<QString, UserKeyRow> rows;
    try {
        rows = readUserKeys(keys);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.GetUserKeyValue"));
        return;  // every key stays
    }
    std::vector<std::pair<QString, QString>> values;
    for (const QString& key : std::as_const(keys)) {
        const auto row = rows.constFind(key);
        if (row == rows.constEnd())
            continue;
        try {
            QString value = GetUserKeyValue(key, *row, prevInstance);
            if (!value.isEmpty())  // an empty value leaves the key
                values.emplace_back(key, std::move(value));
        } catch (...) {
            logSkippedStep(QStringLiteral("cFixedKey.GetUserKeyValue"));
        }
    }
    putValues(text, values);
}

QHash<QString, cFixedKey::UserKeyRow> cFixedKey::readUserKeys(const QStringList& keys) {
    QHash<QString, UserKeyRow> found;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerQuery) {
        QStringList quoted;
        for (qsizetype i = from; i < qMin(keys.size(), from + kKeysPerQuery); ++i)
            if (!inside(m_evaluating, keys[i]))
                quoted << ldb::sqltext::quoteText(keys[i]);
        if (quoted.isEmpty())
            continue;
        ldb::Recordset rs = database().openRecordset(
            QStringLiteral("SELECT オートNo, 固定キー, モード, 固定キー定義 FROM 固定キーマスタ WHERE 固定キー IN (")
                + quoted.join(u',') + QStringLiteral(") ORDER BY オートNo"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        std::vector<std::pair<QString, UserKeyRow>> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.emplace_back(rs[1].text(), UserKeyRow{int(VbConvert::Val(rs[2].text())), rs[3].text()});
        for (qsizetype i = from; i < qMin(keys.size(), from + kKeysPerQuery); ++i)
            for (const auto& [stored, row] : rows)
                if (!found.contains(keys[i]) && ldb::TextCollation::compare(stored, keys[i]) == 0)
                    found.insert(keys[i], row);
    }
    return found;
}

QString cFixedKey::GetUserKeyValue(const QString& keyText, const UserKeyRow& row, bool prevInstance) {
    if (inside(m_evaluating, keyText))
        return QString();
    switch (row.mode) {
    case 0: return searchCount(keyText, row.definition);
    case 1: return QString::number(EvaluateKeyExpression(row.definition, m_evaluating + QStringList{keyText}));
    case 2: {
        if (prevInstance || VbString::Trim(row.definition).isEmpty())
            return QString();
        // A replacer of its own for each evaluation: its counts are fresh, its
        // connection is released with it.
        cFixedKey inner(m_evaluating + QStringList{keyText}, m_db);
        mFixedKey::SetFixedKeyValues(inner, true, true);
        // A free text is plain text: filled in plain mode, escaped once here.
        return forMode(inner.ReplaceKey(row.definition, -1, false));
    }
    default: return QString();
    }
}

QString cFixedKey::searchCount(const QString& keyText, const QString& definition) {
    for (const auto& [key, value] : m_searchCountCache)
        if (key == keyText)
            return value;
    const QString value = QString::number(GetBukkenSearchData(definition, QStringLiteral("物件番号")));
    m_searchCountCache.emplace_back(keyText, value);
    return value;
}

void cFixedKey::RememberSearchCount(const QString& keyText, std::int32_t count) {
    for (auto& [key, value] : m_searchCountCache)
        if (key == keyText) {
            value = QString::number(count);
            return;
        }
    m_searchCountCache.emplace_back(keyText, QString::number(count));
}

QString cFixedKey::GetUserKeyTerm(const QString& keyText, const QStringList& evaluating) {
    // A count key when there is one, else an expression key.
    int mode = -1;
    QString definition;
    {
        ldb::Recordset rs = database().openRecordset(
            QStringLiteral("SELECT モード, 固定キー定義 FROM 固定キーマスタ WHERE (モード=0 OR モード=1) AND 固定キー=")
                + ldb::sqltext::quoteText(keyText) + QStringLiteral(" ORDER BY モード, オートNo"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        if (rs.eof())
            return QString();
        mode = int(VbConvert::Val(rs[0].text()));
        definition = rs[1].text();
    }
    // Worked out anew each time: an expression sees the properties as they are now.
    if (mode == 0)
        return QString::number(GetBukkenSearchData(definition, QStringLiteral("物件番号")));
    if (definition.isEmpty())
        return QString();
    return QString::number(EvaluateKeyExpression(definition, evaluating + QStringList{keyText}));
}

std::int32_t cFixedKey::EvaluateKeyExpression(const QString& definition, const QStringList& evaluating) {
    QStringList tokens = definition.split(u'\u3000');
    if (tokens.size() < 2)
        return 0;
    for (QString& token : tokens) {
        if (!token.contains(keyOpening()))
            continue;
        token = inside(evaluating, token) ? QString() : GetUserKeyTerm(token, evaluating);
    }
    static const QString plus = QStringLiteral("＋");
    static const QString minus = QStringLiteral("－");
    std::int32_t result = toLong(VbConvert::roundHalfEven(VbConvert::Val(tokens[0])));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool add = tokens[i] == plus;
        if (!add && tokens[i] != minus)
            continue;
        if (i + 1 >= tokens.size())  // an operator without its key
            throw VbError(9, VbError::describe(9), QStringLiteral("cFixedKey.EvaluateKeyExpression"));
        const double next = VbConvert::Val(tokens[i + 1]);
        result = toLong(add ? double(result) + next : double(result) - next);
    }
    return result;
}
