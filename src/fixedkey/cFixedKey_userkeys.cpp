// The user keys of 固定キーマスタ: モード 0 the count of a stored property search,
// 1 a sum and difference of other keys ("[[ %A% ]]　＋　[[ %B% ]]　－　[[ %C% ]]", tokens
// joined by U+3000), 2 a free text whose own keys are replaced by a replacer with the
// company values only.
//
// Definitions may name each other in a circle. An evaluation carries the keys it is
// inside: a key met again, or met deeper than kMaxEvaluationDepth, evaluates to
// nothing (it stays in the text; an expression takes 0 for it).
#include <QSet>

#include "core/shellkt/OpenIfNone.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

using namespace FixedKeyPrivate;

namespace {

bool inside(const QStringList& evaluating, const QString& keyText) {
    return evaluating.size() >= kMaxEvaluationDepth || evaluating.contains(keyText, Qt::CaseInsensitive);
}

std::int32_t toLong(double value) { return std::int32_t(VbConvert::CLng(QVariant(value))); }

} // namespace

void cFixedKey::replaceUserKeys(QString& text, bool prevInstance) {
    const QStringList keys = m_foundKeys;
    QSet<QString> done;
    for (const QString& key : keys) {
        // A key is worked out once per pass: its first replacement takes every occurrence.
        if (done.contains(key))
            continue;
        done.insert(key);
        if (!text.contains(key))
            continue;
        QString value;
        try {
            value = GetUserKeyValue(key, prevInstance);
        } catch (...) {
            logSkippedStep(QStringLiteral("cFixedKey.GetUserKeyValue"));
            continue;
        }
        if (!value.isEmpty())
            text.replace(key, value);
    }
}

QString cFixedKey::GetUserKeyValue(const QString& keyText, bool prevInstance) {
    if (inside(m_evaluating, keyText))
        return QString();
    int mode = -1;
    QString definition;
    {
        ldb::Recordset rs = database().openRecordset(
            QStringLiteral("SELECT モード, 固定キー定義 FROM 固定キーマスタ WHERE 固定キー=") + ldb::sqltext::quoteText(keyText),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        if (rs.eof())
            return QString();
        mode = int(VbConvert::Val(rs[u"モード"].text()));
        definition = rs[u"固定キー定義"].text();
    }
    switch (mode) {
    case 0: {
        for (const auto& [key, value] : m_searchCountCache)
            if (key == keyText)
                return value;
        const QString value = QString::number(GetBukkenSearchData(definition, QStringLiteral("物件番号")));
        m_searchCountCache.emplace_back(keyText, value);
        return value;
    }
    case 1: return QString::number(EvaluateKeyExpression(definition, m_evaluating + QStringList{keyText}));
    case 2: {
        if (prevInstance || VbString::Trim(definition).isEmpty())
            return QString();
        cFixedKey inner(m_evaluating + QStringList{keyText});
        mFixedKey::SetFixedKeyValues(inner, true, true);
        return inner.ReplaceKey(definition, -1, false);
    }
    default: return QString();
    }
}

QString cFixedKey::GetUserKeyTerm(const QString& keyText, int mode) {
    QString definition;
    {
        ldb::Recordset rs = database().openRecordset(QStringLiteral("SELECT 固定キー定義 FROM 固定キーマスタ WHERE モード=")
                                                         + QString::number(mode) + QStringLiteral(" AND 固定キー=")
                                                         + ldb::sqltext::quoteText(keyText),
                                                     ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        if (rs.eof())
            return QString();
        definition = rs[u"固定キー定義"].text();
    }
    if (mode == 0)
        return QString::number(GetBukkenSearchData(definition, QStringLiteral("物件番号")));
    return definition;
}

std::int32_t cFixedKey::EvaluateKeyExpression(const QString& definition, const QStringList& evaluating) {
    QStringList tokens = definition.split(u'\u3000');
    if (tokens.size() < 2)
        return 0;
    for (QString& token : tokens) {
        if (!token.contains(keyOpening()))
            continue;
        if (inside(evaluating, token)) {
            token.clear();
            continue;
        }
        QString term = GetUserKeyTerm(token, 0);
        if (term.isEmpty()) {
            term = GetUserKeyTerm(token, 1);
            if (!term.isEmpty())
                term = QString::number(EvaluateKeyExpression(term, evaluating + QStringList{token}));
        }
        token = term;
    }
    static const QString plus = QStringLiteral("＋");
    static const QString minus = QStringLiteral("－");
    std::int32_t result = toLong(VbConvert::roundHalfEven(VbConvert::Val(tokens[0])));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool add = tokens[i] == plus;
        if (!add && tokens[i] != minus)
            continue;
        if (i + 1 >= tokens.size())
            throw VbError(9, VbError::describe(9), QStringLiteral("cFixedKey.EvaluateKeyExpression"));
        const double next = VbConvert::Val(tokens[i + 1]);
        result = toLong(add ? double(result) + next : double(result) - next);
    }
    return result;
}
