#pragma once
// The statement of a property list. A list window sets the parts (columns, base
// FROM part, conditions, sort columns and direction), the kind and the class pattern,
// and Build gives the Jet text: only the joins the named columns need, the kind and
// class conditions, the table or tables of the class group (UNION for all classes)
// and the ORDER BY phrase.
//
//     cSQLEstBuilder b;
//     b.setSelectParts(QStringLiteral("物件番号,物件名,元付業者名"));
//     b.setWhereParts(QStringLiteral("賃料>=50000"));
//     b.setClassPattern(4);
//     const QString sql = b.Build(true, false, QString());
//
// Values inside WhereParts are the caller's: every text goes through quoteText. A
// UNION (class pattern 8) sorted by columns outside the select list does not run:
// the caller puts its sort columns into the list. Texts only; nothing is cached.

#include <QString>
#include <array>

#include "property/search/KeyedTexts.h"
#include "property/search/cSQLUtilities.h"

class cSQLEstBuilder {
public:
    cSQLEstBuilder();

    // Each setter drops CR LF pairs and trims blanks; an empty SelectParts becomes
    // "物件番号,物件分類", BaseFromParts "T_取扱物件" and SortParts "物件番号".
    QString SelectParts() const { return m_selectParts; }
    void setSelectParts(const QString& parts);
    QString BaseFromParts() const { return m_baseFromParts; }
    void setBaseFromParts(const QString& parts);
    QString WhereParts() const { return m_whereParts; }
    void setWhereParts(const QString& parts);
    QString SortParts() const { return m_sortParts; }
    void setSortParts(const QString& parts);
    QString OrderParts() const { return m_orderParts; }
    void setOrderParts(const QString& parts);
    QString DefaultSortParts() const { return m_defaultSortParts; }
    void setDefaultSortParts(const QString& parts);

    // The settings of Utilities().
    qint32 Syubetu() const { return m_utilities.Syubetu(); }
    void setSyubetu(qint32 kind) { m_utilities.setSyubetu(kind); }
    qint32 ClassPattern() const { return m_utilities.ClassPattern(); }
    void setClassPattern(qint32 pattern) { m_utilities.setClassPattern(pattern); }
    qint32 ClassGroup() const { return m_utilities.ClassGroup(); }
    bool IsClassAll() const { return m_utilities.IsClassAll(); }
    cSQLUtilities& Utilities() { return m_utilities; }

    // withSort adds the ORDER BY phrase (and lets the sort columns ask for joins);
    // distinct joins both tables by " UNION " instead of " UNION ALL "; a key first
    // makes the select list stored under it the SelectParts.
    QString Build(bool withSort, bool distinct, const QString& key);
    // As Build, but the conditions stay as given: only the table step of the class group.
    QString BuildWithoutClass(bool withSort, bool distinct, const QString& key);

    // Stored select lists; keys compare without regard to letter case.
    void AddSelectPartsCollection(const QString& key, const QString& parts);
    // Nothing when the collection is empty.
    void RemoveSelectPartsCollection(const QString& key);
    void EditSelectPartsCollection(const QString& key, const QString& parts);
    // SelectParts = the stored list, as it is (no trimming, no default).
    void UseSelectPartsCollection(const QString& key);
    // "" when the collection is empty.
    QString GetSelectPartsCollection(const QString& key) const;

private:
    // Fee items 1 to 4, 元付業者, 客付業者, オーナー.
    using JoinFlags = std::array<bool, 7>;

    QString build(bool withSort, bool distinct, const QString& key, bool withClass);
    static QString PrefixKeyword(const QString& text, const QString& keyword);
    static QString RemoveKeyword(const QString& text, const QString& keyword);
    QString BuildFromPhrase(const QString& base, bool withSort) const;
    static void DetectJoinColumns(const QString& text, JoinFlags& flags);

    KeyedTexts m_selectCollection;
    cSQLUtilities m_utilities;
    QString m_selectParts = QStringLiteral("物件番号,物件分類");
    QString m_baseFromParts = QStringLiteral("T_取扱物件");
    QString m_whereParts;
    QString m_sortParts = QStringLiteral("物件番号");
    QString m_orderParts = QStringLiteral("ASC");
    QString m_defaultSortParts = QStringLiteral("物件番号");
};
